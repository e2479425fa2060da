/*
 * Turns fixed paths and environment variables into locations, without checking that they exist.
 * The system functions hang their paths below root(), so one variable moves them together. The
 * user functions start from HOME or an XDG variable instead, and the system root has no effect on
 * them. Apart from downloads(), which also reads a small configuration file, they only read the
 * environment and join paths. Nothing is cached, so a changed variable counts from the next call.
 */
#include "SystemPaths.h"

#include "platform/SmallFile.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace SystemPaths {

Location root()
{
    // An unset variable and an empty one both arrive as an empty array, and both mean the real
    // root.
    const QByteArray fromEnvironment = qgetenv("REVAV_SYSTEM_ROOT");
    if (fromEnvironment.isEmpty())
        return Location::fromNative("/");
    return Location::fromNative(fromEnvironment);
}

Location resolve(const QString &absolutePath)
{
    Location base = root();
    // The slash goes so that the path is joined below the root: with a root of /tmp/demo,
    // "/Library/Logs" becomes /tmp/demo/Library/Logs.
    const QString relative = absolutePath.startsWith(u'/') ? absolutePath.mid(1) : absolutePath;
    // What is left of "/" is empty and names the root itself.
    if (relative.isEmpty())
        return base;
    return base.child(relative);
}

Location applications()
{
    return resolve(QStringLiteral("/Applications"));
}
Location systemApplications()
{
    return resolve(QStringLiteral("/System/Applications"));
}
Location library()
{
    return resolve(QStringLiteral("/Library"));
}
Location libraryApplicationSupport()
{
    return resolve(QStringLiteral("/Library/Application Support"));
}
Location libraryLaunchAgents()
{
    return resolve(QStringLiteral("/Library/LaunchAgents"));
}
Location libraryLaunchDaemons()
{
    return resolve(QStringLiteral("/Library/LaunchDaemons"));
}
Location libraryPrivilegedHelperTools()
{
    return resolve(QStringLiteral("/Library/PrivilegedHelperTools"));
}
Location libraryPreferences()
{
    return resolve(QStringLiteral("/Library/Preferences"));
}
Location libraryCaches()
{
    return resolve(QStringLiteral("/Library/Caches"));
}
Location libraryLogs()
{
    return resolve(QStringLiteral("/Library/Logs"));
}

Location flatpakSystemInstallation()
{
    return resolve(QStringLiteral("/var/lib/flatpak"));
}
Location crashReports()
{
    return resolve(QStringLiteral("/var/crash"));
}
Location aptArchives()
{
    return resolve(QStringLiteral("/var/cache/apt/archives"));
}
Location dpkgLockFrontend()
{
    return resolve(QStringLiteral("/var/lib/dpkg/lock-frontend"));
}
Location dnfCache()
{
    return resolve(QStringLiteral("/var/cache/dnf"));
}
Location yumCache()
{
    return resolve(QStringLiteral("/var/cache/yum"));
}
Location rpmLock()
{
    return resolve(QStringLiteral("/var/lib/rpm/.rpm.lock"));
}
Location pacmanPackages()
{
    return resolve(QStringLiteral("/var/cache/pacman/pkg"));
}
Location pacmanInstalled()
{
    return resolve(QStringLiteral("/var/lib/pacman/local"));
}
Location pacmanLock()
{
    return resolve(QStringLiteral("/var/lib/pacman/db.lck"));
}
Location zypperPackages()
{
    return resolve(QStringLiteral("/var/cache/zypp/packages"));
}
Location zypperLock()
{
    return resolve(QStringLiteral("/run/zypp.pid"));
}
Location systemLogs()
{
    return resolve(QStringLiteral("/var/log"));
}
Location coredumps()
{
    return resolve(QStringLiteral("/var/lib/systemd/coredump"));
}
Location snapdState()
{
    return resolve(QStringLiteral("/var/lib/snapd/state.json"));
}
Location snapdSnaps()
{
    return resolve(QStringLiteral("/var/lib/snapd/snaps"));
}
Location snapMounts()
{
    return resolve(QStringLiteral("/snap"));
}

