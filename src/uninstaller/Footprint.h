#pragma once

#include "core/CleanItem.h"
#include "platform/Location.h"

#include <QList>

// The application bundle at `app` followed by the files it keeps in the user's and the system's
// Library folders, all in one group and all selected by default. Looks only at fixed places named
// after the bundle identifier or the bundle's name; never searches the disk. Synchronous and
// read-only; sizing the items is the costly part, so callers run it on a background task. The
// container is listed only with Full Disk Access (`includeContainers`), which hides it otherwise.
QList<CleanItem> footprint(const Location &app, bool includeContainers);

// One row of a footprint: `location` under the label `name`, sized as what moving it frees (a
// symbolic link counts only itself), selected by default.
CleanItem footprintItem(const Location &location, const QString &name, const QString &group);
