#pragma once

#include <QString>

// What an uninstallable application is, which decides where its files are and how it is removed:
// an application bundle, a Flatpak app (removed by Flatpak itself), an AppImage file or an app of the
// distribution's packages (removed by the package manager).
enum class AppKind
{
    Bundle,
    Flatpak,
    AppImage,
    Package
};

// "bundle", "flatpak", "appimage" or "package", as the command line prints it.
inline QString appKindName(AppKind kind)
{
    switch (kind) {
    case AppKind::Flatpak:
        return QStringLiteral("flatpak");
    case AppKind::AppImage:
        return QStringLiteral("appimage");
    case AppKind::Package:
        return QStringLiteral("package");
    case AppKind::Bundle:
        break;
    }
    return QStringLiteral("bundle");
}
