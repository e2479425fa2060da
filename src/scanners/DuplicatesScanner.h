#pragma once

#include "fs/CleanItem.h"
#include "platform/Location.h"

#include <QList>

#include <functional>

#include <sys/types.h>

// Sets of byte-identical files of at least 1,000,000 bytes in the given folders, the set that wastes
// the most space first. In each set the oldest copy comes first and is kept; the others are
// suggested for removal.
QList<CleanItem> scanDuplicates(const QList<Location> &folders);

// Reads like read(2): up to `count` bytes of `file` (open as `fd`) at its current offset; the number
// of bytes read, 0 at the end, -1 with errno set on an error. Called from several threads at once.
using DuplicateContentReader =
    std::function<ssize_t(const Location &file, int fd, char *buffer, size_t count)>;

// The same scan, reading every byte it hashes through `read`.
QList<CleanItem> scanDuplicates(const QList<Location> &folders, const DuplicateContentReader &read);

// The same scan with reference folders, whose files are compared but never listed: a set is listed
// when it has a copy outside them and either another copy outside or one inside. A set with a copy
// inside lists only its copies outside, all suggested, each naming the reference copy that stays.
QList<CleanItem> scanDuplicates(const QList<Location> &folders, const QList<Location> &referenceFolders);
QList<CleanItem> scanDuplicates(const QList<Location> &folders, const QList<Location> &referenceFolders,
                                const DuplicateContentReader &read);
