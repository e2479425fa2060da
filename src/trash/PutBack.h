#pragma once

#include "trash/AdministratorHelper.h"
#include "trash/TrashBatch.h"

#include <QList>
#include <QStringList>

#include <optional>

// The outcome of putting back one batch.
struct PutBackResult
{
    int restoredCount = 0;
    qint64 restoredBytes = 0;
    QStringList failures; // "name: reason", in the batch's order
    QList<Location> restored;

    friend bool operator==(const PutBackResult &, const PutBackResult &) = default;
};

// Brings the items of a batch back to where they were. Blocking (it renames and creates folders), so
// callers run it off the main thread. Nothing is ever overwritten or copied.
namespace PutBack {

// Puts back every entry; `remaining` gets the entries that didn't come back but still might (their
// place was taken, the password dialog was dismissed, ...), in the batch's order. The entries moved
// with administrator rights go back together through `runHelper`, after the others.
PutBackResult run(const TrashBatch &batch, QList<TrashBatch::Entry> *remaining = nullptr,
                  const AdministratorHelper::Run &runHelper = AdministratorHelper::runWithPkexec);

// Puts back the kept batch (only when its id is `id`, if one is given) and keeps what may still come
// back for another try; nothing when there is no such batch or it holds nothing.
std::optional<PutBackResult> runLastBatch(const QByteArray &id = {});

} // namespace PutBack
