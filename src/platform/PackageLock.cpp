#include "PackageLock.h"

#include "platform/SmallFile.h"
#include "trashcore/UniqueFd.h"

#include <QFile>

#include <cerrno>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace PackageLock {

namespace {

// An open file description lock conflicts with every other lock on the file, including the record
// locks of this very process, so asking with one finds any holder.
bool fileReportsLock(const Location &lockFile)
{
    const UniqueFd fd(::open(lockFile.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd)
        return false;
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    return ::fcntl(fd.get(), F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// /proc/locks names each locked file as "MAJOR:MINOR:INODE", the device numbers in hexadecimal.
bool kernelListsLock(const struct stat &st)
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray file = QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(quint64(st.st_ino));
    const QByteArrayList lines = locks.readAll().split('\n');
    for (const QByteArray &line : lines)
        for (const QByteArray &field : line.simplified().split(' '))
            if (field == file)
                return true;
    return false;
}

} // namespace

bool isLocked(const Location &lockFile)
{
    struct stat st;
    if (::lstat(lockFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return fileReportsLock(lockFile) || kernelListsLock(st);
}

bool exists(const Location &lockFile)
{
    struct stat st;
    return ::lstat(lockFile.c_str(), &st) == 0;
}

bool namesLiveProcess(const Location &pidFile)
{
    const std::optional<QByteArray> text = readSmallFile(pidFile, 64);
    if (!text)
        return false;
    bool ok = false;
    const qint64 pid = text->trimmed().toLongLong(&ok);
    if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace PackageLock
