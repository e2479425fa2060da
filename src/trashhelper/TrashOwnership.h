#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

// A folder moved into a user's Trash by root stays root's, so the user can't empty it: removing an
// entry needs write and search rights on the folder that holds it. These hand the folders of such a
// tree to the user and take them back exactly. Only folders change hands: a file may be hard-linked
// elsewhere (a new owner would show there too) and a change of owner would clear its set-id bits, so
// files, links and devices are never touched, and nobody gains a right over them.
namespace TrashOwnership {

// Gives every folder of the tree at `item` (a descriptor of the moved item, O_PATH or O_RDONLY, its
// final link not followed) to `user`:`group` with read, write and search rights for the owner. The
// tree is walked by descriptor only, never through a link or into another file system. Returns the
// manifest takeBack needs (printable ASCII, no newline, so it can be stored in any line-based record),
// an empty one for an item that is not a folder (nothing changes), or nothing when the tree could not
// be handed over; then everything already handed over has been taken back.
std::optional<std::string> handOver(int item, uid_t user, gid_t group);

// Gives every folder recorded in `manifest` back its recorded owner and mode, top down, each before
// its listing is compared with the manifest, so that from then on the user can't change it even
// through a descriptor opened earlier. Nothing when the tree is exactly as it was handed over and is
// restored; else the sentence for the user: the caller hands it over again and leaves it in the Trash.
std::optional<std::string> takeBack(int item, const std::string &manifest);

} // namespace TrashOwnership
