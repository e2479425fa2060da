#pragma once

#include "applications/AppKind.h"
#include "applications/DistributionPackages.h"
#include "applications/LinuxApps.h"
#include "platform/Location.h"

#include <QHash>
#include <QMetaType>
#include <QString>

#include <optional>

// One application the uninstaller offers. `url` is its identity in lists and in the store's sizes:
// the bundle, a Flatpak's `app/<ID>` folder, the AppImage file, or a package app's desktop entry.
struct InstalledApp
{
    Location url;
    // The bundle's file name without ".app"; a Flatpak's or AppImage's desktop-entry Name=, else
    // the ID or the file name without extension, architecture and version; a package app's entry's
    // Name=, else its ID.
    QString name;
    // The bundle identifier read from the bundle (absent when the bundle can't be read or names
    // none); a Flatpak's ID; the ID of the desktop entry that runs an AppImage (absent without one)
    // or of a package app's entry.
    std::optional<QString> bundleID;
    AppKind kind = AppKind::Bundle;
    // The installation a Flatpak came from, which its removal names.
    FlatpakInstallation flatpakInstallation = FlatpakInstallation::User;
    // The icon file to show: a Flatpak's exported icon, the one an AppImage's entry names (a path, or
    // a theme name under XDG_DATA_HOME/icons). Empty for bundles and when there is none.
    Location icon;
    // An AppImage's or package app's desktop entry and its Icon= value, both empty without an entry.
    Location desktopEntry;
    QString iconName;
    // The package a package app came from, which its removal names.
    std::optional<DistributionPackage> package;

    friend bool operator==(const InstalledApp &, const InstalledApp &) = default;
};

inline size_t qHash(const InstalledApp &app, size_t seed = 0)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, app.url);
    seed = combine(seed, app.name);
    seed = combine(seed, app.bundleID.has_value());
    seed = combine(seed, app.bundleID.value_or(QString()));
    seed = combine(seed, int(app.kind));
    return seed;
}

Q_DECLARE_METATYPE(InstalledApp)
