#pragma once

#include "trash/AdministratorHelper.h"
#include "trash/TrashBatch.h"

#include <QByteArray>

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

// The outcome of putting back one batch. Every member has an initializer, so a brace list may end early.
struct PutBackResult
{
    int restoredCount = 0;
    qint64 restoredBytes = 0;
    QStringList failures{}; // "name: reason", in the batch's order
    QList<Location> restored{};
    // The apps Flatpak removed, by name: nothing of theirs was in the Trash, so nothing failed, but
    // only installing them again from their source brings them back.
    QStringList reinstall{};

    friend bool operator==(const PutBackResult &, const PutBackResult &) = default;
};

// Brings the items of a batch back to where they were. Blocking (it renames and creates folders), so
// callers run it off the main thread. Nothing is ever overwritten or copied.
namespace PutBack {

// Told the index (in batch.entries) of each entry that has nothing more to put back, as soon as it
// is known: it came back, or it can't ever come back.
using Settled = std::function<void(qsizetype index)>;

// Puts back every entry; `remaining` gets the entries that didn't come back but still might (their
// place was taken, the password dialog was dismissed, ...), in the batch's order. The entries moved
// with administrator rights go back together through `runHelper`, after the others.
PutBackResult run(const TrashBatch &batch, QList<TrashBatch::Entry> *remaining = nullptr,
                  const AdministratorHelper::Run &runHelper = AdministratorHelper::runWithPkexec,
                  const Settled &settled = {});

// Puts back a batch of the history: the one whose id is `id`, or without one the newest with
// something still in the Trash. Each entry that settles is marked in its journal at once, so a put
// back that is killed resumes where it stopped; the journal goes once nothing is left to put back.
// Nothing when there is no such batch, it holds nothing or another process is working on it.
std::optional<PutBackResult>
runKept(const QByteArray &id = {},
        const AdministratorHelper::Run &runHelper = AdministratorHelper::runWithPkexec);

} // namespace PutBack
