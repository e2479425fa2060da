#pragma once

#include "fs/CleanItem.h"
#include "platform/ProcessRunner.h"
#include "trash/TrashBatch.h"
#include "trash/TrashItem.h"
#include "trash/TrashOutcome.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>

// The clean of System Junk. Files go to the Trash as the user where the user may move them, the
// rest in one batch through the administrator helper (one password dialog); Flatpak runtimes and
// snap revisions are removed by their package manager. An item whose package manager holds its
// lock stays, and one that vanished meanwhile (the package manager cleaned it itself) is no failure.
namespace SystemClean {

struct Services
{
    ProcessRunner *runner = nullptr;
    std::function<Trash::Outcome(const QList<Trash::Item> &)> moveItems;

    // Real processes, and the Trash mover with the helper under pkexec.
    static Services platform();
};

struct Result
{
    QList<CleanItem> moved; // moved to the Trash or removed by the package manager
    QList<CleanItem> gone;  // no longer there when their turn came
    QStringList failures;
    // The kept batch, or empty when nothing of it is in the Trash.
    QByteArray batchID;
};

// Blocking: it waits for the package managers and the password dialog. Journals every step into the
// batch `header` names, so a clean that ends half way can still be put back.
Result run(const QList<CleanItem> &batch, const TrashBatch &header, const Services &services);

} // namespace SystemClean
