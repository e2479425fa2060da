#include "CleanerStore.h"

#include "platform/BackgroundThread.h"
#include "platform/Trash.h"
#include "trash/PutBack.h"
#include "trash/RunningApps.h"
#include "trash/TrashBatch.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QPointer>

#include <functional>

namespace {

using namespace std::chrono_literals;

constexpr auto kQuitTimeout = 10s;

struct BatchMove
{
    QList<CleanItem> moved;
    QStringList failures;
    // Where the moved items went, kept for putting them back; empty when nothing moved.
    TrashBatch batch;
};

// For each duplicate set with copies in the batch, the copy that stays behind.
using Keepers = QHash<QString, CleanItem>;

// Runs off the main thread and touches no store state. Each item is checked against what it was when
// listed just before it moves; no copy of a duplicate set moves unless the copy that stays is still
// what it was.
BatchMove moveToTrash(const QList<CleanItem> &batch, const Keepers &keepers)
{
    BatchMove result;
    QHash<QString, bool> keeperUnchanged;
    for (const CleanItem &item : batch) {
        if (const auto keeper = keepers.constFind(item.groupID); keeper != keepers.cend()) {
            auto unchanged = keeperUnchanged.find(item.groupID);
            if (unchanged == keeperUnchanged.end())
                unchanged = keeperUnchanged.insert(
                    item.groupID, keeper->identity && PlatformTrash::isUnchanged(keeper->id, *keeper->identity));
            if (!*unchanged) {
                result.failures.append(item.name + QStringLiteral(": its other copy changed since the scan."));
                continue;
            }
        }
        const PlatformTrash::MoveResult move = PlatformTrash::moveToTrash(item.id, item.identity);
        if (!move.moved) {
            result.failures.append(item.name + QStringLiteral(": ") + move.errorDescription);
            continue;
        }
        result.moved.append(item);
        if (move.record && move.identity)
            result.batch.entries.append({TrashBatch::Entry::Kind::Trashed, item.id, item.name, item.size,
                                         *move.record, *move.identity});
    }
    return result;
}

// Duplicates: a set is never emptied. When every listed copy of a set is selected, its kept copy (the
// first, as the scanner orders them) leaves the batch with a note; the copy that stays behind is
// returned for each set so it can be checked before any of its copies moves.
Keepers keepOneCopy(const QList<CleanItem> &listed, QList<CleanItem> &batch, QStringList &notes)
{
    QHash<QString, QList<CleanItem>> sets;
    for (const CleanItem &item : listed)
        sets[item.groupID].append(item);
    QSet<Location> chosen;
    for (const CleanItem &item : std::as_const(batch))
        chosen.insert(item.id);

    Keepers keepers;
    for (const CleanItem &item : QList<CleanItem>(batch)) {
        if (keepers.contains(item.groupID))
            continue;
        const QList<CleanItem> set = sets.value(item.groupID);
        const auto notChosen = std::find_if(set.cbegin(), set.cend(),
                                            [&](const CleanItem &copy) { return !chosen.contains(copy.id); });
        if (notChosen != set.cend()) {
            keepers.insert(item.groupID, chosen.contains(set.first().id) ? *notChosen : set.first());
            continue;
        }
        const CleanItem &kept = set.first();
        batch.removeIf([&](const CleanItem &copy) { return copy.id == kept.id; });
        notes.append(kept.name + QStringLiteral(": kept, it’s the last copy."));
        keepers.insert(item.groupID, kept);
    }
    return keepers;
}

QList<Location> locations(const QList<CleanItem> &items)
{
    QList<Location> ids;
    ids.reserve(items.size());
    for (const CleanItem &item : items)
        ids.append(item.id);
    return ids;
}

QString didNotQuitMessage(const RunningApplication &application)
{
    const QString name = application.localizedName.value_or(QString());
    return (name.isEmpty() ? QStringLiteral("An app") : name) +
           QStringLiteral(" didn’t quit, so its files were left alone.");
}

using FinishClean = std::function<void(const QList<CleanItem> &moved, const QStringList &failures,
                                       const QByteArray &batchID)>;

// Quits, leaves the files of apps that stay open alone and moves the rest on a thread of its own.
// A plain function rather than a lambda, with every awaited value named first: built with GCC 12, a
// coroutine lambda that awaited temporaries destroyed its list parameter twice.
QCoro::Task<> runClean(QList<CleanItem> batch, QList<RunningApplication> quitting, Keepers keepers,
                       QStringList notes, TrashBatch trashBatch, FinishClean finish)
{
    QCoro::Task<QList<RunningApplication>> quitTask = RunningApps::quit(quitting, kQuitTimeout);
    const QList<RunningApplication> stillRunning = co_await quitTask;

    QStringList failures;
    if (!stillRunning.isEmpty()) {
        QSet<Location> held;
        for (const AppUsage &usage : RunningApps::appsUsing(locations(batch), stillRunning))
            for (const Location &location : usage.locations)
                held.insert(location);
        batch.removeIf([&held](const CleanItem &item) { return held.contains(item.id); });
        for (const RunningApplication &application : stillRunning)
            failures.append(didNotQuitMessage(application));
    }

    QFuture<BatchMove> moving = runOnOwnThread([batch, keepers, trashBatch]() {
        BatchMove moves = moveToTrash(batch, keepers);
        if (!moves.batch.entries.isEmpty()) {
            moves.batch.origin = trashBatch.origin;
            moves.batch.subject = trashBatch.subject;
            moves.batch.id = trashBatch.id;
            // A batch that can't be kept can't be put back; the move itself stands.
            if (!LastBatch::write(moves.batch))
                moves.batch = {};
        }
        return moves;
    });
    const BatchMove moves = co_await moving;
    finish(moves.moved, failures + notes + moves.failures, moves.batch.id);
}

} // namespace

