#include "CleanerStore.h"

#include "core/SystemClean.h"
#include "platform/BackgroundThread.h"
#include "platform/Trash.h"
#include "trash/BatchHistory.h"
#include "trash/BatchJournal.h"
#include "trash/PutBack.h"
#include "trash/RunningApps.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <utility>

namespace {

using namespace std::chrono_literals;

constexpr auto kQuitTimeout = 10s;

} // namespace

struct CleanerStore::BatchMove
{
    QList<CleanItem> moved;
    // Items that were no longer there to move; they leave the list without counting as moved.
    QList<CleanItem> gone;
    QStringList failures;
    // The id of the batch kept for putting the moved items back; empty when nothing moved or the
    // batch couldn't be kept.
    QByteArray batchID;
};

namespace {

using BatchMove = CleanerStore::BatchMove;

// For each duplicate set with copies in the batch, the copy that stays behind.
using Keepers = QHash<QString, CleanItem>;

// Runs off the main thread and touches no store state. Each item is checked against what it was when
// listed just before it moves; no copy of a duplicate set moves unless the copy that stays is still
// what it was. Every move is journaled as it happens, so a clean killed half way can still be put back.
BatchMove moveToTrash(const QList<CleanItem> &batch, const Keepers &keepers, const TrashBatch &header)
{
    BatchMove result;
    // A batch that can't be kept can't be put back; the moves themselves stand.
    std::optional<BatchJournal> journal = BatchJournal::create(BatchHistory::folder(), header);
    bool journaled = false;
    QHash<QString, bool> keeperUnchanged;
    quint32 index = 0;
    for (const CleanItem &item : batch) {
        if (const auto keeper = keepers.constFind(item.groupID); keeper != keepers.cend()) {
            auto unchanged = keeperUnchanged.find(item.groupID);
            if (unchanged == keeperUnchanged.end())
                unchanged = keeperUnchanged.insert(
                    item.groupID,
                    keeper->identity && PlatformTrash::isUnchanged(keeper->id, *keeper->identity));
            if (!*unchanged) {
                result.failures.append(
                    item.name + QStringLiteral(": ") +
                    QCoreApplication::translate("CleanerStore", "its other copy changed since the scan."));
                continue;
            }
        }
        // The identity journaled is the one the move checks, so the item can be found in the Trash
        // by it if the process ends before the outcome is written.
        const std::optional<FileIdentity> listed = item.identity ? item.identity : FileIdentity::of(item.id);
        if (journal)
            journal->intent(index, {TrashBatch::Entry::Kind::Trashed, item.id, item.name, item.size, {}, {}},
                            listed);
        const PlatformTrash::MoveResult move = PlatformTrash::moveToTrash(item.id, listed);
        if (!move.moved) {
            if (journal)
                journal->settled(index);
            ++index;
            result.failures.append(item.name + QStringLiteral(": ") + move.errorDescription);
            continue;
        }
        result.moved.append(item);
        if (journal && move.record && move.identity)
            journaled = journal->outcome(index, false, *move.record, *move.identity) || journaled;
        ++index;
    }
    if (journal) {
        journal->sync();
        if (journaled)
            result.batchID = header.id;
        else
            ::unlink(journal->file().c_str());
    }
    return result;
}

// Duplicates: a set is never emptied. A set with a copy in a reference folder keeps that copy. When
// every listed copy of another set is selected, its kept copy (the first, as the scanner orders them)
// leaves the batch with a note; the copy that stays behind is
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
        if (item.referenceCopy) {
            // The copy in the reference folder stays whatever is chosen here.
            CleanItem reference;
            reference.id = item.referenceCopy->location;
            reference.name = reference.id.fileName();
            reference.identity = item.referenceCopy->identity;
            keepers.insert(item.groupID, reference);
            continue;
        }
        const QList<CleanItem> set = sets.value(item.groupID);
        const auto notChosen = std::find_if(set.cbegin(), set.cend(),
                                            [&](const CleanItem &copy) { return !chosen.contains(copy.id); });
        if (notChosen != set.cend()) {
            keepers.insert(item.groupID, chosen.contains(set.first().id) ? *notChosen : set.first());
            continue;
        }
        const CleanItem &kept = set.first();
        batch.removeIf([&](const CleanItem &copy) { return copy.id == kept.id; });
        notes.append(kept.name + QStringLiteral(": ") +
                     QCoreApplication::translate("CleanerStore", "kept, it’s the last copy."));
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
    return name.isEmpty()
               ? QCoreApplication::translate("CleanerStore",
                                             "An app didn’t quit, so its files were left alone.")
               : QCoreApplication::translate("CleanerStore", "%1 didn’t quit, so its files were left alone.")
                     .arg(name);
}

using FinishClean = std::function<void(const BatchMove &moves, const QStringList &failures)>;
using MoveBatch = std::function<BatchMove(const QList<CleanItem> &batch)>;

// Quits, leaves the files of apps that stay open alone and moves the rest on a thread of its own.
// A plain function rather than a lambda, with every awaited value named first: built with GCC 12, a
// coroutine lambda that awaited temporaries destroyed its list parameter twice.
QCoro::Task<> runClean(QList<CleanItem> batch, QList<RunningApplication> quitting, QStringList notes,
                       MoveBatch move, FinishClean finish)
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

    QFuture<BatchMove> moving = runOnOwnThread([batch, move]() { return move(batch); });
    const BatchMove moves = co_await moving;
    finish(moves, failures + notes + moves.failures);
}

} // namespace

