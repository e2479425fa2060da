#pragma once

#include "fs/CleanItem.h"
#include "platform/Location.h"

#include <QList>
#include <QString>

#include <optional>

// The bundle identifier by which the files and processes of the application at `app` are found:
// none when the bundle names none or names something without the shape of an identifier.
// `shared` tells that another application in the application folders has the same identifier; the
// files and processes under it are then that other copy's, and none are this one's.
struct AppIdentifier
{
    std::optional<QString> identifier; // set only when it has the shape and is not shared
    bool shared = false;
};
AppIdentifier appIdentifier(const Location &app);

// The application bundle at `app` followed by the files it keeps in the user's and the system's
// Library folders, all in one group and all selected by default. Looks only at fixed places named
// after the bundle identifier or the bundle's name; never searches the disk. Synchronous and
// read-only; sizing the items is the costly part, so callers run it on a background task. The
// container is listed only with Full Disk Access (`includeContainers`), which hides it otherwise.
// An application whose identifier another application shares has the bundle alone.
QList<CleanItem> footprint(const Location &app, const AppIdentifier &identifier, bool includeContainers);
QList<CleanItem> footprint(const Location &app, bool includeContainers);

// One row of a footprint: `location` under the label `name`, sized as what moving it frees (a
// symbolic link counts only itself), selected by default.
CleanItem footprintItem(const Location &location, const QString &name, const QString &group);
