#pragma once

#include <cstdint>

#include <sys/stat.h>
#include <sys/types.h>

namespace TrashCore {

// What an item was when it was moved, to know it again in the Trash: device and inode alone are not
// enough, since a file system reuses the inode of a removed file for the next one it makes.
struct ItemIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    mode_t type = 0; // the S_IFMT bits
    off_t size = 0;
    std::int64_t modifiedNanoseconds = 0;

    static ItemIdentity fromStat(const struct stat &st)
    {
        return {st.st_dev, st.st_ino, mode_t(st.st_mode & S_IFMT), st.st_size,
                std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
    }

    // A rename keeps all of these, for folders too.
    friend bool operator==(const ItemIdentity &, const ItemIdentity &) = default;
};

} // namespace TrashCore
