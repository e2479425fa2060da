#pragma once

#include "fs/CleanItem.h"
#include "platform/Location.h"
#include "scanners/BuildFolders.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

QList<CleanItem> scanDeveloperJunk(const QList<Location> &projectFolders);

// What one walk of a project folder finds, each list in walk order, at any depth. Neither packages,
// hidden folders nor what is recorded are entered, so a node_modules or build folder inside another
// is never reported on its own; a hidden folder is still recorded when it is a build folder.
// `lastChanges` holds, for each project holding something recorded, the latest modification time of
// what it holds outside the recorded folders and hidden folders, when it holds anything else.
struct ProjectJunk
{
    QList<Location> nodeModules;
    QList<BuildFolder> buildFolders;
    QHash<Location, QDateTime> lastChanges;
};
ProjectJunk findProjectJunk(const Location &projectFolder);

// The node_modules folders of findProjectJunk().
QList<Location> findNodeModules(const Location &projectFolder);

struct PackageCacheFolder
{
    QString label;
    Location folder;
};

// The package caches of developer tools, in the order they are listed: the Mac folders, then the
// Linux ones. Folders that do not exist are included; the caches scan passes over all of them.
QList<PackageCacheFolder> packageCacheFolders();
