#pragma once

#include "platform/FileIdentity.h"
#include "platform/Location.h"

#include <optional>

namespace Trash {

// One item to move, with the file it was when it was listed where that is known. A move with
// administrator rights refuses an item that is no longer that file; without a listed identity the
// item's identity is taken when the move as the user fails.
struct Item
{
    Location location;
    std::optional<FileIdentity> listed;
};

} // namespace Trash
