#include "trashcore/FolderWalk.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace TrashCore {

namespace {

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// A link the administrator's system layout holds rather than anything a user could have placed.
bool isSystemLink(int folder, const char *name, const std::string &linkPath, const std::string &home)
{
    // Whatever lies in the home folder is the user's, even when the user is root.
    if (!home.empty() && isInside(linkPath, home))
        return false;
    struct stat above;
    struct stat st;
    if (::fstat(folder, &above) != 0 || ::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    return S_ISLNK(st.st_mode) && st.st_uid == 0 && above.st_uid == 0 &&
           (above.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// O_PATH with O_NOFOLLOW opens a link itself, which O_DIRECTORY then answers with ENOTDIR: tell the two
// apart so that callers can say which it was.
int openChild(int folder, const char *name)
{
    const int fd = ::openat(folder, name, kFolderFlags | O_NOFOLLOW);
    if (fd < 0 && errno == ENOTDIR) {
        struct stat st;
        errno =
            ::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR;
    }
    return fd;
}

} // namespace

bool isInside(const std::string &path, const std::string &folder)
{
    if (folder.empty() || path.compare(0, folder.size(), folder) != 0)
        return false;
    return path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/';
}

std::string parentOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string nameOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

UniqueFd openFolder(const std::string &path, const std::string &home, Missing missing, mode_t mode,
                    const MadeFolder &made)
{
    if (path.empty() || path.front() != '/') {
        errno = EINVAL;
        return {};
    }
    UniqueFd current(::open("/", kFolderFlags));
    for (std::size_t start = 1; start < path.size() && current;) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string component = path.substr(start, end - start);
        start = end + 1;
        if (component.empty() || component == ".")
            continue;
        // ".." would leave the folder whose links were judged.
        if (component == "..") {
            errno = EINVAL;
            return {};
        }
        const char *name = component.c_str();
        int next = openChild(current.get(), name);
        if (next < 0 && errno == ENOENT && missing == Missing::Create) {
            const bool isNew = ::mkdirat(current.get(), name, mode) == 0;
            if (!isNew && errno != EEXIST)
                return {};
            if (isNew && made)
                made(current.get(), name);
            next = openChild(current.get(), name);
        }
        if (next < 0 && errno == ELOOP) {
            if (isSystemLink(current.get(), name, path.substr(0, end), home))
                next = ::openat(current.get(), name, kFolderFlags);
            else
                errno = ELOOP;
        }
        current.reset(next);
    }
    return current;
}

} // namespace TrashCore
