/*
 * Moves an entry from one open folder to another in a single kernel call, or in separate steps
 * where that call is not supported.
 */
#include "trashcore/NoReplaceRename.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TrashCore {

int renameNoReplace(int fromFolder, const char *from, int toFolder, const char *to)
{
    if (::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL also comes from moving a folder into itself; the fallback's renameat then reports it
    // again.
    if (errno != EINVAL)
        return -1;
    return renameWithoutNoReplace(fromFolder, from, toFolder, to);
}

int renameWithoutNoReplace(int fromFolder, const char *from, int toFolder, const char *to)
{
    struct stat st;
    if (::fstatat(fromFolder, from, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return -1;
    if (S_ISDIR(st.st_mode)) {
        if (::fstatat(toFolder, to, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            errno = EEXIST;
            return -1;
        }
        // Only ENOENT shows that the name is free.
        if (errno != ENOENT)
            return -1;
        return ::renameat(fromFolder, from, toFolder, to);
    }
    // With flags 0 a symbolic link is itself linked, not its target.
    if (::linkat(fromFolder, from, toFolder, to, 0) != 0)
        return -1;
    if (::unlinkat(fromFolder, from, 0) == 0)
        return 0;
    // Never leave the item under two names.
    const int error = errno;
    ::unlinkat(toFolder, to, 0);
    // The clean-up unlinkat may have overwritten errno.
    errno = error;
    return -1;
}

} // namespace TrashCore
