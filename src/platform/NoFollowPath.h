#pragma once

#include "platform/Location.h"
#include "trashcore/UniqueFd.h"

// Reaching a folder from "/" one component at a time without following a symbolic link on the way,
// so that a folder swapped for a link since it was looked at is refused rather than walked through.
// The one exception is a link outside the home folder that only the administrator could have made or
// changed (owned by root, in a folder only root may write to, as /home -> /var/home on some systems):
// such a link is part of the system's layout, not of anything a scan saw change.
namespace NoFollowPath {

enum class Missing { Fail, Create };

// An O_PATH descriptor of the folder, usable as the dirfd of the *at calls; an invalid one with errno
// set on failure: ELOOP or ENOTDIR when a component is a link or not a folder, ENOENT when one is
// missing (unless `missing` creates it, as mkdir -p would).
UniqueFd openFolder(const Location &folder, Missing missing = Missing::Fail);

} // namespace NoFollowPath
