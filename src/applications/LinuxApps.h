#pragma once

#include "applications/DesktopEntry.h"
#include "platform/Location.h"

#include <QList>
#include <QSet>
#include <QString>

// The applications a Linux desktop installs beside application bundles: Flatpak apps and AppImages.
// Everything is read from files on each call (no daemon, no package-manager query), so an app
// installed or removed since the last call is seen.

enum class FlatpakInstallation
{
    User,
    System
};

struct FlatpakApp
{
    QString id;
    FlatpakInstallation installation = FlatpakInstallation::User;
    Location location;         // <installation>/app/<ID>
    Location installationRoot; // $XDG_DATA_HOME/flatpak or /var/lib/flatpak
    QString name;              // Name= of the exported desktop entry, else the ID
    Location icon;             // the exported icon file, empty when there is none
};

// A Flatpak ID: a reverse-DNS name of three parts or more.
bool isFlatpakID(const QString &id);

// Apps with an `app/<ID>/current` in the user installation, then in the system installation (under
// the system root); an ID in both is listed for each, since each can be removed on its own.
QList<FlatpakApp> installedFlatpakApps();

struct AppImage
{
    Location file;
    QString desktopID;     // the ID of the desktop entry that runs it, empty when none does
    Location desktopEntry; // that entry's file
    QString name;
    QString icon; // that entry's Icon= (a path or a theme name), empty without one
};

// The folders AppImages are looked for in: ~/Applications, ~/AppImages, ~/.local/bin and ~/bin.
QList<Location> appImageFolders();
// Regular files named *.AppImage (any case) directly in those folders, in folder order then by name.
QList<AppImage> installedAppImages();
// "Krita-5.2.1-x86_64.AppImage" -> "Krita": without the extension, an architecture and a version.
QString appImageDisplayName(const QByteArray &fileName);

// Icon files named `name` (png, svg, xpm) in an icon-theme tree such as `share/icons`
// (<theme>/<size>/<context>/<name>.<ext>), the scalable or largest first.
QList<Location> iconFiles(const Location &iconsRoot, const QString &name);

// Flatpak IDs and desktop-entry IDs, lower-cased: the identifiers a Linux desktop has installed.
QSet<QString> installedLinuxIdentifiers();
