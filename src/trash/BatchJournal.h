#pragma once

#include "platform/FileIdentity.h"
#include "platform/Location.h"
#include "platform/Trash.h"
#include "trash/TrashBatch.h"
#include "trashcore/UniqueFd.h"

#include <QDateTime>
#include <QList>

#include <memory>
#include <optional>

// One batch's journal: a header, then one record per step, appended as the steps happen, so that a
// process killed at any moment leaves a journal that tells what reached the Trash. Each record is
// framed by its length and a checksum; a torn tail (the write a kill cut short) ends the reading
// without spoiling what came before it.
//
// Records: an intent before each move (what is about to go), its outcome after it (where it went),
// and a settled mark for an entry that has nothing more to put back (it came back, it left the
// Trash, or its move failed).
//
// Durability: every record is one write() on an O_APPEND descriptor, which a SIGKILL can't undo
// once it has returned. The file and its folder entry are fsynced when the journal is made, and the
// whole journal when a clean or a put back finishes; in between, a power cut may lose the journal's
// tail. The Trash records themselves are durable before each item is renamed, so an item whose
// intent was lost that way is still in the Trash with its record, where the file manager can put it
// back; the journal only costs one fsync per batch rather than one per item.
//
// The writer holds an exclusive lock (flock) on the journal for as long as it writes to it; a kill
// drops the lock, so a journal nobody holds is one whose writer has ended.
class BatchJournal
{
public:
    // Everything a journal says, read back.
    struct Contents
    {
        QDateTime created;
        // The entries that may still be put back, in the order they were moved. Intents without an
        // outcome are looked for in the Trash (see recover()); those not found are left out.
        TrashBatch batch;
        // Each entry's index in the journal, parallel to batch.entries.
        QList<quint32> indices;
        // Everything the batch moved, put back or not.
        int movedCount = 0;
        qint64 movedBytes = 0;
    };

    BatchJournal(BatchJournal &&) = default;
    BatchJournal &operator=(BatchJournal &&) = default;

    // A new journal in `folder` (made 0700 when missing), 0600, named after its creation time so
    // the journals of a folder sort from oldest to newest; nothing when it can't be made.
    static std::optional<BatchJournal> create(const Location &folder, const TrashBatch &batch);
    // An existing journal to append put-back marks to; nothing when another process holds it or it
    // is not a regular file.
    static std::optional<BatchJournal> resume(const Location &file);
    // Nothing when the file is not a journal this program wrote. `recoverPending` looks for the items
    // of intents without an outcome in the Trash; a journal still being written must not.
    static std::optional<Contents> read(const Location &file, bool recoverPending = true);
    // Whether a process holds the journal for writing now.
    static bool isHeld(const Location &file);

    const Location &file() const { return m_file; }
    // Each is one record; false when it could not be written (the disk is full, ...).
    bool intent(quint32 index, const TrashBatch::Entry &entry, const std::optional<FileIdentity> &listed);
    bool outcome(quint32 index, bool administrator, const PlatformTrash::Record &record,
                 const FileIdentity &identity);
    bool settled(quint32 index);
    // Makes everything written so far durable.
    void sync();

    // The item an intent without an outcome names, when it is in the home Trash: the record whose
    // Path is `original`, next to an item that is `listed`. Looked for under the names a move gives
    // ("name", "name 2", "clip 2.mov", ...) while records exist under them.
    static std::optional<PlatformTrash::Record> recover(const Location &original, const FileIdentity &listed);

private:
    BatchJournal(UniqueFd fd, Location file);
    bool append(const QByteArray &payload);

    UniqueFd m_fd;
    Location m_file;
};
