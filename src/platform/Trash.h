#pragma once

#include "platform/FileIdentity.h"
#include "platform/Location.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// The user's Trash as the desktop keeps it: the freedesktop.org home trash on Linux
// ($XDG_DATA_HOME/Trash, with the moved items in files/ and their records in info/), and for an item
// on another file system that volume's own trash ($topdir/.Trash/$uid or $topdir/.Trash-$uid).
namespace PlatformTrash {

Location homeTrash();
Location filesDirectory();
QUrl browseUrl();

// Where one moved item went: its Trash folder (the one holding files/ and info/) and its name in
// files/; the record is info/NAME.trashinfo.
struct Record
{
    Location trash;
    QByteArray name;
    // The DeletionDate written in the record: with the path, what tells our record from one another
    // program wrote later under the same name.
    QByteArray deletionDate;

    Location file() const;
    Location info() const;
    friend bool operator==(const Record &, const Record &) = default;
};

struct MoveResult
{
    bool moved = false;
    bool permissionDenied = false;
    QString errorDescription; // a sentence for the user when not moved
    std::optional<Record> record;
    // The item as it was moved (its device and inode stay with it in the Trash).
    std::optional<FileIdentity> identity;
};

// The reason given for an item that is no longer what was listed.
QString changedReason();

// The guard alone: whether the item, reached as moveToTrash reaches it, still matches `listed`.
bool isUnchanged(const Location &location, const FileIdentity &listed);

// Moves one item to the Trash as the freedesktop.org Trash specification says: the record is
// reserved in info/ first, then the item is renamed into files/ under the same name, never copied
// and never over anything. The item is reached from "/" without following links on the way; when
// `listed` is given, the item must still match it (same device, inode and type, and for a regular
// file the same size and modification time), else it fails with changedReason().
MoveResult moveToTrash(const Location &location, const std::optional<FileIdentity> &listed = std::nullopt);

enum class PutBackStatus
{
    Restored,
    NotInTrash,
    PlaceTaken,
    Failed
};

struct PutBackItemResult
{
    PutBackStatus status = PutBackStatus::Failed;
    QString errorDescription; // for Failed
};

// Renames the item of `record` back to `original`, creating missing parent folders, and removes its
// record. It must still be the item that was moved (`moved`: same device, inode and type), and
// nothing may be at `original`.
PutBackItemResult putBack(const Record &record, const FileIdentity &moved, const Location &original);

} // namespace PlatformTrash
