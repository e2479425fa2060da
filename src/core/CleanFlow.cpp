#include "CleanerStore.h"

#include "platform/BackgroundThread.h"
#include "platform/Trash.h"
#include "trash/RunningApps.h"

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
};

// Runs off the main thread and touches no store state.
BatchMove moveToTrash(const QList<CleanItem> &batch)
{
    BatchMove result;
    for (const CleanItem &item : batch) {
        const PlatformTrash::MoveResult move = PlatformTrash::moveToTrash(item.id);
        if (move.moved)
            result.moved.append(item);
        else
            result.failures.append(item.name + QStringLiteral(": ") + move.errorDescription);
    }
    return result;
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

using FinishClean = std::function<void(const QList<CleanItem> &moved, const QStringList &failures)>;

// Quits, leaves the files of apps that stay open alone and moves the rest on a thread of its own.
// A plain function rather than a lambda, with every awaited value named first: built with GCC 12, a
// coroutine lambda that awaited temporaries destroyed its list parameter twice.
QCoro::Task<> runClean(QList<CleanItem> batch, QList<RunningApplication> quitting, FinishClean finish)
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

    QFuture<BatchMove> moving = runOnOwnThread([batch]() { return moveToTrash(batch); });
    const BatchMove moves = co_await moving;
    finish(moves.moved, failures + moves.failures);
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
    m_phases.insert(category, Phase::Cleaning);
    m_lastResult.reset();
    Q_EMIT phasesChanged();
    Q_EMIT lastResultChanged();
    Q_EMIT changed();

    // The store outlives every clean in the app; the QPointer keeps a clean that outlives it from
    // writing to freed memory.
    QPointer<CleanerStore> store(this);
    runClean(std::move(batch), quitting,
             [store, category](const QList<CleanItem> &movedItems, const QStringList &failures) {
                 if (!store)
                     return;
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
                 store->m_lastResult = CleanResult{category, int(movedItems.size()), movedBytes, failures};
                 store->m_phases.insert(category, Phase::Done);
                 store->m_disk = DiskInfo::current();
                 if (store->m_trashSize)
                     *store->m_trashSize += movedBytes;

                 Q_EMIT store->itemsChanged(category);
                 Q_EMIT store->selectionChanged();
                 Q_EMIT store->lastResultChanged();
                 Q_EMIT store->phasesChanged();
                 Q_EMIT store->diskChanged();
                 if (store->m_trashSize)
                     Q_EMIT store->trashSizeChanged();
                 Q_EMIT store->changed();
             });
}
