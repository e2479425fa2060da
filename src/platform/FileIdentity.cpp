/*
 * Turns lstat data into a small snapshot that can be compared with a later one. of() stats a
 * location and passes the result to fromStat(), and matches() then weighs two snapshots against
 * each other.
 */
#include "platform/FileIdentity.h"

#include <sys/stat.h>

FileIdentity FileIdentity::fromStat(const struct stat &st)
{
    FileIdentity identity;
    identity.device = st.st_dev;
    identity.inode = st.st_ino;
    identity.type = st.st_mode & S_IFMT;
    identity.size = st.st_size;
    // Widened to 64 bits before multiplying, so a narrower time_t can't overflow: 2 s and 5 ns
    // give 2,000,000,005.
    identity.modifiedNanoseconds = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    return identity;
}

std::optional<FileIdentity> FileIdentity::of(const Location &location)
{
    struct stat st;
    if (location.isEmpty() || ::lstat(location.c_str(), &st) != 0)
        return std::nullopt;
    return fromStat(st);
}

bool FileIdentity::isRegularFile() const
{
    return type == S_IFREG;
}
bool FileIdentity::isDirectory() const
{
    return type == S_IFDIR;
}
bool FileIdentity::isSymbolicLink() const
{
    return type == S_IFLNK;
}

bool FileIdentity::matches(const FileIdentity &other) const
{
    if (device != other.device || inode != other.inode || type != other.type)
        return false;
    if (isRegularFile())
        return size == other.size && modifiedNanoseconds == other.modifiedNanoseconds;
    // A folder's size and time change as entries come and go, so they don't count here.
    return true;
}
