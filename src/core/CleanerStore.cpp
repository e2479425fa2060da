/*
 * Keeps what each category's scan found, which locations the user has marked and which phase each
 * category is in, and reports changes through signals. A scan takes a snapshot of the settings,
 * works on the store's own thread pool and posts its result to the main thread, where it replaces
 * the category's list; the worker itself changes no store members. Each scan has a cancellation
 * flag, so a newer scan of the same category makes the older result void. Marks are one set of
 * locations shared by all categories, and the cached tallies derived from them must be dropped
 * whenever marks or lists change.
 */
#include "CleanerStore.h"

#include "core/KeepList.h"
#include "core/ScanSettings.h"
#include "fs/Status.h"
#include "scanners/CachesScanner.h"
#include "scanners/DeveloperJunkScanner.h"
#include "scanners/DownloadsScanner.h"
#include "scanners/DuplicatesScanner.h"
#include "scanners/LargeFilesScanner.h"
#include "scanners/LeftoversScanner.h"
#include "scanners/ScanScope.h"
#include "scanners/SystemJunkScanner.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

namespace {

// The trash size comes only from the Downloads scan; for the other categories it stays empty.
struct ScanResult
{
    QList<CleanItem> items;
    std::optional<qint64> trashSize;
};

// Runs on a pool thread, so it works from the settings it is handed and never reaches into the
// store.
ScanResult runScanner(Category category, const ScanSettings &settings)
{
    switch (category) {
    case Category::Caches:
        return {scanCaches(), std::nullopt};
    case Category::Leftovers:
        return {scanLeftovers(settings.hasFullDiskAccess), std::nullopt};
    case Category::LargeFiles:
        return {scanLargeFiles(settings.largeFileMinBytes), std::nullopt};
    case Category::Developer:
        return {scanDeveloperJunk(settings.projectFolders), std::nullopt};
    case Category::Duplicates:
        return {scanDuplicates(settings.duplicateFolders, settings.duplicateReferenceFolders), std::nullopt};
    case Category::Downloads: {
        DownloadsScan scan = scanDownloads(settings.downloadsMinAge);
        return {std::move(scan.items), scan.trashSize};
    }
    case Category::System:
        return {scanSystemJunk(), std::nullopt};
    }
    return {};
}

} // namespace

CleanerStore::CleanerStore(QObject *parent) : CleanerStore(nullptr, parent) {}

// With a null putBack the store makes its own as a child, which is then deleted with it. One
// passed in keeps its owner and may report batches of other origins, so both connections below
// filter by origin.
CleanerStore::CleanerStore(BatchPutBack *putBack, QObject *parent)
    : QObject(parent), m_putBack(putBack ? putBack : new BatchPutBack(this))
{
    m_disk = DiskInfo::current();
    m_hasFullDiskAccess = Status::probeFullDiskAccess();
    // A pool of the store's own: the global pool is sized to the core count and would queue the seven
    // scans of "Scan Everything" instead of running them at once.
    m_pool = new QThreadPool(this);
    // At least one thread per category: with 4 cores this gives max(7, 4) = 7 threads, with 16
    // cores 16.
    m_pool->setMaxThreadCount(std::max(int(Categories::allCases().size()), QThread::idealThreadCount()));
    m_pool->setExpiryTimeout(30000);
    // Must come before the first scan, which reads the current settings.
    ScanSettings::registerDefaults();
    connect(m_putBack, &BatchPutBack::changed, this, [this](TrashBatch::Origin origin) {
        if (origin != kOrigin)
            return;
        Q_EMIT putBackChanged();
        Q_EMIT changed();
    });
    connect(m_putBack, &BatchPutBack::finished, this,
            [this](TrashBatch::Origin origin, const PutBackResult &result, const QString &subject) {
                if (origin == kOrigin)
                    finishPutBack(result, subject);
            });
}

CleanerStore::~CleanerStore()
{
    // Running scans find their flag set and return early; their results are never delivered since the
    // store they point at is gone. The pool (a child) waits for them.
    for (const CancellationFlag &flag : std::as_const(m_tasks))
        flag.cancel();
}

// A category that was never scanned has no entry and counts as Idle.
CleanerStore::Phase CleanerStore::phase(Category category) const
{
    return m_phases.value(category, Phase::Idle);
}

void CleanerStore::setPhase(Category category, Phase phase)
{
    m_phases.insert(category, phase);
    Q_EMIT phasesChanged();
    Q_EMIT changed();
}

