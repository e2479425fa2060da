/*
 * Reads a size-limited file into memory and writes a whole buffer to a descriptor; writing does
 * not flush, so reserveName calls fsync itself.
 */
#include "trashcore/SmallFile.h"

#include "trashcore/UniqueFd.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace TrashCore {

std::optional<std::string> readSmallFile(int folder, const char *path, std::size_t maxBytes, int flags)
{
    const UniqueFd fd(::openat(folder, path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | flags));
    struct stat st;
    // Checked on the open descriptor, so the answers hold for the file being read even if the path
    // is replaced meanwhile.
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || std::size_t(st.st_size) > maxBytes)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(std::size_t(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return bytes;
        // The file may grow after fstat.
        if (bytes.size() + std::size_t(n) > maxBytes)
            return std::nullopt;
        bytes.append(buffer, std::size_t(n));
    }
}

bool writeAll(int fd, const std::string &bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A write may take only part: if 60 of 100 bytes go, the next call starts at byte 60 with
        // 40 left.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure, since retrying could loop forever; earlier bytes stay written.
        if (n <= 0)
            return false;
        written += std::size_t(n);
    }
    return true;
}

} // namespace TrashCore
