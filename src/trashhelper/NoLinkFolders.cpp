#include "trashhelper/NoLinkFolders.h"

#include "trashcore/UniqueFd.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

namespace NoLinkFolders {

std::optional<std::vector<std::string>> components(const std::string &path)
{
    if (path.empty() || path.front() != '/')
        return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "." || part == "..")
            return std::nullopt;
        if (!part.empty())
            parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

int openChild(int parent, const char *name)
{
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // O_DIRECTORY answers ENOTDIR for a link before O_NOFOLLOW is asked.
    if (fd < 0 && errno == ENOTDIR) {
        struct stat st;
        if (::fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            errno = ELOOP;
        else
            errno = ENOTDIR;
    }
    return fd;
}

int open(const std::vector<std::string> &parts, std::size_t count)
{
    UniqueFd folder(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (std::size_t i = 0; i < count && folder; ++i) {
        const int next = openChild(folder.get(), parts[i].c_str());
        if (next < 0)
            return -1;
        folder.reset(next);
    }
    return folder.release();
}

} // namespace NoLinkFolders
