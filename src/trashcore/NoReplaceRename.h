#pragma once

namespace TrashCore {

// Renames without ever replacing anything: renameat2(RENAME_NOREPLACE), and where the file system lacks
// it (EINVAL) renameWithoutNoReplace. 0, or -1 with errno set: EEXIST (or ENOTEMPTY) when the name is
// taken, EXDEV across file systems (never a copy instead).
int renameNoReplace(int fromFolder, const char *from, int toFolder, const char *to);

// The stand-in for a file system without RENAME_NOREPLACE: a folder is renamed after a look at the
// target (a folder can't be hard linked), anything else is linked under the new name, which fails when
// the name is taken, and then unlinked under the old one.
int renameWithoutNoReplace(int fromFolder, const char *from, int toFolder, const char *to);

} // namespace TrashCore
