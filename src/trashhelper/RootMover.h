#pragma once

#include "trashhelper/TrashHelperProtocol.h"

#include <string>

#include <sys/types.h>

// Moves items into one user's Trash and back out of it with the rights of the root user, trusting
// nothing on the way that the user could have changed: the Trash's files/ and info/ folders and every
// item's parent are opened without following a symbolic link anywhere on their paths, the two Trash
// folders must belong to the user, and an item must still be the file (device, inode, type) it was
// when it was listed. Each move reserves its name with an info/NAME.trashinfo record created
// exclusively and owned by the user, then renames without replacing anything; putting back renames
// without replacing anything, then removes the record. It never copies, so an item is never split
// between two file systems. An item that is refused stays where it was.
class RootMover
{
public:
    RootMover(const std::string &trashFolder, uid_t user);
    ~RootMover();
    RootMover(const RootMover &) = delete;
    RootMover &operator=(const RootMover &) = delete;

    TrashHelperProtocol::Answer move(const TrashHelperProtocol::Item &item) const;
    // Brings item.trashName in files/ back to item.path, making the folders missing on the way.
    TrashHelperProtocol::Answer putBack(const TrashHelperProtocol::Item &item) const;

private:
    TrashHelperProtocol::Answer moveFrom(int parent, const std::string &name,
                                         const TrashHelperProtocol::Item &item) const;
    bool writeRecord(int record, const std::string &originalPath) const;

    // Why nothing can go into this Trash or come out of it; empty when its folders are sound.
    std::string refusal(TrashHelperProtocol::Direction direction) const;

    enum class Problem { None, OddPath, Linked, NotYours, CantOpen };

    uid_t m_user;
    int m_files = -1;
    int m_info = -1;
    dev_t m_device = 0;
    gid_t m_group = 0;
    Problem m_problem = Problem::None;
    int m_error = 0; // for CantOpen
};
