#include "TreeWalker.h"

#include "platform/Cancellation.h"
#include "platform/Packages.h"

#include <QTimeZone>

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

} // namespace

Location WalkEntry::location() const
{
    if (!m_parentPath)
        return {};
    QByteArray path;
    path.reserve(m_parentPath->size() + m_name.size() + 1);
    path.append(*m_parentPath);
    if (!path.endsWith('/'))
        path.append('/');
    path.append(m_name);
    return Location::fromNative(path);
}

QDateTime WalkEntry::modificationDate() const { return fromTimespec(m_stat.st_mtim); }
QDateTime WalkEntry::accessDate() const { return fromTimespec(m_stat.st_atim); }

TreeWalker::TreeWalker(const Location &root, Options options) : m_options(options)
{
    m_valid = push(AT_FDCWD, root.c_str(), root.native(), 0);
}

TreeWalker::~TreeWalker()
{
    while (!m_stack.empty())
        pop();
}

bool TreeWalker::push(int parentFd, const char *name, QByteArray path, int level)
{
    // The root may be reached through a link (a home folder on a linked volume); below it, no link
    // is ever followed.
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY | (level == 0 ? 0 : O_NOFOLLOW);
    const int fd = ::openat(parentFd, name, flags);
    if (fd < 0)
        return false;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    m_stack.push_back(Frame{dir, std::move(path), level});
    return true;
}

void TreeWalker::pop()
{
    ::closedir(m_stack.back().dir);
    m_stack.pop_back();
}

const WalkEntry *TreeWalker::next()
{
    if (m_descend) {
        m_descend = false;
        Frame &parent = m_stack.back();
        QByteArray path = parent.path;
        if (!path.endsWith('/'))
            path.append('/');
        path.append(m_entry.m_name);
        // Copy the name first: the frame's storage may move when the stack grows.
        const QByteArray name = m_entry.m_name.toByteArray();
        push(::dirfd(parent.dir), name.constData(), std::move(path), parent.level + 1);
    }
    while (!m_stack.empty()) {
        if (m_options.stopWhenCancelled && CurrentTask::isCancelled()) {
            while (!m_stack.empty())
                pop();
            return nullptr;
        }
        Frame &frame = m_stack.back();
        errno = 0;
        const dirent *d = ::readdir(frame.dir);
        if (!d) {
            pop();
            continue;
        }
        const char *name = d->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        if (m_options.skipHidden && name[0] == '.')
            continue;
        if (::fstatat(::dirfd(frame.dir), name, &m_entry.m_stat, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // vanished since the listing
        m_entry.m_parentPath = &frame.path;
        m_entry.m_name = QByteArrayView(name);
        m_entry.m_level = frame.level + 1;
        m_descend = S_ISDIR(m_entry.m_stat.st_mode)
                    && !(m_options.skipPackageDescendants && isPackageName(m_entry.m_name));
        return &m_entry;
    }
    return nullptr;
}
