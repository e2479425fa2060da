#pragma once

#include "platform/Location.h"
#include "platform/SystemPaths.h"
#include "support/TestDir.h"

#include <QDir>
#include <QFile>
#include <QString>

// Flatpak installations and AppImages laid out in a TestDir as the desktop keeps them.
namespace LinuxAppFixtures {

inline const QString kUserInstallation = QStringLiteral(".local/share/flatpak");
inline const QString kSystemInstallation = QStringLiteral("/var/lib/flatpak");

// An app deployed in `installation` (a TestDir path) with `bytes` of files and, when `name` is given,
// an exported desktop entry whose icon is an exported 64x64 PNG. Returns its app/<ID> folder.
inline Location makeFlatpak(const TestDir &t, const QString &installation, const QString &id,
                            const QString &name = {}, qint64 bytes = 20000)
{
    const QString app = installation + QStringLiteral("/app/") + id;
    t.makeSizedFile(app + QStringLiteral("/x86_64/stable/0123abcd/files/bin/run"), bytes);
    t.makeLink(app + QStringLiteral("/current"), "x86_64/stable");
    if (!name.isEmpty()) {
        t.makeFile(
            installation + QStringLiteral("/exports/share/applications/") + id + QStringLiteral(".desktop"),
            "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nIcon=" + id.toUtf8() + "\n");
        t.makeFile(installation + QStringLiteral("/exports/share/icons/hicolor/64x64/apps/") + id +
                       QStringLiteral(".png"),
                   "png");
    }
    return t.path(app);
}

// An AppImage file at `relative` and, when `desktopID` is given, a user desktop entry running it with
// Name=`name` (in XDG_DATA_HOME, which must lie in the home), Icon=`icon` and, when given,
// StartupWMClass=`windowClass`.
inline Location makeAppImage(const TestDir &t, const QString &relative, qint64 bytes = 30000,
                             const QString &desktopID = {}, const QString &name = {},
                             const QString &icon = {}, const QString &windowClass = {})
{
    const Location file = t.makeSizedFile(relative, bytes);
    if (!desktopID.isEmpty())
        t.makeFile(UserPaths::dataHome().path().mid(t.home().size() + 1) + QStringLiteral("/applications/") +
                       desktopID + QStringLiteral(".desktop"),
                   "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nIcon=" + icon.toUtf8() +
                       (windowClass.isEmpty() ? QByteArray() : "\nStartupWMClass=" + windowClass.toUtf8()) +
                       "\nExec=\"" + file.native() + "\" %U\n");
    return file;
}

// An app of the distribution's packages: /usr/share/applications/<desktopID>.desktop running
// /usr/bin/<program> (Name=`name`, plus `entryExtra` lines), that entry and /usr/bin/<package> owned by
// `package` in dpkg's database
// (info/<package>.list and a paragraph of var/lib/dpkg/status with `installedKiB` and `statusExtra`
// lines). Returns the desktop entry.
inline Location makeDpkgApp(const TestDir &t, const QString &package, const QString &desktopID,
                            const QString &name, qint64 installedKiB, const QByteArray &statusExtra = {},
                            const QByteArray &entryExtra = {}, const QString &program = {})
{
    const QByteArray bin = "/usr/bin/" + package.toUtf8();
    const QByteArray run = program.isEmpty() ? bin : "/usr/bin/" + program.toUtf8();
    const QString entryPath =
        QStringLiteral("/usr/share/applications/") + desktopID + QStringLiteral(".desktop");
    const Location entry =
        t.makeFile(entryPath, "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=" + run +
                                  " %F\nIcon=" + desktopID.toUtf8() + "\n" + entryExtra);
    t.makeFile(QStringLiteral("/var/lib/dpkg/info/") + package + QStringLiteral(".list"),
               "/.\n/usr\n/usr/bin\n" + bin + "\n/usr/share/applications\n" + entryPath.toUtf8() + "\n");
    QFile status(t.path(QStringLiteral("/var/lib/dpkg/status")).path());
    QDir().mkpath(t.path(QStringLiteral("/var/lib/dpkg")).path());
    if (status.open(QIODevice::Append))
        status.write("Package: " + package.toUtf8() + "\nStatus: install ok installed\nPriority: optional\n" +
                     statusExtra + "Installed-Size: " + QByteArray::number(installedKiB) +
                     "\nDescription: an app\n and more about it\n\n");
    return entry;
}

// The same in pacman's database: local/<package>-1.0-1/desc (with %SIZE% `bytes` and `groups`) and files.
inline Location makePacmanApp(const TestDir &t, const QString &package, const QString &name, qint64 bytes,
                              const QByteArray &groups = {})
{
    const QString entryPath =
        QStringLiteral("/usr/share/applications/") + package + QStringLiteral(".desktop");
    const Location entry = t.makeFile(entryPath, "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() +
                                                     "\nExec=" + package.toUtf8() + "\n");
    const QString folder = QStringLiteral("/var/lib/pacman/local/") + package + QStringLiteral("-1.0-1/");
    t.makeFile(folder + QStringLiteral("desc"),
               "%NAME%\n" + package.toUtf8() + "\n\n%VERSION%\n1.0-1\n\n%SIZE%\n" +
                   QByteArray::number(bytes) + "\n\n" +
                   (groups.isEmpty() ? QByteArray() : "%GROUPS%\n" + groups + "\n\n"));
    t.makeFile(folder + QStringLiteral("files"), "%FILES%\nusr/\nusr/bin/\nusr/bin/" + package.toUtf8() +
                                                     "\n" + entryPath.mid(1).toUtf8() + "\n\n%BACKUP%\n");
    return entry;
}

// An app whose entry RPM owns: the database folder; `rpm` itself is the test's runner.
inline Location makeRpmApp(const TestDir &t, const QString &package, const QString &name)
{
    t.makeDir(QStringLiteral("/var/lib/rpm"));
    return t.makeFile(QStringLiteral("/usr/share/applications/") + package + QStringLiteral(".desktop"),
                      "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() +
                          "\nExec=" + package.toUtf8() + "\n");
}

} // namespace LinuxAppFixtures
