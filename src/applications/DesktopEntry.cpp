/*
 * Turns desktop entry files into DesktopEntry values and lists the installed ones. read() loads a
 * file within the size limit and passes its text to parse(), which fills in the keys; the ID and
 * the file are set by read() afterwards, so an entry that comes straight from parse() has neither.
 * installedDesktopEntries() does this for the user's folder first and then the system's, keeping
 * one entry per ID. It doesn't filter by visibility: a caller that wants only what launchers show
 * must also ask shownOnThisDesktop().
 */
#include "applications/DesktopEntry.h"

#include "fs/FileSystem.h"
#include "platform/SmallFile.h"
#include "platform/SystemPaths.h"

#include <QSet>

#include <algorithm>

namespace {

constexpr qint64 kMaximumSize = 1 << 20;

// The general escapes of string values: \s \n \t \r \\.
QByteArray unescapeValue(const QByteArray &value)
{
    QByteArray out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        // A backslash that ends the value has nothing to escape and is kept; the test also keeps
        // the ++i below within the array.
        if (c != '\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        switch (const char next = value.at(++i)) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            // An unknown escape keeps its backslash, since it may belong to the quoting that
            // execArguments() undoes next, such as \" in an Exec value.
            out += '\\';
            out += next;
        }
    }
    return out;
}

QStringList desktopList(const QByteArray &value)
{
    // Lists usually end with a separator: "GNOME;KDE;" gives two names, not a third empty one.
    return QString::fromUtf8(value).split(u';', Qt::SkipEmptyParts);
}

} // namespace

bool DesktopEntry::shownOnThisDesktop() const
{
    if (noDisplay || hidden || (!type.isEmpty() && type != u"Application"))
        return false;
    const QStringList current =
        QString::fromUtf8(qgetenv("XDG_CURRENT_DESKTOP")).split(u':', Qt::SkipEmptyParts);
    const auto named = [&](const QStringList &desktops) {
        return std::any_of(current.cbegin(), current.cend(),
                           [&](const QString &desktop) { return desktops.contains(desktop); });
    };
    // With XDG_CURRENT_DESKTOP unset no name matches, so an entry with OnlyShowIn is not shown and
    // one with just NotShowIn is.
    return (onlyShowIn.isEmpty() || named(onlyShowIn)) && !named(notShowIn);
}

std::optional<DesktopEntry> DesktopEntry::parse(const QByteArray &text)
{
    DesktopEntry entry;
    bool inMainGroup = false;
    bool sawMainGroup = false;
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            // Other groups repeat the same keys: a Name in [Desktop Action new] must not replace
            // the application's own.
            inMainGroup = line == "[Desktop Entry]";
            sawMainGroup = sawMainGroup || inMainGroup;
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = unescapeValue(line.mid(equals + 1).trimmed());
        if (key == "Name")
            entry.name = QString::fromUtf8(value);
        else if (key == "Icon")
            entry.icon = QString::fromUtf8(value);
        else if (key == "Type")
            entry.type = QString::fromUtf8(value);
        else if (key == "NoDisplay")
            entry.noDisplay = value == "true";
        else if (key == "Hidden")
            entry.hidden = value == "true";
        else if (key == "OnlyShowIn")
            entry.onlyShowIn = desktopList(value);
        else if (key == "NotShowIn")
            entry.notShowIn = desktopList(value);
        else if (key == "StartupWMClass")
            entry.startupWMClass = QString::fromUtf8(value);
        else if (key == "Exec") {
            // The raw text goes in, not `value`: execArguments() undoes the general escapes
            // itself, and doing it twice would eat backslashes that the quoting needs.
            QList<QByteArray> arguments = execArguments(line.mid(equals + 1).trimmed());
            // `env NAME=value ... program`: the program is the first word that is not an assignment.
            if (!arguments.isEmpty() && (arguments.first() == "env" || arguments.first().endsWith("/env"))) {
                arguments.removeFirst();
                // A word that starts with a slash is a path even if it contains '=': `env LANG=C
                // /opt/a=b/run %U` drops env and LANG=C and stops at /opt/a=b/run.
                while (!arguments.isEmpty() && arguments.first().contains('=') &&
                       !arguments.first().startsWith('/'))
                    arguments.removeFirst();
            }
            entry.program = arguments.value(0);
        }
    }
    if (!sawMainGroup)
        return std::nullopt;
    return entry;
}

QList<QByteArray> DesktopEntry::execArguments(const QByteArray &rawValue)
{
    // Two layers are undone in order: the string escapes for the whole value, then the double
    // quotes. `"/opt/My App/run" --new` gives /opt/My App/run and --new.
    const QByteArray value = unescapeValue(rawValue);
    QList<QByteArray> arguments;
    QByteArray current;
    // Kept apart from `current` so that an empty pair of quotes still counts as an argument.
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < value.size() && QByteArray("\"`$\\").contains(value.at(i + 1))) {
                current += value.at(++i);
            } else {
                current += c;
            }
        } else if (c == ' ' || c == '\t') {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
        } else {
            inArgument = true;
            if (c == '"')
                quoted = true;
            else
                current += c;
        }
    }
    if (inArgument)
        arguments.append(current);
    return arguments;
}

std::optional<DesktopEntry> DesktopEntry::read(const Location &file)
{
    const std::optional<QByteArray> text = readSmallFile(file, kMaximumSize);
    if (!text)
        return std::nullopt;
    std::optional<DesktopEntry> entry = parse(*text);
    if (!entry)
        return std::nullopt;
    QByteArray fileName = file.nativeFileName();
    // Cuts eight bytes whatever they are, so the caller must have checked that the name ends in
    // ".desktop".
    fileName.chop(int(qstrlen(".desktop")));
    entry->id = QString::fromUtf8(fileName);
    entry->file = file;
    return entry;
}

QList<DesktopEntry> installedDesktopEntries()
{
    QList<Location> folders{UserPaths::dataHome()};
    folders += SystemPaths::dataDirectories();
    QList<DesktopEntry> entries;
    QSet<QString> seen;
    for (const Location &folder : folders) {
        QList<Location> files = FileSystem::listDirectory(folder.child(QByteArrayLiteral("applications")));
        // Sorted so that the result doesn't depend on the order in which the file system lists the
        // folder.
        std::sort(files.begin(), files.end());
        for (const Location &file : files) {
            if (!file.nativeFileName().endsWith(".desktop") || file.nativeFileName().startsWith('.'))
                continue;
            std::optional<DesktopEntry> entry = DesktopEntry::read(file);
            if (!entry || seen.contains(entry->id))
                continue;
            // Hidden and NoDisplay entries claim their ID too: a user's copy with Hidden=true
            // keeps the system's entry out, and is itself returned with the flag set.
            seen.insert(entry->id);
            entries.append(std::move(*entry));
        }
    }
    return entries;
}
