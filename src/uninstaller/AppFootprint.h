#pragma once

#include "applications/InstalledApp.h"
#include "fs/CleanItem.h"

#include <QList>

// The rows the uninstaller offers for `app`, the app itself first, all in one group and selected by
// default unless said otherwise. A bundle: its footprint (Footprint.h). A Flatpak: its `app/<ID>` folder,
// ~/.var/app/<ID>, entries named the ID in the four XDG folders and a user override of its desktop entry. An
// AppImage: the file, its desktop entry, that entry's icons in XDG_DATA_HOME/icons and entries named the
// entry's desktop ID or StartupWMClass in the four XDG folders, and unselected, those named only its Name=;
// without a desktop entry, the file alone. A package app: its package (sized as the package manager
// reports it), a user copy of its desktop entry, and the entries named its desktop ID, StartupWMClass
// or the program its package installs in ~/.var/app and the four XDG folders, and unselected, those
// named only its Name=. A name, ID or window class that another of the `installed`
// apps or (for an AppImage) any other installed desktop entry also has finds nothing (those files
// belong to the app that stays), and no row ever holds a folder the desktop shares between apps.
// `processIdentifier`, when given, receives the identifier by which the app's processes are found (none when
// it is shared or has no identifier's shape: then only processes inside the app's own location count).
// Synchronous and read-only; sizing is the costly part.
QList<CleanItem> appFootprint(const InstalledApp &app, bool includeContainers,
                              const QList<InstalledApp> &installed,
                              std::optional<QString> *processIdentifier = nullptr);
