#pragma once

#include "core/CleanItem.h"
#include "uninstaller/InstalledApp.h"

#include <QList>

// The rows the uninstaller offers for `app`, the app itself first, all in one group and selected by
// default. A bundle: its footprint (Footprint.h). A Flatpak: its `app/<ID>` folder, ~/.var/app/<ID>,
// entries named the ID in the four XDG folders and a user override of its desktop entry. An AppImage:
// the file, its desktop entry, that entry's icons in XDG_DATA_HOME/icons and entries named its name or
// desktop ID in the four XDG folders. A name or ID that another of the `installed` apps also has finds
// nothing (those files belong to the app that stays), and no row ever holds a folder the desktop
// shares between apps. `processIdentifier`, when given, receives the identifier by which the app's
// processes are found (none when it is shared or has no identifier's shape: then only processes
// inside the app's own location count). Synchronous and read-only; sizing is the costly part.
QList<CleanItem> appFootprint(const InstalledApp &app, bool includeContainers,
                              const QList<InstalledApp> &installed,
                              std::optional<QString> *processIdentifier = nullptr);
