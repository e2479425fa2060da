/*
 * Walks a folder tree one entry per call, keeping the folders on the way down in `m_levels` and
 * their open descriptors and listing buffers in `m_slots`. `next()` first enters the folder it
 * returned last, through `push()`, then reads the deepest listing until an entry qualifies,
 * calling `pop()` when a listing ends. `push()` closes the shallowest open level below the root
 * when the slots run out, and `pop()` has it opened again on the way back. `m_path`, `m_depth` and
 * `m_open` must change in step, since slots and entry paths are derived from them.
 */
#include "TreeWalker.h"

#include "platform/Cancellation.h"
#include "platform/Packages.h"

#include <QTimeZone>

#include <cerrno>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Cuts down to whole milliseconds: 1 s and 999999999 ns give 1999.
QDateTime fromTimespec(const timespec &ts)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000, Qt::UTC);
}

bool isPackageName(QByteArrayView name)
{
    const qsizetype dot = name.lastIndexOf('.');
    // No dot gives -1 and a leading dot gives 0, so a hidden folder named just ".app" is no
    // package, while "Foo.app" is looked up as "app".
    if (dot <= 0)
        return false;
    return isPackageExtension(QString::fromUtf8(name.sliced(dot + 1)));
}

// Room for a few hundred names per getdents64 call; one buffer per open level.
constexpr size_t kBufferSize = size_t(32) * 1024;

} // namespace

Location WalkEntry::location() const
{
    if (!m_path)
        return {};
    QByteArray path;
    path.reserve(m_parentLength + m_name.size() + 1);
    path.append(m_path->constData(), m_parentLength);
    // A root of "/" already ends in a slash; this keeps "/usr" from becoming "//usr".
    if (!path.endsWith('/'))
        path.append('/');
    path.append(m_name);
    return Location::fromNative(path);
}

QDateTime WalkEntry::modificationDate() const
{
    return fromTimespec(m_stat.st_mtim);
}
QDateTime WalkEntry::accessDate() const
{
    return fromTimespec(m_stat.st_atim);
}

TreeWalker::TreeWalker(const Location &root, Options options) : m_options(options), m_path(root.native())
{
    // The root may be reached through a link (a home folder on a linked volume); below it, no link
    // is ever followed.
    start(::openat(AT_FDCWD, root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY));
}

TreeWalker::TreeWalker(int fd, QByteArray path, Options options, int levelOffset)
    : m_options(options), m_levelOffset(levelOffset), m_path(std::move(path))
{
    start(fd);
}

void TreeWalker::start(int fd)
{
    // Leaves `m_depth` at 0, so the first `next()` returns nullptr.
    if (fd < 0)
        return;
    // The root's identity can stay zero: it is never closed, hence never checked by `reopen()`.
    // Nor is it counted in `m_open`.
    m_levels.push_back(Level{0, 0, 0, 0, m_path.size()});
    Slot &rootSlot = slot(0);
    rootSlot.fd.reset(fd);
    rootSlot.buffer = std::make_unique<char[]>(kBufferSize);
    m_depth = 1;
    m_valid = true;
}

TreeWalker::~TreeWalker() = default;

bool TreeWalker::push(int parentFd, const char *name, const struct stat &identity)
{
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // With 8 levels in the walk and 7 open below the root, level 1 is closed here, because the new
    // level 8 maps to the same slot 1. The parent, being the deepest, keeps its descriptor.
    if (m_open == kMaxOpenLevels - 1)
        close(m_depth - m_open);
    const int level = m_depth;
    if (size_t(level) == m_levels.size())
        m_levels.emplace_back();
    // `next()` has already appended the child's name, so this length covers the child's own path.
    m_levels[size_t(level)] = Level{identity.st_dev, identity.st_ino, 0, 0, m_path.size()};
    Slot &s = slot(level);
    if (!s.buffer)
        s.buffer = std::make_unique<char[]>(kBufferSize);
    s.fd.reset(fd);
    // The slot may still hold the state of an earlier level that used it.
    s.filled = s.position = 0;
    s.lastOffset = 0;
    s.taken = 0;
    ++m_depth;
    ++m_open;
    return true;
}

void TreeWalker::close(int level)
{
    Slot &s = slot(level);
    // Names still in the buffer are dropped with the slot; reading resumes after the last one
    // taken, so none is lost or repeated.
    m_levels[size_t(level)].resumeOffset = s.lastOffset;
    m_levels[size_t(level)].resumeIndex = s.taken;
    s.fd.reset();
    --m_open;
}

