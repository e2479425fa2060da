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

} // namespace UserPaths
