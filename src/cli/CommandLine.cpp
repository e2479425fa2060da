/*
 * Shared output and path helpers of the commands. Text results go through escaped() to standard
 * output and complaints through it to standard error, so a control character in a file name can't
 * break a line or steer the terminal. JSON skips that step and carries a path as a string or as
 * its raw bytes. Paths are handled as bytes throughout, because a file name need not be valid
 * UTF-8.
 */
#include "CommandLine.h"

#include "platform/Formatters.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <climits>

#include <cstdio>
#include <unistd.h>

namespace Cli {

void printJson(const QJsonObject &object)
{
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Indented);
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
}

namespace {

// Control characters (C0 but the tab, DEL, C1 and the Unicode line and paragraph separators)
// escaped C-style, so one value stays on one line. Backslashes are left as they are: the text is
// for reading, and --json gives the exact names.
QByteArray escaped(const QByteArray &text)
{
    static const char hex[] = "0123456789abcdef";
    QByteArray out;
    out.reserve(text.size());
    // Writes one byte as two hex digits, high half first: 0x1b gives hex[1] and hex[11], so
    // "\x1b".
    const auto escapeByte = [&](unsigned char byte) {
        out += "\\x";
        out += hex[byte >> 4];
        out += hex[byte & 0xf];
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Plain char may be signed, and a byte such as 0xc2 would then be negative and fail the
        // comparisons below. Past the end the lookahead bytes read as 0, so a sequence cut short
        // at the end matches neither multi-byte case.
        const auto byte = static_cast<unsigned char>(text.at(i));
        const auto next = static_cast<unsigned char>(i + 1 < text.size() ? text.at(i + 1) : 0);
        const auto third = static_cast<unsigned char>(i + 2 < text.size() ? text.at(i + 2) : 0);
        if (byte == '\t') {
            out += '\t';
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            escapeByte(byte);
        } else if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {
            // A C1 control in UTF-8 (NEL among them), which some terminals obey.
            escapeByte(byte);
            escapeByte(next);
            // The second byte is already written; without the skip it would be output again raw.
            // NEL, the bytes c2 85, becomes "\xc2\x85".
            ++i;
        } else if (byte == 0xe2 && next == 0x80 && (third == 0xa8 || third == 0xa9)) {
            // U+2028 and U+2029 are e2 80 a8 and e2 80 a9 in UTF-8; the other characters that
            // begin with e2 80, such as curly quotes, pass through unchanged.
            escapeByte(byte);
            escapeByte(next);
            escapeByte(third);
            i += 2;
        } else {
            out += char(byte);
        }
    }
    return out;
}

} // namespace

void printLine(const QString &line)
{
    printNativeLine(line.toUtf8());
}

void printNativeLine(const QByteArray &line)
{
    // The newline is added after escaping, so it is the one raw line break in the output.
    const QByteArray text = escaped(line) + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
}

QString field(const QString &value)
{
    return QString::fromUtf8(nativeField(value.toUtf8()));
}

QByteArray nativeField(const QByteArray &value)
{
    // replace() edits in place, hence the copy. The backslash written here survives printLine(),
    // since escaped() leaves backslashes alone.
    return QByteArray(value).replace('\t', "\\t");
}

QJsonValue jsonLocation(const Location &location)
{
    const QByteArray &native = location.native();
    if (QUtf8StringView(native).isValidUtf8())
        return location.path();
    QJsonArray bytes;
    for (const char byte : native)
        bytes.append(int(static_cast<unsigned char>(byte)));
    return bytes;
}

QJsonArray jsonLocations(const QList<Location> &locations)
{
    QJsonArray array;
    for (const Location &location : locations)
        array.append(jsonLocation(location));
    return array;
}

QString counted(qint64 n, const QString &singular, const QString &plural)
{
    return Format::count(n) + u' ' + (n == 1 ? singular : plural);
}

void complain(const QString &message)
{
    const QByteArray text = "revav: " + escaped(message.toUtf8()) + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
}

void progress(const QString &line)
{
    if (!::isatty(STDERR_FILENO))
        return;
    const QByteArray text = line.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
}

QByteArray absoluteNative(const QByteArray &argument)
{
    QByteArray path = argument;
    if (!path.startsWith('/')) {
        char buffer[PATH_MAX];
        // getcwd() gives the folder's exact bytes, which a detour through QString could lose. The
        // Qt path is the fallback when it fails, for instance when the path is longer than the
        // buffer.
        const QByteArray cwd =
            ::getcwd(buffer, sizeof buffer) ? QByteArray(buffer) : QFile::encodeName(QDir::currentPath());
        path = cwd + '/' + path;
    }
    QByteArray cleaned;
    // From /home/u, "./a//b/" becomes "/home/u/./a//b/" and then "/home/u/a/b". A path of slashes
    // alone leaves nothing, and the root is returned for it.
    for (const QByteArray &component : path.split('/')) {
        if (component.isEmpty() || component == ".")
            continue;
        cleaned += '/' + component;
    }
    return cleaned.isEmpty() ? QByteArrayLiteral("/") : cleaned;
}

QString readableSize(qint64 bytes)
{
    return Format::byteCount(bytes);
}

} // namespace Cli