QList<RunningApplication> CleanerStore::appsUsingSelection(Category category) const
{
    QList<RunningApplication> applications;
    for (const AppUsage &usage : RunningApps::appsUsing(locations(selectedItems(category))))
        applications.append(usage.application);
    return applications;
}

void CleanerStore::clean(Category category, const QList<RunningApplication> &quitting)
{
    QList<CleanItem> batch = selectedItems(category);
    if (batch.isEmpty())
        return;
    QStringList notes;
    Keepers keepers;
    if (category == Category::Duplicates)
        keepers = keepOneCopy(m_items.value(category), batch, notes);
    const TrashBatch trashBatch{TrashBatch::Origin::Clean, Categories::rawValue(category), LastBatch::newID(), {}};
    m_phases.insert(category, Phase::Cleaning);
    m_lastResult.reset();
    Q_EMIT phasesChanged();
    Q_EMIT lastResultChanged();
    Q_EMIT changed();

    // The store outlives every clean in the app; the QPointer keeps a clean that outlives it from
    // writing to freed memory.
    QPointer<CleanerStore> store(this);
    runClean(std::move(batch), quitting, std::move(keepers), std::move(notes), trashBatch,
             [store, category](const QList<CleanItem> &movedItems, const QStringList &failures,
                               const QByteArray &batchID) {
                 if (!store)
                     return;
                 store->m_batchID = batchID;
                 store->m_lastPutBack.reset();
                 QSet<Location> moved;
                 qint64 movedBytes = 0;
                 for (const CleanItem &item : movedItems) {
                     moved.insert(item.id);
                     movedBytes += item.size;
                 }
                 if (const auto it = store->m_items.find(category); it != store->m_items.end())
                     it->removeIf([&moved](const CleanItem &item) { return moved.contains(item.id); });
                 for (const Location &location : std::as_const(moved))
                     store->m_selection.remove(location);
                 store->m_tallies.clear();
                 store->m_lastResult = CleanResult{category, int(movedItems.size()), movedBytes, failures};
                 store->m_phases.insert(category, Phase::Done);
                 store->m_disk = DiskInfo::current();
                 if (store->m_trashSize)
                     *store->m_trashSize += movedBytes;

                 Q_EMIT store->itemsChanged(category);
                 Q_EMIT store->selectionChanged();
                 Q_EMIT store->lastResultChanged();
                 Q_EMIT store->putBackChanged();
                 Q_EMIT store->phasesChanged();
                 Q_EMIT store->diskChanged();
                 if (store->m_trashSize)
                     Q_EMIT store->trashSizeChanged();
                 Q_EMIT store->changed();
             });
}

void CleanerStore::putBack()
{
    if (m_batchID.isEmpty() || m_isPuttingBack)
        return;
    m_isPuttingBack = true;
    m_lastPutBack.reset();
    Q_EMIT putBackChanged();
    Q_EMIT changed();

    const QByteArray id = m_batchID;
    QPointer<CleanerStore> store(this);
    QFuture<PutBackOutcome> putting = runOnOwnThread([id]() {
        const std::optional<TrashBatch> batch = LastBatch::read();
        const std::optional<PutBackResult> result = PutBack::runLastBatch(id);
        const std::optional<TrashBatch> left = LastBatch::read();
        return PutBackOutcome{result.value_or(PutBackResult{}),
                              batch ? Categories::fromRawValue(batch->subject) : std::nullopt,
                              left && left->id == id};
    });
    putting.then(this, [store](const PutBackOutcome &outcome) {
        if (store)
            store->finishPutBack(outcome);
    });
}

void CleanerStore::finishPutBack(const PutBackOutcome &outcome)
{
    m_isPuttingBack = false;
    m_lastPutBack = outcome.result;
    if (!outcome.batchLeft)
        m_batchID.clear();
    m_disk = DiskInfo::current();
    if (m_trashSize)
        *m_trashSize = std::max<qint64>(0, *m_trashSize - outcome.result.restoredBytes);
    Q_EMIT putBackChanged();
    Q_EMIT diskChanged();
    if (m_trashSize)
        Q_EMIT trashSizeChanged();
    Q_EMIT changed();
    if (outcome.category && outcome.result.restoredCount > 0)
        scan(*outcome.category);
}
