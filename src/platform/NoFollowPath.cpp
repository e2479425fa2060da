/*
 * Opens a folder by walking down from "/", each component opened relative to the descriptor of the
 * folder before it, so renaming a folder already passed can't redirect the walk. openFolder()
 * refuses links and then asks isSystemLink() whether the refused one may be followed after all.
 */
#include "NoFollowPath.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// O_PATH needs no read permission on the folder itself.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

bool isSystemLink(int folderFd, const char *name, const Location &link, const Location &home)
{
    // Whatever lies in the home folder is the user's, even when the user is root.
    if (link.isInside(home))
        return false;
    struct stat folder;
    struct stat st;
    if (::fstat(folderFd, &folder) != 0 || ::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    // A folder like /tmp, mode 1777, fails the write test despite its sticky bit, so links in it
    // are not followed.
    return S_ISLNK(st.st_mode) && st.st_uid == 0 && folder.st_uid == 0 &&
           (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

namespace NoFollowPath {

UniqueFd openFolder(const Location &folder, Missing missing)
{
    if (!folder.native().startsWith('/')) {
        errno = EINVAL;
        return {};
    }
    const QByteArray &path = folder.native();
    UniqueFd current(::open("/", kFolderFlags));
    for (qsizetype start = 1; start < path.size() && current;) {
        qsizetype end = path.indexOf('/', start);
        if (end < 0)
            end = path.size();
        const QByteArray component = path.mid(start, end - start);
        start = end + 1;
        if (component.isEmpty() || component == ".")
            continue;
        int next = ::openat(current.get(), component.constData(), kFolderFlags | O_NOFOLLOW);
        if (next < 0 && errno == ENOENT && missing == Missing::Create) {
            // EEXIST means someone else created the name since the failed open. The retry keeps
            // O_NOFOLLOW, so a link that appeared there is still refused.
            if (::mkdirat(current.get(), component.constData(), 0777) != 0 && errno != EEXIST)
                return {};
            next = ::openat(current.get(), component.constData(), kFolderFlags | O_NOFOLLOW);
        }
        if (next < 0 && (errno == ELOOP || errno == ENOTDIR)) {
            // The stat calls in isSystemLink() can overwrite errno, so the reason for the refusal
            // is kept for the caller.
            const int linkError = errno;
            if (isSystemLink(current.get(), component.constData(), Location::fromNative(path.left(end)),
                             Location::fromNative(QFile::encodeName(QDir::homePath()))))
                next = ::openat(current.get(), component.constData(), kFolderFlags);
            else
                errno = linkError;
        }
        // A failed open leaves current invalid, which ends the loop and is what the caller gets.
        current = UniqueFd(next);
    }
    return current;
}

} // namespace NoFollowPath
