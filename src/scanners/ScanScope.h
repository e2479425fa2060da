#pragma once

#include "fs/ParallelWalk.h"
#include "platform/Location.h"

#include <QList>

// What every scanner may look at. A Trash (the home Trash, and the ".Trash" and ".Trash-<uid>"
// folders other file systems keep at their top) and this program's own folders are never offered,
// wherever they sit: a Trash can't be moved into itself, and what lies in it was already thrown away;
// our own folders hold what Put Back needs. The scanners list and walk through these functions so
// that none of them has to remember the rule.
namespace ScanScope {

// Whether `location` is one of those folders or lies inside one.
bool isExcluded(const Location &location);

// FileSystem::listDirectory without those folders; empty when `folder` is or lies in one.
QList<Location> listDirectory(const Location &folder);

// ParallelWalk::run that neither reports nor enters those folders; nothing is walked when `root` is
// or lies in one.
bool walk(const Location &root, TreeWalker::Options options, const ParallelWalk::Visitor &visit);

} // namespace ScanScope
