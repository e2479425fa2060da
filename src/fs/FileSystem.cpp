/*
 * Answers questions about paths through direct system calls, turning each error into a neutral
 * value. The functions keep no state between calls; only the size of a whole tree involves several
 * threads, through the parallel walk. Callers have to mind links: the size functions and
 * existsNoFollow() look at the link itself, while the dates, isDirectory() and exists() look at
 * its target.
 */
#include "FileSystem.h"

#include "fs/IoPool.h"
#include "fs/ParallelWalk.h"
#include "platform/Cancellation.h"
#include "platform/SystemPaths.h"

#include <QTimeZone>

#include <array>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileSystem {

Location homeDirectory()
{
    return UserPaths::home();
}
Location libraryDirectory()
{
    return UserPaths::library();
}

QString displayPath(const Location &location)
{
    const QByteArray home = homeDirectory().native();
    const QByteArray &path = location.native();
    // With "/" as home every absolute path would match the prefix, so nothing is shortened.
    if (home.isEmpty() || home == "/")
        return location.path();
    if (path == home)
        return QStringLiteral("~");
    // The next byte must be a slash: with home /home/ann, /home/ann/x becomes ~/x but /home/anna
    // stays whole. It can be read because the path is longer than home once equality is ruled out.
    if (path.startsWith(home) && path.at(home.size()) == '/')
        return u'~' + QString::fromUtf8(path.mid(home.size()));
    return location.path();
}

qint64 allocatedSize(const Location &location)
{
    struct stat st;
    if (::lstat(location.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    // st_blocks counts units of 512 bytes whatever the file system's own block size: 8 blocks are
    // 4096 bytes, even for a file of one byte. A sparse file can therefore count less than its
    // length.
    return qint64(st.st_blocks) * 512;
}

qint64 totalAllocatedSize(const Location &location)
{
    // A link given directly counts nothing, like a link met inside a tree: moving it to the Trash
    // frees only the link, so its target's size would overstate what a clean gains.
    struct stat st;
    if (::lstat(location.c_str(), &st) != 0)
        return 0;
    if (!S_ISDIR(st.st_mode))
        return allocatedSize(location);
    // One sum per worker, each on its own cache line.
    struct alignas(64) Sum
    {
        qint64 bytes = 0;
    };
    std::array<Sum, IoPool::kWorkers> sums{};
    ParallelWalk::run(location, {}, [&sums](const WalkEntry &entry, const ParallelWalk::Order &, int worker) {
        // The worker number picks the slot, so no two workers write the same sum and no lock is
        // needed. The slots are added up after the walk has returned.
        sums[size_t(worker)].bytes += entry.allocatedSize();
        return true;
    });
    qint64 sum = 0;
    for (const Sum &s : sums)
        sum += s.bytes;
    return sum;
}

QList<Location> listDirectory(const Location &folder)
{
    QList<Location> result;
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return result;
    while (const dirent *d = ::readdir(dir)) {
        const char *name = d->d_name;
        // Matches exactly "." and ".."; other names with a leading dot, such as ".config", are
        // kept.
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        if (qstrcmp(name, ".DS_Store") == 0 || qstrcmp(name, ".localized") == 0)
            continue;
        result.append(folder.child(QByteArray(name)));
    }
    ::closedir(dir);
    return result;
}

// Tells an unreadable folder from an empty one, which listDirectory() answers alike.
bool canListDirectory(const Location &folder)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    ::closedir(dir);
    return true;
}

static QDateTime fromTimes(qint64 seconds, qint64 nanoseconds)
{
    // Parts of a millisecond are dropped: 5 s and 1999999 ns give 5001 ms.
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000 + nanoseconds / 1000000, Qt::UTC);
}

std::optional<QDateTime> modificationDate(const Location &location)
{
    struct stat st;
    if (::stat(location.c_str(), &st) != 0)
        return std::nullopt;
    return fromTimes(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
}

std::optional<QDateTime> creationDate(const Location &location)
{
    struct statx stx;
    if (::statx(AT_FDCWD, location.c_str(), 0, STATX_BTIME | STATX_MTIME, &stx) != 0)
        return std::nullopt;
    // statx succeeds even where no birth time is kept, so the returned mask, not the return value,
    // tells which fields are filled.
    if (stx.stx_mask & STATX_BTIME)
        return fromTimes(stx.stx_btime.tv_sec, stx.stx_btime.tv_nsec);
    if (stx.stx_mask & STATX_MTIME)
        return fromTimes(stx.stx_mtime.tv_sec, stx.stx_mtime.tv_nsec);
    return std::nullopt;
}

bool existsNoFollow(const Location &location)
{
    struct stat st;
    // A link with a missing target exists here, but not for exists().
    return ::lstat(location.c_str(), &st) == 0;
}

bool isDirectory(const Location &location)
{
    struct stat st;
    return ::stat(location.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const Location &location)
{
    struct stat st;
    return ::stat(location.c_str(), &st) == 0;
}

} // namespace FileSystem
