#pragma once

#include "platform/Location.h"
#include "platform/SystemPaths.h"
#include "support/TestDir.h"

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
        t.makeFile(installation + QStringLiteral("/exports/share/applications/") + id + QStringLiteral(".desktop"),
                   "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nIcon=" + id.toUtf8() + "\n");
        t.makeFile(installation + QStringLiteral("/exports/share/icons/hicolor/64x64/apps/") + id +
                       QStringLiteral(".png"),
                   "png");
    }
    return t.path(app);
}

// An AppImage file at `relative` and, when `desktopID` is given, a user desktop entry running it with
// Name=`name` (in XDG_DATA_HOME, which must lie in the home), Icon=`icon` and, when given, StartupWMClass=`windowClass`.
inline Location makeAppImage(const TestDir &t, const QString &relative, qint64 bytes = 30000,
                             const QString &desktopID = {}, const QString &name = {}, const QString &icon = {},
                             const QString &windowClass = {})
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

} // namespace LinuxAppFixtures