bool TreeWalker::reopen(int level, int childFd)
{
    // ".." is never a link. The folder may have been moved or replaced meanwhile: only the same
    // folder is read on.
    UniqueFd fd(::openat(childFd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
    if (!fd)
        return false;
    const Level &l = m_levels[size_t(level)];
    struct stat st;
    if (::fstat(fd.get(), &st) != 0 || st.st_dev != l.device || st.st_ino != l.inode ||
        ::lseek(fd.get(), l.resumeOffset, SEEK_SET) < 0)
        return false;
    Slot &s = slot(level);
    s.fd = std::move(fd);
    // An empty buffer makes `nextDirent()` read afresh from the restored offset.
    s.filled = s.position = 0;
    s.lastOffset = l.resumeOffset;
    s.taken = l.resumeIndex;
    ++m_open;
    return true;
}

void TreeWalker::pop()
{
    const int level = m_depth - 1;
    Slot &s = slot(level);
    const int parent = level - 1;
    // Open levels are contiguous and end at the deepest, so a second open one must be the parent.
    bool parentOpen = parent == 0 || m_open > 1;
    if (!parentOpen && parent >= 0)
        parentOpen = reopen(parent, s.fd.get());
    // Only now, as `reopen()` reaches the parent through this descriptor.
    s.fd.reset();
    if (level > 0)
        --m_open;
    m_depth = level;
    // A level that could not be opened again is given up with every closed level above it; the walk
    // goes on in the root.
    if (!parentOpen && m_depth > 1)
        m_depth = 1;
    if (m_depth > 0)
        m_path.truncate(m_levels[size_t(m_depth - 1)].pathLength);
}

const struct dirent64 *TreeWalker::nextDirent(Slot &s)
{
    if (s.position >= s.filled) {
        ssize_t n;
        do
            n = ::getdents64(s.fd.get(), s.buffer.get(), kBufferSize);
        while (n < 0 && errno == EINTR);
        // An error mid-listing ends this folder: what was read counts, the rest is skipped.
        if (n <= 0)
            return nullptr;
        s.filled = size_t(n);
        s.position = 0;
    }
    const auto *d = reinterpret_cast<const struct dirent64 *>(s.buffer.get() + s.position);
    s.position += d->d_reclen;
    // `d_off` is the position following this entry, which is what `lseek()` needs to resume after
    // it.
    s.lastOffset = d->d_off;
    ++s.taken;
    return d;
}

const WalkEntry *TreeWalker::next()
{
    // Entering is put off until this call so that the caller can use `skipDescendants()` in
    // between.
    if (m_descend) {
        m_descend = false;
        const int parentFd = slot(m_depth - 1).fd.get();
        const qsizetype parentLength = m_path.size();
        if (!m_path.endsWith('/'))
            m_path.append('/');
        m_path.append(m_entry.m_name);
        // The name lives in the parent's buffer, which stays untouched until the child is done.
        if (!push(parentFd, m_entry.m_name.data(), m_entry.m_stat))
            m_path.truncate(parentLength);
    }
    while (m_depth > 0) {
        // Tested before each listing record; with the depth at 0, later calls return nullptr too.
        if (m_options.stopWhenCancelled && CurrentTask::isCancelled()) {
            for (Slot &open : m_slots)
                open.fd.reset();
            m_depth = m_open = 0;
            return nullptr;
        }
        Slot &s = slot(m_depth - 1);
        const struct dirent64 *d = nextDirent(s);
        if (!d) {
            pop();
            continue;
        }
        const char *name = d->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        if (m_options.skipHidden && name[0] == '.')
            continue;
        if (::fstatat(s.fd.get(), name, &m_entry.m_stat, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // vanished since the listing
        m_entry.m_path = &m_path;
        m_entry.m_parentLength = m_levels[size_t(m_depth - 1)].pathLength;
        m_entry.m_name = QByteArrayView(name);
        m_entry.m_level = m_depth + m_levelOffset;
        // Counts every record read, including ".", ".." and skipped hidden names.
        m_entry.m_index = s.taken;
        m_descend = S_ISDIR(m_entry.m_stat.st_mode) &&
                    !(m_options.skipPackageDescendants && isPackageName(m_entry.m_name));
        return &m_entry;
    }
    return nullptr;
}
