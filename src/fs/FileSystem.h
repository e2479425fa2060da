#pragma once

#include "platform/Location.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The file-system answers every scanner needs. Safe from any thread; never throw: an error is a
// neutral answer (0, an empty list, nothing).
namespace FileSystem {

Location homeDirectory();
Location libraryDirectory();

// The path with the home folder shown as "~" ("~/Library/Caches", "~" for the home itself).
QString displayPath(const Location &location);

// Allocated bytes of one regular file (st_blocks * 512); 0 for folders, links and failures.
qint64 allocatedSize(const Location &location);
// Allocated bytes of a file or a whole tree; links are not followed, unreadable parts are skipped,
// and a cancelled task gets the sum so far.
qint64 totalAllocatedSize(const Location &location);

// Direct children, hidden ones included, without ".DS_Store" and ".localized"; empty when the folder
// can't be read.
QList<Location> listDirectory(const Location &folder);
// Whether the folder could be listed at all.
bool canListDirectory(const Location &folder);

std::optional<QDateTime> modificationDate(const Location &location);
// Birth time where the file system keeps one, else the modification time; nothing when unreadable.
std::optional<QDateTime> creationDate(const Location &location);

// lstat-based tests: a final symbolic link is not followed.
bool existsNoFollow(const Location &location);
bool isDirectory(const Location &location); // follows a final link
bool exists(const Location &location);      // follows a final link

} // namespace FileSystem
