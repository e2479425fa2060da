#pragma once

#include "applications/AppKind.h"
#include "platform/Location.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

// The outcome of one uninstall, as the screen reports it. Every member has an initializer, so a brace
// list may end early.
struct UninstallResult
{
    QString appName{};
    // Counts and bytes of the removed items: those moved to the Trash and a Flatpak that Flatpak
    // removed (one item, with its size).
    int movedCount = 0;
    qint64 movedBytes = 0;
    QStringList failures{};
    AppKind kind = AppKind::Bundle;
    // The Flatpak's `app/<ID>` folder when Flatpak removed the app, and its size: it is not in the
    // Trash and can be brought back only by installing it again. Every other moved item is in the Trash.
    std::optional<Location> removedByFlatpak{};
    qint64 removedByFlatpakBytes = 0;
    // The package the package manager removed with a package app; the same holds for it.
    std::optional<QString> removedByPackageManager{};

    // What went to the Trash, without the app Flatpak removed.
    int trashedCount() const { return movedCount - (removedByFlatpak ? 1 : 0); }
    qint64 trashedBytes() const { return movedBytes - removedByFlatpakBytes; }

    friend bool operator==(const UninstallResult &, const UninstallResult &) = default;
};

Q_DECLARE_METATYPE(UninstallResult)
