#include "SystemPaths.h"

#include <QDir>
#include <QFile>

namespace SystemPaths {

Location root()
{
    const QByteArray fromEnvironment = qgetenv("REVAV_SYSTEM_ROOT");
    if (fromEnvironment.isEmpty())
        return Location::fromNative("/");
    return Location::fromNative(fromEnvironment);
}

Location resolve(const QString &absolutePath)
{
    const Location base = root();
    const QString relative = absolutePath.startsWith(u'/') ? absolutePath.mid(1) : absolutePath;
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

QList<Location> dataDirectories()
{
    QByteArray value = qgetenv("XDG_DATA_DIRS");
    if (value.isEmpty())
        value = QByteArrayLiteral("/usr/local/share:/usr/share");
    QList<Location> directories;
    for (const QByteArray &entry : value.split(':')) {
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
Location downloads()
{
    return home().child(QByteArrayLiteral("Downloads"));
}

namespace {

Location xdgHome(const char *variable, const char *defaultBelowHome)
{
    const QByteArray value = qgetenv(variable);
    if (value.startsWith('/'))
        return Location::fromNative(value);
    return home().child(QByteArray(defaultBelowHome));
}

} // namespace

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
