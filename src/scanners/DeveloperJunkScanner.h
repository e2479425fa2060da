#pragma once

#include "core/CleanItem.h"
#include "platform/Location.h"

#include <QList>

QList<CleanItem> scanDeveloperJunk(const QList<Location> &projectFolders);

// The node_modules folders below `projectFolder`, in walk order, down to six levels deep. Neither
// hidden folders, packages nor node_modules folders themselves are entered, so a nested
// node_modules folder is never reported on its own.
QList<Location> findNodeModules(const Location &projectFolder);