// Returns as soon as the work is queued. An earlier scan of the category is cancelled but not
// waited for, so both may run side by side for a while; only the newer one can deliver.
void CleanerStore::scan(Category category)
{
    if (const auto it = m_tasks.constFind(category); it != m_tasks.cend())
        it->cancel();
    setPhase(category, Phase::Scanning);

    // Read once before the work is queued, so a setting changed during the scan can't give it a
    // mix of old and new values.
    const ScanSettings settings = ScanSettings::current(m_hasFullDiskAccess);
    const CancellationFlag flag;
    // The map and the worker each hold a copy of the flag; cancelling through the map is what
    // reaches the running scan.
    m_tasks.insert(category, flag);
    QPointer<CleanerStore> store(this);
    m_pool->start([store, category, settings, flag]() {
        ScanResult result;
        {
            // The scanners get neither the flag nor the places to leave alone as arguments; these
            // scopes put both in force around the run and end with the block, before the pool
            // reuses the thread.
            const CurrentTask::Scope scope(flag);
            const QList<Location> leftAlone = settings.leftAlone();
            const ScanScope::UserRules::Scope rules(leftAlone);
            result = runScanner(category, settings);
            // The walks never enter what is left alone, but a scanner may list a fixed folder that is
            // such a place or holds one.
            result.items.removeIf(
                [&leftAlone](const CleanItem &item) { return KeepList::touches(item.id, leftAlone); });
        }
        // Saves a pointless delivery. The flag can still be set while the call waits in the queue,
        // so finishScan checks it again.
        if (flag.isCancelled())
            return;
        // The QPointer is only read on the main thread, inside the queued call, where the store lives.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [store, category, flag, result = std::move(result)]() mutable {
                // The call is posted to the application object, which doesn't depend on the store
                // being alive. If the store is gone by now, the pointer is null and the result is
                // dropped.
                if (store)
                    store->finishScan(category, flag, std::move(result.items), result.trashSize);
            },
            Qt::QueuedConnection);
    });
}

void CleanerStore::finishScan(Category category, const CancellationFlag &flag, QList<CleanItem> items,
                              std::optional<qint64> trashSize)
{
    // A newer scan of the category may have started after this one finished on its thread.
    if (flag.isCancelled())
        return;
    // Items kept while the scan ran.
    const QList<Location> kept = KeepList::load();
    items.removeIf([&kept](const CleanItem &item) { return KeepList::touches(item.id, kept); });
    // After a put back the list is found again, not chosen again: what was listed keeps the user's
    // marks, and only what came back or is new gets the suggestion.
    const bool keepChoices = m_keepChoices.remove(category);
    // Stays empty after an ordinary scan, so each item falls back on its own suggestion. After a
    // put back, with A listed unmarked and B listed marked, A stays unmarked, B stays marked, and
    // a new C is marked only if it is suggested.
    QHash<Location, bool> listed;
    for (const CleanItem &item : std::as_const(m_items[category])) {
        if (keepChoices)
            listed.insert(item.id, m_selection.contains(item.id));
        // Old marks go even for items that weren't found again; otherwise the selection would hold
        // locations with no item behind them.
        m_selection.remove(item.id);
    }
    m_items.insert(category, items);
    for (const CleanItem &item : std::as_const(m_items[category]))
        if (listed.value(item.id, item.selectedByDefault))
            m_selection.insert(item.id);
    // Cleared before the signals, since a listener may ask for the new counts at once.
    m_tallies.clear();
    Q_EMIT itemsChanged(category);
    Q_EMIT selectionChanged();
    // Other scans carry no trash size and would wipe the known one.
    if (category == Category::Downloads) {
        m_trashSize = trashSize;
        Q_EMIT trashSizeChanged();
    }
    m_phases.insert(category, Phase::Done);
    Q_EMIT phasesChanged();
    // A cancelled scan has already returned above, so this can't remove the flag of a newer one.
    m_tasks.remove(category);
    Q_EMIT changed();
}

void CleanerStore::scanEverything()
{
    for (Category category : Categories::allCases())
        scan(category);
}

QList<ItemGroup> CleanerStore::groups(Category category, const QString &filter) const
{
    return formGroups(category, m_items.value(category), filter);
}

qint64 CleanerStore::foundSize(Category category) const
{
    return totalSize(m_items.value(category));
}

