#pragma once

#include "trashcore/UniqueFd.h"

#include <functional>
#include <string>

#include <sys/types.h>

namespace TrashCore {

enum class Missing
{
    Fail,
    Create
};

// Told of each folder a walk made, by the folder it was made in and its name, before the walk enters it.
using MadeFolder = std::function<void(int parent, const char *name)>;

// Reaches a folder from "/" one component at a time without following a symbolic link on the way, so
// that a folder swapped for a link since it was looked at is refused rather than walked through. The
// one exception is a link outside `home` that only the administrator could have made or changed (owned
// by root, in a folder owned by root that nobody else may write to, as /home -> /var/home on some
// systems): such a link is part of the system's layout, not something a user's process planted.
//
// Gives an O_PATH descriptor, usable as the folder of the *at calls; an invalid one with errno set on
// failure: ELOOP for a refused link, ENOTDIR for something that is not a folder, ENOENT for a missing
// folder (unless `missing` makes it, as mkdir -p would, with `mode`), EINVAL for a path that is not
// absolute or holds "..".
UniqueFd openFolder(const std::string &path, const std::string &home, Missing missing = Missing::Fail,
                    mode_t mode = 0700, const MadeFolder &made = {});

// Whether `path` is `folder` or lies inside it, comparing whole components.
bool isInside(const std::string &path, const std::string &folder);

// The folder part and the last component of an absolute path ("/a/b" gives "/a" and "b", "/a" gives
// "/" and "a"); an empty name for "/" or a path ending in "/".
std::string parentOf(const std::string &path);
std::string nameOf(const std::string &path);

} // namespace TrashCore
