#include "ParallelWalk.h"

#include "fs/IoPool.h"
#include "platform/Cancellation.h"
#include "trashcore/UniqueFd.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Longer paths below the root are walked on by the thread that found them rather than opened again.
constexpr qsizetype kMaxHandedOverPath = 2048;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW;

} // namespace

struct ParallelWalk::Walk
{
    int rootFd;
    QByteArray rootPath;
    qsizetype prefixLength; // of the root's path and the slash after it in an entry's path
    TreeWalker::Options options;
    const ParallelWalk::Visitor &visit;
    IoPool::Batch batch;
};

namespace {

// Opens the folder at `relative` below the root, refusing a link anywhere on the way.
int openBelow(int rootFd, const QByteArray &relative)
{
    open_how how{};
    how.flags = kFolderFlags;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, rootFd, relative.constData(), &how, sizeof how);
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM))
        return int(fd);
    // A kernel without openat2 (or a filter refusing it): one name at a time, none of them a link.
    UniqueFd dir;
    for (const QByteArray &name : relative.split('/')) {
        dir.reset(::openat(dir ? dir.get() : rootFd, name.constData(), kFolderFlags));
        if (!dir)
            return -1;
    }
    return dir.release();
}

} // namespace

void ParallelWalk::walkFolder(Walk &walk, const QByteArray &relative, Order order, int level, int worker)
{
    if (walk.options.stopWhenCancelled && CurrentTask::isCancelled())
        return;
    const int fd =
        relative.isEmpty() ? ::fcntl(walk.rootFd, F_DUPFD_CLOEXEC, 0) : openBelow(walk.rootFd, relative);
    if (fd < 0)
        return;
    QByteArray path = walk.rootPath;
    if (!relative.isEmpty()) {
        if (!path.endsWith('/'))
            path.append('/');
        path.append(relative);
    }
    TreeWalker walker(fd, path, walk.options, level);
    const size_t base = order.size();
    while (const WalkEntry *entry = walker.next()) {
        order.resize(base + size_t(entry->level() - level));
        order.back() = entry->m_index;
        const bool enter = walk.visit(*entry, order, worker);
        if (!walker.m_descend)
            continue;
        if (!enter) {
            walker.skipDescendants();
            continue;
        }
        const qsizetype parentLength = entry->m_parentLength;
        if (parentLength + 1 + entry->m_name.size() - walk.prefixLength > kMaxHandedOverPath)
            continue;
        QByteArray childRelative;
        if (parentLength > walk.prefixLength)
            childRelative = entry->m_path->sliced(walk.prefixLength, parentLength - walk.prefixLength) + '/';
        childRelative.append(entry->m_name);
        if (walk.batch.post([&walk, childRelative, order, childLevel = entry->level()](int w) {
                walkFolder(walk, childRelative, order, childLevel, w);
            }))
            walker.skipDescendants();
    }
}

bool ParallelWalk::run(const Location &root, TreeWalker::Options options, const Visitor &visit)
{
    const UniqueFd rootFd(::openat(AT_FDCWD, root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY));
    if (!rootFd)
        return false;
    const QByteArray &rootPath = root.native();
    const qsizetype prefixLength = rootPath.endsWith('/') ? rootPath.size() : rootPath.size() + 1;
    {
        Walk walk{rootFd.get(), rootPath, prefixLength, options, visit, {}};
        walkFolder(walk, {}, {}, 0, 0);
        walk.batch.wait();
    }
    return true;
}
