#pragma once

#include "fs/TreeWalker.h"
#include "platform/Location.h"

#include <QString>

#include <optional>

// A build product found in a project: the folder to take, the project it belongs to (the folder
// holding the file that proves it) and what made it ("Rust target", "Python venv").
struct BuildFolder
{
    Location folder;
    Location project;
    QString kind;
};

// The build product a folder met during a walk is, or nothing when it is not one. A folder counts
// only when a file proves which tool made it: beside it for names a person could choose too (a
// `target` folder without a Cargo.toml, pom.xml or build.sbt next to it may well hold the user's own
// files), inside it for products that can have any name (a virtual environment's pyvenv.cfg, a CMake
// build folder's CMakeCache.txt). A few tools keep their cache one level down (.angular/cache): the
// product is then that child, and the folder met is not walked either way.
std::optional<BuildFolder> buildFolderAt(const WalkEntry &folder);