QList<RunningApplication> CleanerStore::appsUsing(const QList<CleanItem> &items)
{
    QList<RunningApplication> applications;
    for (const AppUsage &usage : RunningApps::appsUsing(locations(items)))
        applications.append(usage.application);
    return applications;
}

QList<RunningApplication> CleanerStore::appsUsingSelection(Category category) const
{
    return appsUsing(selectedItems(category));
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
    const TrashBatch trashBatch{
        TrashBatch::Origin::Clean, Categories::rawValue(category), BatchHistory::newID(), {}};
    m_phases.insert(category, Phase::Cleaning);
    m_lastResult.reset();
    Q_EMIT phasesChanged();
    Q_EMIT lastResultChanged();
    Q_EMIT changed();

    MoveBatch move = [keepers = std::move(keepers), trashBatch](const QList<CleanItem> &items) {
        return moveToTrash(items, keepers, trashBatch);
    };
    if (category == Category::System)
        move = [services = m_systemServices, trashBatch](const QList<CleanItem> &items) {
            SystemClean::Result cleaned = SystemClean::run(items, trashBatch, services);
            return BatchMove{std::move(cleaned.moved), std::move(cleaned.gone), std::move(cleaned.failures),
                             std::move(cleaned.batchID)};
        };
    startClean(category, std::move(batch), quitting, std::move(notes), std::move(move));
}

void CleanerStore::trash(const QList<CleanItem> &items, const QList<RunningApplication> &quitting)
{
    if (items.isEmpty() || m_trashingItems)
        return;
    const TrashBatch trashBatch{
        TrashBatch::Origin::Clean, QString::fromLatin1(kChosenItemsSubject), BatchHistory::newID(), {}};
    m_trashingItems = true;
    m_lastResult.reset();
    Q_EMIT lastResultChanged();
    Q_EMIT changed();
    startClean(std::nullopt, items, quitting, {},
               [trashBatch](const QList<CleanItem> &batch) { return moveToTrash(batch, {}, trashBatch); });
}

void CleanerStore::startClean(std::optional<Category> category, QList<CleanItem> batch,
                              const QList<RunningApplication> &quitting, QStringList notes,
                              std::function<BatchMove(const QList<CleanItem> &)> move)
{
    // The store outlives every clean in the app; the QPointer keeps a clean that outlives it from
    // writing to freed memory.
    QPointer<CleanerStore> store(this);
    runClean(std::move(batch), quitting, std::move(notes), std::move(move),
             [store, category](const BatchMove &moves, const QStringList &failures) {
                 if (store)
                     store->finishClean(category, moves, failures);
             });
}

void CleanerStore::finishClean(std::optional<Category> category, const BatchMove &moves,
                               const QStringList &failures)
{
    QSet<Location> moved;
    qint64 movedBytes = 0;
    for (const CleanItem &item : moves.moved) {
        moved.insert(item.id);
        movedBytes += item.size;
    }
    QSet<Location> leaving = moved;
    for (const CleanItem &item : moves.gone)
        leaving.insert(item.id);
    QList<Category> changedCategories;
    if (category) {
        if (const auto it = m_items.find(*category); it != m_items.end())
            it->removeIf([&leaving](const CleanItem &item) { return leaving.contains(item.id); });
        changedCategories.append(*category);
    } else {
        // Chosen items may be listed by any category, or lie inside what one lists: whatever of the
        // lists went with them leaves those lists.
        const QList<Location> gone(leaving.cbegin(), leaving.cend());
        for (auto it = m_items.begin(); it != m_items.end(); ++it) {
            const qsizetype removed = it->removeIf([&](const CleanItem &item) {
                const bool left = std::any_of(gone.cbegin(), gone.cend(), [&item](const Location &location) {
                    return item.id.isInside(location);
                });
                if (left)
                    leaving.insert(item.id);
                return left;
            });
            if (removed > 0)
                changedCategories.append(it.key());
        }
        m_listedChosenItems = QSet<Category>(changedCategories.cbegin(), changedCategories.cend());
    }
    for (const Location &location : std::as_const(leaving))
        m_selection.remove(location);
    m_tallies.clear();
    m_lastResult = CleanResult{category, int(moves.moved.size()), movedBytes, failures};
    if (category)
        m_phases.insert(*category, Phase::Done);
    else
        m_trashingItems = false;
    m_disk = DiskInfo::current();
    if (m_trashSize)
        *m_trashSize += movedBytes;

    for (Category changed : std::as_const(changedCategories))
        Q_EMIT itemsChanged(changed);
    Q_EMIT selectionChanged();
    Q_EMIT lastResultChanged();
    Q_EMIT phasesChanged();
    Q_EMIT diskChanged();
    if (m_trashSize)
        Q_EMIT trashSizeChanged();
    m_putBack->offer(kOrigin, moves.batchID);
    Q_EMIT changed();
}

void CleanerStore::finishPutBack(const PutBackResult &result, const QString &subject)
{
    m_disk = DiskInfo::current();
    if (m_trashSize)
        *m_trashSize = std::max<qint64>(0, *m_trashSize - result.restoredBytes);
    Q_EMIT diskChanged();
    if (m_trashSize)
        Q_EMIT trashSizeChanged();
    Q_EMIT changed();
    if (result.restoredCount <= 0)
        return;
    // What came back is listed again by the categories it left.
    QSet<Category> listing;
    if (subject == QLatin1String(kChosenItemsSubject))
        listing = std::exchange(m_listedChosenItems, {});
    else if (const std::optional<Category> category = Categories::fromRawValue(subject))
        listing.insert(*category);
    for (Category category : Categories::allCases()) {
        if (!listing.contains(category))
            continue;
        m_keepChoices.insert(category);
        scan(category);
    }
}
