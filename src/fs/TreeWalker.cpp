#include "TreeWalker.h"

#include "platform/Cancellation.h"
#include "platform/Packages.h"

#include <QTimeZone>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

QDateTime fromTimespec(const timespec &ts)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000, Qt::UTC);
}

bool isPackageName(QByteArrayView name)
{
    const qsizetype dot = name.lastIndexOf('.');
    if (dot <= 0)
        return false;
    return isPackageExtension(QString::fromUtf8(name.sliced(dot + 1)));
}

// Room for a few hundred names per getdents64 call; one buffer per depth of the walk.
constexpr size_t kBufferSize = 32 * 1024;

} // namespace

Location WalkEntry::location() const
{
    if (!m_path)
        return {};
    QByteArray path;
    path.reserve(m_parentLength + m_name.size() + 1);
    path.append(m_path->constData(), m_parentLength);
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
    m_valid = push(AT_FDCWD, root.c_str(), 0);
}

TreeWalker::~TreeWalker()
{
    while (m_depth > 0)
        pop();
}

bool TreeWalker::push(int parentFd, const char *name, int level)
{
    // The root may be reached through a link (a home folder on a linked volume); below it, no link
    // is ever followed.
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY | (level == 0 ? 0 : O_NOFOLLOW);
    const int fd = ::openat(parentFd, name, flags);
    if (fd < 0)
        return false;
    if (size_t(m_depth) == m_frames.size())
        m_frames.emplace_back();
    Frame &frame = m_frames[size_t(m_depth)];
    if (!frame.buffer)
        frame.buffer = std::make_unique<char[]>(kBufferSize);
    frame.fd = fd;
    frame.pathLength = m_path.size();
    frame.filled = 0;
    frame.position = 0;
    ++m_depth;
    return true;
}

void TreeWalker::pop()
{
    Frame &frame = m_frames[size_t(m_depth - 1)];
    ::close(frame.fd);
    frame.fd = -1;
    --m_depth;
    if (m_depth > 0)
        m_path.truncate(m_frames[size_t(m_depth - 1)].pathLength);
}

const struct dirent64 *TreeWalker::nextDirent(Frame &frame)
{
    if (frame.position >= frame.filled) {
        ssize_t n;
        do
            n = ::getdents64(frame.fd, frame.buffer.get(), kBufferSize);
        while (n < 0 && errno == EINTR);
        // An error mid-listing ends this folder: what was read counts, the rest is skipped.
        if (n <= 0)
            return nullptr;
        frame.filled = size_t(n);
        frame.position = 0;
    }
    const auto *d = reinterpret_cast<const struct dirent64 *>(frame.buffer.get() + frame.position);
    frame.position += d->d_reclen;
    return d;
}

const WalkEntry *TreeWalker::next()
{
    if (m_descend) {
        m_descend = false;
        const int parentFd = m_frames[size_t(m_depth - 1)].fd;
        const qsizetype parentLength = m_path.size();
        if (!m_path.endsWith('/'))
            m_path.append('/');
        m_path.append(m_entry.m_name);
        // The name lives in the parent's buffer, which stays untouched until the child is done.
        if (!push(parentFd, m_entry.m_name.data(), m_depth))
            m_path.truncate(parentLength);
    }
    while (m_depth > 0) {
        if (m_options.stopWhenCancelled && CurrentTask::isCancelled()) {
            while (m_depth > 0)
                pop();
            return nullptr;
        }
        Frame &frame = m_frames[size_t(m_depth - 1)];
        const struct dirent64 *d = nextDirent(frame);
        if (!d) {
            pop();
            continue;
        }
        const char *name = d->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        if (m_options.skipHidden && name[0] == '.')
            continue;
        if (::fstatat(frame.fd, name, &m_entry.m_stat, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // vanished since the listing
        m_entry.m_path = &m_path;
        m_entry.m_parentLength = frame.pathLength;
        m_entry.m_name = QByteArrayView(name);
        m_entry.m_level = m_depth;
        m_descend = S_ISDIR(m_entry.m_stat.st_mode) &&
                    !(m_options.skipPackageDescendants && isPackageName(m_entry.m_name));
        return &m_entry;
    }
    return nullptr;
}
