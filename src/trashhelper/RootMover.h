#pragma once

#include "trashcore/TrashFolder.h"
#include "trashcore/UniqueFd.h"
#include "trashhelper/Ledger.h"
#include "trashhelper/TrashHelperProtocol.h"

#include <string>

#include <sys/types.h>

// Moves items into one user's Trash and back out of it with the rights of the root user, trusting
// nothing on the way that the user could have changed: the Trash's files/ and info/ folders and every
// item's parent are opened without following a symbolic link anywhere on their paths but one of the
// system's own outside the user's home, the two Trash folders must belong to the user, and an item must still
// be the file (device, inode, type) it was when it was listed. Each move reserves its name with an
// info/NAME.trashinfo record created exclusively and owned by the user, then renames without replacing
// anything. It never copies, so an item is never split between two file systems. An item that is refused
// stays where it was.
//
// The user's processes can rename anything in the Trash at any moment, so an item is never checked
// where they can reach it: it is first renamed into a staging folder only root can write (in the Trash,
// so on its file system), checked there, and only then renamed on. What it moved is written in the
// ledger before the item leaves its place and completed once it is in files/; a put back brings back
// only what the ledger records, to exactly the place it records, and never makes a folder.
class RootMover
{
public:
    // Settles what a killed run left half done in this Trash before anything else happens.
    RootMover(const std::string &trashFolder, uid_t user, Ledger &ledger);
    ~RootMover();
    RootMover(const RootMover &) = delete;
    RootMover &operator=(const RootMover &) = delete;

    TrashHelperProtocol::Answer move(const TrashHelperProtocol::Item &item);
    // Brings the item the ledger records as files/NAME back to where it was.
    TrashHelperProtocol::Answer putBack(const std::string &trashName);

private:
    TrashHelperProtocol::Answer moveFrom(int parent, const std::string &name,
                                         const TrashHelperProtocol::Item &item);
    // Reserves a free name in the Trash for an item called `name`; empty with `reason` set when none.
    std::string reserveName(const std::string &name, const std::string &originalPath, std::string *reason);
    void unreserve(const std::string &trashName) const;
    // Moves the staged item back where it came from; when that fails it stays staged, recorded as
    // begun, for the next run.
    void giveBack(int parent, const std::string &name, const std::string &staged,
                  const std::string &manifest = {});
    // Moves the staged item back into files/, its folders the user's again, and answers `answer`.
    TrashHelperProtocol::Answer returnToTrash(const std::string &trashName,
                                              TrashHelperProtocol::Answer answer,
                                              const std::string &manifest = {});
    bool ensureStaging();
    void settle();
    void settle(const Ledger::Entry &entry);
    void removeIfEmpty(int folder, const std::string &name) const;

    // Why nothing can go into this Trash or come out of it; empty when its folders are sound.
    std::string refusal(TrashHelperProtocol::Direction direction) const;

    // The item's folder, reached as the user's programs reach it, and the item's name in it.
    UniqueFd openParent(const std::string &path, std::string *name) const;

    std::string m_trashPath;
    uid_t m_user;
    std::string m_home; // of the user: no link in it is ever followed
    Ledger &m_ledger;
    TrashCore::TrashFolder m_trash;
    UniqueFd m_staging; // made on first need
    std::string m_stagingName;
};
