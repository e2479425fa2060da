#include "Trash.h"

#include "platform/NoFollowPath.h"
#include "platform/SystemPaths.h"

#include <QDateTime>
#include <QDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kInfoSuffix = QByteArrayLiteral(".trashinfo");

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error)) + u'.';
}

PlatformTrash::MoveResult failed(const QString &reason, bool permissionDenied = false)
{
    PlatformTrash::MoveResult result;
    result.permissionDenied = permissionDenied;
    result.errorDescription = reason;
    return result;
}

bool isPermissionError(int error)
{
    return error == EACCES || error == EPERM;
}

// Never over anything: file systems without RENAME_NOREPLACE get a look first and a plain rename.
int renameNoReplace(int fromFolder, const char *from, int toFolder, const char *to)
{
    if (::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return -1;
    struct stat st;
    if (::fstatat(toFolder, to, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::renameat(fromFolder, from, toFolder, to);
}

bool makeFolder(const Location &folder)
{
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// A trash folder of our own: a real folder (not a link) owned by us.
bool isOwnFolder(const Location &folder)
{
    struct stat st;
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

std::optional<Location> prepared(const Location &trash)
{
    if (!makeFolder(trash) || !isOwnFolder(trash))
        return std::nullopt;
    for (const char *sub : {"files", "info"})
        if (!makeFolder(trash.child(QByteArray(sub))))
            return std::nullopt;
    return trash;
}

// The highest folder above `item` on the same file system.
Location topFolder(const Location &item, dev_t device)
{
    Location top = item.parent();
    while (top.native() != "/") {
        struct stat st;
        const Location up = top.parent();
        if (::lstat(up.c_str(), &st) != 0 || st.st_dev != device)
            break;
        top = up;
    }
    return top;
}

struct TrashChoice
{
    Location trash;
    Location top; // the folder Path= is relative to; empty for the home trash, whose paths are absolute
};

// The home trash for items on its file system; for others the volume's trash, as the freedesktop.org
// Trash specification orders them: $topdir/.Trash/$uid when $topdir/.Trash is a sticky folder, else
// $topdir/.Trash-$uid.
std::optional<TrashChoice> trashFor(const Location &item, dev_t device)
{
    const Location home = PlatformTrash::homeTrash();
    QDir().mkpath(home.parent().path());
    struct stat st;
    if (prepared(home) && ::lstat(home.c_str(), &st) == 0 && st.st_dev == device)
        return TrashChoice{home, {}};

    const Location top = topFolder(item, device);
    const QByteArray uid = QByteArray::number(::getuid());
    const Location shared = top.child(QByteArrayLiteral(".Trash"));
    if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX))
        if (const std::optional<Location> trash = prepared(shared.child(uid)))
            return TrashChoice{*trash, top};
    if (const std::optional<Location> trash = prepared(top.child(".Trash-" + uid)))
        return TrashChoice{*trash, top};
    return std::nullopt;
}

QByteArray infoText(const Location &item, const Location &top)
{
    QByteArray path = item.native();
    if (!top.isEmpty())
        path = top.native() == "/" ? path.mid(1) : path.mid(top.native().size() + 1);
    return "[Trash Info]\nPath=" + path.toPercentEncoding("/") + "\nDeletionDate=" +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + '\n';
}

// "name", then "name 2", "name 3", ... with the counter before the extension ("clip 2.mov").
QByteArray candidateName(const QByteArray &name, int attempt)
{
    if (attempt == 1)
        return name;
    const qsizetype dot = name.lastIndexOf('.');
    const QByteArray base = dot > 0 ? name.left(dot) : name;
    const QByteArray extension = dot > 0 ? name.mid(dot) : QByteArray();
    return base + ' ' + QByteArray::number(attempt) + extension;
}

bool writeAll(int fd, const QByteArray &data)
{
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + written, size_t(data.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

bool sameFile(const FileIdentity &a, const FileIdentity &b)
{
    return a.device == b.device && a.inode == b.inode && a.type == b.type;
}

} // namespace

namespace PlatformTrash {

Location homeTrash()
{
    return UserPaths::dataHome().child(QByteArrayLiteral("Trash"));
}

Location filesDirectory()
{
    return homeTrash().child(QByteArrayLiteral("files"));
}

QUrl browseUrl()
{
    return QUrl::fromLocalFile(filesDirectory().path());
}

Location Record::file() const
{
    return trash.child(QByteArrayLiteral("files")).child(name);
}

Location Record::info() const
{
    return trash.child(QByteArrayLiteral("info")).child(name + kInfoSuffix);
}

QString changedReason()
{
    return QStringLiteral("it changed since the scan. Scan again to review it.");
}

bool isUnchanged(const Location &location, const FileIdentity &listed)
{
    struct stat st;
    const UniqueFd parent = NoFollowPath::openFolder(location.parent());
    return parent && !location.nativeFileName().isEmpty() &&
           ::fstatat(parent.get(), location.nativeFileName().constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           listed.matches(FileIdentity::fromStat(st));
}

MoveResult moveToTrash(const Location &location, const std::optional<FileIdentity> &listed)
{
    const QByteArray name = location.nativeFileName();
    if (name.isEmpty() || location.native() == "/")
        return failed(errnoText(EINVAL));
    // The rename below starts from this descriptor, so the folder checked is the folder moved from.
    const UniqueFd parent = NoFollowPath::openFolder(location.parent());
    if (!parent) {
        const int error = errno;
        if (error == ELOOP || error == ENOTDIR)
            return failed(listed ? changedReason()
                                 : QStringLiteral("A folder on its way is a symbolic link, so it wasn’t moved."));
        return failed(errnoText(error));
    }
    struct stat st;
    if (::fstatat(parent.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return failed(errnoText(errno));
    const FileIdentity identity = FileIdentity::fromStat(st);
    if (listed && !listed->matches(identity))
        return failed(changedReason());

    const std::optional<TrashChoice> choice = trashFor(location, st.st_dev);
    if (!choice)
        return failed(QStringLiteral("Its volume has no Trash that could be used."));
    const UniqueFd trash = NoFollowPath::openFolder(choice->trash);
    const UniqueFd files(trash ? ::openat(trash.get(), "files", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1);
    const UniqueFd info(trash ? ::openat(trash.get(), "info", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1);
    if (!files || !info)
        return failed(errnoText(errno));

    const QByteArray record = infoText(location, choice->top);
    for (int attempt = 1;; ++attempt) {
        const QByteArray candidate = candidateName(name, attempt);
        const QByteArray infoName = candidate + kInfoSuffix;
        const UniqueFd infoFile(::openat(info.get(), infoName.constData(),
                                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!infoFile) {
            if (errno == EEXIST)
                continue;
            return failed(errnoText(errno));
        }
        if (!writeAll(infoFile.get(), record)) {
            const int error = errno;
            ::unlinkat(info.get(), infoName.constData(), 0);
            return failed(errnoText(error));
        }
        if (renameNoReplace(parent.get(), name.constData(), files.get(), candidate.constData()) == 0) {
            MoveResult result;
            result.moved = true;
            result.record = Record{choice->trash, candidate};
            result.identity = identity;
            return result;
        }
        const int error = errno;
        ::unlinkat(info.get(), infoName.constData(), 0);
        if (error == EEXIST)
            continue;
        if (error == EXDEV)
            return failed(QStringLiteral("It’s on another volume than its Trash, and it’s never copied."));
        return failed(errnoText(error), isPermissionError(error));
    }
}

PutBackResult putBack(const Record &record, const FileIdentity &moved, const Location &original)
{
    const UniqueFd files = NoFollowPath::openFolder(record.trash.child(QByteArrayLiteral("files")));
    struct stat st;
    if (!files || ::fstatat(files.get(), record.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !sameFile(moved, FileIdentity::fromStat(st)))
        return {PutBackStatus::NotInTrash, {}};

    const UniqueFd parent = NoFollowPath::openFolder(original.parent(), NoFollowPath::Missing::Create);
    if (!parent) {
        const int error = errno;
        if (error == ELOOP || error == ENOTDIR || error == EEXIST)
            return {PutBackStatus::PlaceTaken, {}};
        return {PutBackStatus::Failed, errnoText(error)};
    }
    const QByteArray name = original.nativeFileName();
    if (renameNoReplace(files.get(), record.name.constData(), parent.get(), name.constData()) != 0) {
        const int error = errno;
        if (error == EEXIST || error == ENOTEMPTY)
            return {PutBackStatus::PlaceTaken, {}};
        return {PutBackStatus::Failed, errnoText(error)};
    }
    if (const UniqueFd info = NoFollowPath::openFolder(record.trash.child(QByteArrayLiteral("info"))))
        ::unlinkat(info.get(), (record.name + kInfoSuffix).constData(), 0);
    return {PutBackStatus::Restored, {}};
}

} // namespace PlatformTrash