QList<CleanItem> CleanerStore::selectedItems(Category category) const
{
    QList<CleanItem> selected;
    for (const CleanItem &item : m_items.value(category))
        if (m_selection.contains(item.id))
            selected.append(item);
    return selected;
}

// Counted on first demand and kept until marks or lists change: items of 10, 20 and 30 bytes with
// the first and last marked give count 2, bytes 40. The reference points into the cache, so read
// it before anything changes the cache again.
const CleanerStore::Tally &CleanerStore::tally(Category category) const
{
    if (const auto it = m_tallies.constFind(category); it != m_tallies.cend())
        return *it;
    Tally tally;
    for (const CleanItem &item : m_items.value(category)) {
        if (m_selection.contains(item.id)) {
            ++tally.count;
            tally.bytes += item.size;
        }
    }
    return *m_tallies.insert(category, tally);
}

int CleanerStore::selectedCount(Category category) const
{
    return tally(category).count;
}

qint64 CleanerStore::selectedSize(Category category) const
{
    return tally(category).bytes;
}

qint64 CleanerStore::totalSelectedSize() const
{
    qint64 sum = 0;
    for (Category category : Categories::allCases())
        sum += selectedSize(category);
    return sum;
}

bool CleanerStore::isBusy() const
{
    for (Phase phase : m_phases)
        if (phase == Phase::Scanning || phase == Phase::Cleaning)
            return true;
    return false;
}

void CleanerStore::setSelected(const QList<CleanItem> &items, bool selected)
{
    changeSelection(items, selected);
    Q_EMIT selectionChanged();
    Q_EMIT changed();
}

// Sends no signals, so callers can first store a tally they already know and then notify once.
void CleanerStore::changeSelection(const QList<CleanItem> &items, bool selected)
{
    for (const CleanItem &item : items) {
        if (selected)
            m_selection.insert(item.id);
        else
            m_selection.remove(item.id);
    }
    // A location listed in several categories changes the tallies of all of them.
    m_tallies.clear();
}

// All or none of a category: its own tally is known without counting.
void CleanerStore::selectAll(Category category)
{
    const QList<CleanItem> items = m_items.value(category);
    m_selection.reserve(m_selection.size() + items.size());
    changeSelection(items, true);
    // Must follow changeSelection, which clears every tally, including this one.
    m_tallies.insert(category, Tally{int(items.size()), totalSize(items)});
    Q_EMIT selectionChanged();
    Q_EMIT changed();
}

void CleanerStore::selectNone(Category category)
{
    changeSelection(m_items.value(category), false);
    m_tallies.insert(category, Tally{});
    Q_EMIT selectionChanged();
    Q_EMIT changed();
}

// Clears the whole category first, so marks the user added beyond the suggestion don't survive.
void CleanerStore::selectSuggested(Category category)
{
    const QList<CleanItem> all = m_items.value(category);
    QList<CleanItem> suggested;
    for (const CleanItem &item : all)
        if (item.selectedByDefault)
            suggested.append(item);
    setSelected(all, false);
    setSelected(suggested, true);
}

// The locations join the keep list first, so a scan still running drops them when it finishes.
// Items are then removed from every category, since one location may be listed in several.
void CleanerStore::keep(const QList<Location> &locations)
{
    KeepList::add(locations);
    bool deselected = false;
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        const qsizetype removed = it->removeIf([&](const CleanItem &item) {
            if (!KeepList::touches(item.id, locations))
                return false;
            // The removal stands left of the || on purpose: the other way round, once one mark was
            // removed, the rest would be skipped and stay in the selection.
            deselected = m_selection.remove(item.id) || deselected;
            return true;
        });
        if (removed > 0) {
            m_tallies.clear();
            Q_EMIT itemsChanged(it.key());
        }
    }
    if (deselected)
        Q_EMIT selectionChanged();
    Q_EMIT changed();
}

// Scans use the access state stored here, so a change in access reaches only scans started after
// this call.
void CleanerStore::refreshStatus()
{
    m_hasFullDiskAccess = Status::probeFullDiskAccess();
    Q_EMIT hasFullDiskAccessChanged();
    m_disk = DiskInfo::current();
    Q_EMIT diskChanged();
    Q_EMIT changed();
}

void CleanerStore::dismissLastResult()
{
    m_lastResult.reset();
    Q_EMIT lastResultChanged();
    m_putBack->dismissResult(kOrigin);
    Q_EMIT changed();
}
