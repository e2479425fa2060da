/*
 * Tells which Flatpak app a process belongs to. ofProcess() rules out processes that share this
 * program's root, then reads the key file through the other process's root, and parse() picks the
 * two values it needs from the text.
 */
#include "FlatpakInfo.h"

#include "applications/LinuxApps.h"
#include "platform/SmallFile.h"

#include <sys/stat.h>

namespace {

// A key of a group of a key file (the format desktop entries use), trimmed; nothing when absent.
std::optional<QByteArray> keyFileValue(const QByteArray &text, const QByteArray &group, const QByteArray &key)
{
    bool inGroup = false;
    for (const QByteArray &rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            // A header of another group switches this off again, so a key of the same name
            // elsewhere isn't taken.
            inGroup = line == '[' + group + ']';
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // The first "=" splits the line, so a value may contain more of them; a line without a key
        // before it is passed over.
        if (inGroup && equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return std::nullopt;
}

} // namespace

std::optional<FlatpakInfo> FlatpakInfo::parse(const QByteArray &text)
{
    const std::optional<QByteArray> name = keyFileValue(text, "Application", "name");
    if (!name || !isFlatpakID(QString::fromUtf8(*name)))
        return std::nullopt;
    FlatpakInfo info;
    info.id = QString::fromUtf8(*name);
    // A missing or relative path leaves `appPath` unset, but the ID still counts.
    if (const std::optional<QByteArray> path = keyFileValue(text, "Instance", "app-path");
        path && path->startsWith('/'))
        info.appPath = Location::fromNative(*path);
    return info;
}

std::optional<FlatpakInfo> FlatpakInfo::ofProcess(pid_t pid)
{
    const QByteArray root =
        QByteArrayLiteral("/proc/") + QByteArray::number(pid) + QByteArrayLiteral("/root");
    struct stat own, theirs;
    // Device and inode together identify a folder whatever path leads to it.
    if (::stat("/proc/self/root", &own) != 0 || ::stat(root.constData(), &theirs) != 0 ||
        (own.st_dev == theirs.st_dev && own.st_ino == theirs.st_ino))
        return std::nullopt;
    const std::optional<QByteArray> text =
        readSmallFile(Location::fromNative(root + QByteArrayLiteral("/.flatpak-info")), qint64(64) * 1024);
    return text ? parse(*text) : std::nullopt;
}
