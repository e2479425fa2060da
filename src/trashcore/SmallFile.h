#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <fcntl.h>

namespace TrashCore {

// The whole content of a small regular file, or nothing when it can't be read, is not a regular file or
// holds more than `maxBytes`. Every file a user's process could have planted is read through this: the
// open never blocks (a FIFO under a known name must not hang the reader) and never follows a final link
// when `flags` asks for O_NOFOLLOW.
std::optional<std::string> readSmallFile(int folder, const char *path, std::size_t maxBytes, int flags = 0);
inline std::optional<std::string> readSmallFile(const char *path, std::size_t maxBytes, int flags = 0)
{
    return readSmallFile(AT_FDCWD, path, maxBytes, flags);
}

// Writes every byte, going on after a signal; false on the first error.
bool writeAll(int fd, const std::string &bytes);

} // namespace TrashCore
