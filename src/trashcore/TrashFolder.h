#pragma once

#include "trashcore/FolderWalk.h"
#include "trashcore/ItemIdentity.h"
#include "trashcore/TrashRecord.h"
#include "trashcore/UniqueFd.h"

#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>

// One freedesktop.org Trash (a folder holding files/ and info/) and the moves into it and back out of
// it, for the user's programs and the administrator helper alike: plain C++, by file descriptors.
namespace TrashCore {

struct TrashLocation
{
    std::string folder;
    std::string topdir; // the folder its records' paths are relative to; empty for the home Trash
};

// A volume's Trash for `uid` under its top folder: $topdir/.Trash/$uid when $topdir/.Trash is a real
// sticky folder (not a link), else $topdir/.Trash-$uid. Made (0700) as needed; it must then be a real
// folder owned by `uid` with files/ and info/ in it. Nothing when neither can be had.
std::optional<TrashLocation> volumeTrash(const std::string &topdir, const std::string &home, uid_t uid);

// The Trash an item at `itemPath` on `itemDevice` goes to: `homeTrash` (made as needed) when it is on the
// same file system, else the Trash of the item's volume, whose top folder is the highest folder above
// the item on that file system.
std::optional<TrashLocation> chooseTrash(const std::string &itemPath, dev_t itemDevice,
                                         const std::string &homeTrash, const std::string &home, uid_t uid);

// The top folder of a volume Trash's folder ($topdir/.Trash/$uid or $topdir/.Trash-$uid).
std::string topdirOfVolumeTrash(const std::string &trashFolder);

class TrashFolder
{
public:
    enum class Problem
    {
        None,
        Linked,
        NotYours,
        CantOpen
    };

    // Opens files/ and info/ of `folder`, reached as openFolder reaches it (with `home` for its link
    // policy); both must be real folders owned by `owner`.
    TrashFolder(const std::string &folder, std::string topdir, const std::string &home, uid_t owner);

    Problem problem() const { return m_problem; }
    int error() const { return m_error; }         // errno, for CantOpen
    int folder() const { return m_folder.get(); } // the Trash folder itself, holding files/ and info/
    int files() const { return m_files.get(); }
    int info() const { return m_info.get(); }
    dev_t device() const { return m_device; }
    gid_t infoGroup() const { return m_infoGroup; }
    const std::string &topdir() const { return m_topdir; }

private:
    UniqueFd m_folder;
    UniqueFd m_files;
    UniqueFd m_info; // readable, so that it can be flushed to disk
    std::string m_topdir;
    dev_t m_device = 0;
    gid_t m_infoGroup = 0;
    Problem m_problem = Problem::None;
    int m_error = 0;
};

struct MoveOptions
{
    // Who the record belongs to, when the mover is not its owner (the administrator helper).
    std::optional<uid_t> recordOwner;
    gid_t recordGroup = 0;
    // Called once the record is safely on disk, just before the rename; false stops the move (the record
    // is removed) with errno as the caller left it.
    std::function<bool(const std::string &name, const std::string &deletionDate)> beforeRename;
    // Whether a name free in files/ and info/ is held all the same by the caller (an item of its own
    // kept elsewhere under it, on its way in or out).
    std::function<bool(const std::string &name)> nameHeld;
};

struct Reservation
{
    enum class Status
    {
        Reserved,
        NoFreeName,
        RecordFailed
    };
    Status status = Status::RecordFailed;
    int error = 0;    // errno for RecordFailed
    std::string name; // in files/, when reserved
    std::string deletionDate;
    int attempt = 0; // the one that gave the name: a later try goes on from the next
};

// Reserves the first free name made from `wantedName`, trying from `firstAttempt` on, by creating its
// info/NAME.trashinfo record giving `originalPath` (owned as `options` say): the record's content and
// its name in info/ are on disk when this answers Reserved.
Reservation reserveName(const TrashFolder &trash, const std::string &wantedName,
                        const std::string &originalPath, const MoveOptions &options = {},
                        int firstAttempt = 1);

// Gives a reserved name up again.
void removeRecord(const TrashFolder &trash, const std::string &name);

struct MoveOutcome
{
    enum class Status
    {
        Moved,
        NoFreeName,
        RecordFailed,
        Stopped,
        RenameFailed
    };
    Status status = Status::RenameFailed;
    int error = 0;            // errno for RecordFailed, Stopped and RenameFailed (EXDEV: another file system)
    std::string name;         // in files/, when moved
    std::string deletionDate; // as the record gives it, when moved
};

// Moves `fromName` in `fromFolder` into the Trash's files/ under the first free name made from
// `wantedName`, after its info/NAME.trashinfo record giving `originalPath`; the record is removed again
// when the item doesn't move. Never over anything and never a copy.
MoveOutcome moveToTrash(const TrashFolder &trash, int fromFolder, const std::string &fromName,
                        const std::string &wantedName, const std::string &originalPath,
                        const MoveOptions &options = {});

// The record of `name` in info/, read without following a link; nothing when missing or malformed.
std::optional<TrashRecord> readRecord(const TrashFolder &trash, const std::string &name);

// Whether `name` in files/ is still what was moved there: its record is the one written then (same
// original path and DeletionDate; an empty `deletionDate` was never kept and is not compared) and the
// item is the same one (device, inode, type, size, modification time).
bool isOurs(const TrashFolder &trash, const std::string &name, const std::string &originalPath,
            const std::string &deletionDate, const ItemIdentity &identity);

enum class PutBackStatus
{
    Restored,
    NotInTrash,
    PlaceTaken,
    Failed
};

struct PutBackOutcome
{
    PutBackStatus status = PutBackStatus::Failed;
    int error = 0; // errno for Failed
};

// Renames `name` in files/ to `toName` in `toFolder` without replacing anything, then removes its record.
PutBackOutcome restore(const TrashFolder &trash, const std::string &name, int toFolder,
                       const std::string &toName);

// isOurs, then the original's folder opened as openFolder does (`missing` folders made with `mode`), then
// restore. Nothing moves and the record stays when the item is not ours.
PutBackOutcome putBack(const TrashFolder &trash, const std::string &name, const std::string &originalPath,
                       const std::string &deletionDate, const ItemIdentity &identity, const std::string &home,
                       Missing missing, mode_t mode);

} // namespace TrashCore
