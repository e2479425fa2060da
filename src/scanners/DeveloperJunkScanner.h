#pragma once

#include "core/CleanItem.h"
#include "platform/Location.h"

#include <QList>
#include <QString>

QList<CleanItem> scanDeveloperJunk(const QList<Location> &projectFolders);

// A build product found in a project: the folder and what made it ("Rust target", ".venv").
struct BuildFolder
{
    Location folder;
    QString kind;
};

// What one walk of a project folder finds, each list in walk order, down to six levels deep.
// Neither packages, hidden folders nor what is recorded are entered, so a node_modules or build
// folder inside another is never reported on its own; a hidden folder is still recorded when it is
// a build folder.
struct ProjectJunk
{
    QList<Location> nodeModules;
    QList<BuildFolder> buildFolders;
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
