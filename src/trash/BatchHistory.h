#pragma once

#include "platform/Location.h"
#include "trash/BatchJournal.h"

#include <QByteArray>
#include <QList>

#include <optional>

// Every batch a clean or an uninstall moved to the Trash, one journal each in
// $XDG_STATE_HOME/quelm-revav/batches/ (by default ~/.local/state), so that batches made at the same
// time by the app and the command line never overwrite each other, and Put Back outlives the process.
namespace BatchHistory {

Location folder();
QByteArray newID();

// One kept batch as the history shows it.
struct Kept
{
    Location file;
    BatchJournal::Contents contents;
    // How much of it is still in the Trash, where Put Back can find it.
    int inTrashCount = 0;
    qint64 inTrashBytes = 0;
    // A process is still writing it (a clean or a put back under way).
    bool held = false;
};

// The kept batches, newest first. Batches with nothing left in the Trash are forgotten on the way
// (their journal removed), unless a process still holds them.
QList<Kept> list();

// The newest batch with something in the Trash, or the batch `id` when one is given; nothing when
// there is none.
std::optional<Kept> find(const QByteArray &id = {});

// Whether the entry's item is still in the Trash as it was moved there.
bool isInTrash(const TrashBatch::Entry &entry);

} // namespace BatchHistory