// Keeps the order of the variable, which is the order of preference, and only the first of equal
// entries.
QList<Location> dataDirectories()
{
    QByteArray value = qgetenv("XDG_DATA_DIRS");
    if (value.isEmpty())
        value = QByteArrayLiteral("/usr/local/share:/usr/share");
    QList<Location> directories;
    for (const QByteArray &entry : value.split(':')) {
        // This also drops the empty entries that a doubled colon leaves: "/usr/share::/opt" splits
        // into three, the middle one empty.
        if (!entry.startsWith('/'))
            continue;
        const Location location = root().child(entry.mid(1));
        if (!directories.contains(location))
            directories.append(location);
    }
    return directories;
}

} // namespace SystemPaths

namespace UserPaths {

// Read on every call rather than cached: tests and the command line point HOME elsewhere, and
// reading an environment variable costs nothing next to the file-system work that follows.
Location home()
{
    // The bytes of HOME as they are: a home folder whose name is not UTF-8 must not be re-encoded.
    const QByteArray fromEnvironment = qgetenv("HOME");
    if (fromEnvironment.startsWith('/'))
        return Location::fromNative(fromEnvironment);
    // Reached when HOME is unset, empty or relative; Qt's answer is text and is encoded back into
    // a file name.
    return Location::fromNative(QFile::encodeName(QDir::homePath()));
}
Location library()
{
    return home().child(QByteArrayLiteral("Library"));
}
Location userApplications()
{
    return home().child(QByteArrayLiteral("Applications"));
}

namespace {

// An unset, empty or relative variable leads to the default, which follows HOME.
Location xdgHome(const char *variable, const char *defaultBelowHome)
{
    const QByteArray value = qgetenv(variable);
    if (value.startsWith('/'))
        return Location::fromNative(value);
    return home().child(QByteArray(defaultBelowHome));
}

// The folder a `user-dirs.dirs` line such as XDG_DOWNLOAD_DIR="$HOME/Téléchargements" names: a
// double-quoted value, backslash escapes undone, either "$HOME/..." or an absolute path. The home
// folder itself means "not set" to the desktop, and anything else (a relative path, another
// variable) is not a folder this program can trust.
std::optional<Location> userDirectory(const QByteArray &key)
{
    const std::optional<QByteArray> text =
        readSmallFile(configHome().child(QByteArrayLiteral("user-dirs.dirs")), qint64(64) * 1024);
    if (!text)
        return std::nullopt;
    // The last well-formed assignment wins, even when it means "not set" and so cancels an earlier
    // one; a badly quoted line changes nothing.
    std::optional<Location> found;
    for (QByteArray line : text->split('\n')) {
        line = line.trimmed();
        // The "=" must follow directly, so a longer name that begins with the key doesn't match,
        // nor does a commented line.
        if (!line.startsWith(key + '='))
            continue;
        const QByteArray quoted = line.mid(key.size() + 1);
        // A lone quote both starts and ends with one, hence the length test.
        if (quoted.size() < 2 || !quoted.startsWith('"') || !quoted.endsWith('"'))
            continue;
        QByteArray value;
        for (qsizetype i = 1; i < quoted.size() - 1; ++i) {
            // The byte after a backslash is taken as it is, so a\"b in the file gives a"b. A
            // backslash just before the closing quote escapes nothing and is kept.
            if (quoted[i] == '\\' && i + 1 < quoted.size() - 1)
                ++i;
            value += quoted[i];
        }
        if (value.startsWith("$HOME/")) {
            // Six is the length of "$HOME/": "$HOME/Music" leaves "Music", and a bare "$HOME/"
            // leaves nothing, the home folder itself.
            const QByteArray below = value.mid(6);
            found = below.isEmpty() ? std::nullopt : std::optional(home().child(below));
        } else if (value.startsWith('/') && value != "/") {
            found = Location::fromNative(value);
        } else {
            found = std::nullopt;
        }
    }
    return found;
}

} // namespace

Location downloads()
{
    return userDirectory(QByteArrayLiteral("XDG_DOWNLOAD_DIR"))
        .value_or(home().child(QByteArrayLiteral("Downloads")));
}

Location cacheHome()
{
    return xdgHome("XDG_CACHE_HOME", ".cache");
}
Location configHome()
{
    return xdgHome("XDG_CONFIG_HOME", ".config");
}
Location dataHome()
{
    return xdgHome("XDG_DATA_HOME", ".local/share");
}
Location stateHome()
{
    return xdgHome("XDG_STATE_HOME", ".local/state");
}

} // namespace UserPaths
