#pragma once

#include "core/CleanItem.h"
#include "platform/Location.h"

#include <QList>
#include <QString>

QList<CleanItem> scanDeveloperJunk(const QList<Location> &projectFolders);

// The node_modules folders below `projectFolder`, in walk order, down to six levels deep. Neither
// hidden folders, packages nor node_modules folders themselves are entered, so a nested
// node_modules folder is never reported on its own.
QList<Location> findNodeModules(const Location &projectFolder);

struct PackageCacheFolder
{
    QString label;
    Location folder;
};

// The package caches of developer tools, in the order they are listed: the Mac folders, then the
// Linux ones. Folders that do not exist are included; the caches scan passes over all of them.
QList<PackageCacheFolder> packageCacheFolders();
