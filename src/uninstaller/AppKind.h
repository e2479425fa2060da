#pragma once

#include <QString>

// What an uninstallable application is, which decides where its files are and how it is removed:
// an application bundle, a Flatpak app (removed by Flatpak itself) or an AppImage file.
enum class AppKind { Bundle, Flatpak, AppImage };

// "bundle", "flatpak" or "appimage", as the command line prints it.
inline QString appKindName(AppKind kind)
{
    switch (kind) {
    case AppKind::Flatpak: return QStringLiteral("flatpak");
    case AppKind::AppImage: return QStringLiteral("appimage");
    case AppKind::Bundle: break;
    }
    return QStringLiteral("bundle");
}
