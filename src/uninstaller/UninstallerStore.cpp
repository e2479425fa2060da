#include "UninstallerStore.h"

#include "applications/DistributionPackages.h"
#include "applications/InstalledAppScan.h"
#include "core/KeepList.h"
#include "fs/FileSystem.h"
#include "fs/Status.h"
#include "platform/BackgroundThread.h"
#include "platform/Wording.h"
#include "trash/BatchHistory.h"
#include "trash/BatchJournal.h"
#include "trash/RunningApps.h"
#include "trash/TrashMover.h"
#include "uninstaller/AppFootprint.h"
#include "uninstaller/FlatpakRemoval.h"
#include "uninstaller/LaunchAgentUnloader.h"
#include "uninstaller/PackageRemoval.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QThreadPool>

#include <utility>

#include <unistd.h>

namespace {

// Where a running instance of `app` runs from: its bundle, or for a package app (whose entry file
// nothing runs from) also the package's programs.
QList<Location> processLocations(const InstalledApp &app)
{
    QList<Location> locations{app.url};
    if (app.kind == AppKind::Package && app.package)
        locations += packageExecutables(*app.package);
    return locations;
}

// Drops the rows of `app`'s files that would move what the user keeps; the app's own row stays, as
// the uninstall is of the app itself.
void dropKept(QList<CleanItem> &files, const Location &app, const QList<Location> &kept)
{
    if (kept.isEmpty())
        return;
    files.removeIf([&](const CleanItem &item) { return item.id != app && KeepList::touches(item.id, kept); });
}

// Runs `work` on the main thread if the store still exists when it gets there. The QPointer is only
// read on the main thread, where the store lives and dies.
template <typename Work> void onMainThread(const QPointer<UninstallerStore> &store, Work work)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [store, work = std::move(work)]() mutable {
            if (store)
                work(store.data());
        },
        Qt::QueuedConnection);
}

// Moves `urls` to the Trash with a journal of the batch written as the moves go: each item's intent
// before the move, so that an uninstall that ends half way still finds what reached the Trash; its
// outcome after. Flatpak's removal of the app itself, already done, is journaled first. The bool
// tells whether the batch was kept for Put Back (something of it is in the Trash); the moves
// themselves stand either way.
std::pair<Trash::Outcome, bool> moveJournaled(const TrashBatch &header, TrashBatch::Entry::Kind removalKind,
                                              const QList<CleanItem> &removedByTool,
                                              const QList<CleanItem> &chosen, const QList<Location> &urls,
                                              const UninstallerStore::Services::MoveToTrash &moveToTrash)
{
    std::optional<BatchJournal> journal = BatchJournal::create(BatchHistory::folder(), header);
    bool kept = false;
    quint32 index = 0;
    for (const CleanItem &item : removedByTool) {
        // Kept so that a put back says why the app itself can't come back; alone it is nothing to offer.
        if (journal &&
            journal->intent(index, {removalKind, item.id, item.name, item.size, {}, {}}, std::nullopt))
            journal->outcome(index, false, {}, {});
        ++index;
    }
    Trash::Identities listed;
    QHash<Location, quint32> indices;
    for (const CleanItem &item : chosen) {
        if (!urls.contains(item.id) || indices.contains(item.id))
            continue;
        const std::optional<FileIdentity> identity =
            item.identity ? item.identity : FileIdentity::of(item.id);
        if (item.identity)
            listed.insert(item.id, *item.identity);
        indices.insert(item.id, index);
        if (journal)
            journal->intent(index, {TrashBatch::Entry::Kind::Trashed, item.id, item.name, item.size, {}, {}},
                            identity);
        ++index;
    }
    Trash::Outcome outcome;
    if (!urls.isEmpty())
        outcome = moveToTrash(urls, listed);
    if (!journal)
        return {outcome, false};
    for (auto it = indices.cbegin(); it != indices.cend(); ++it) {
        // An item whose place in the Trash isn't known can't be put back by name.
        const auto record = outcome.records.constFind(it.key());
        if (!outcome.moved.contains(it.key()) || record == outcome.records.cend()) {
            journal->settled(*it);
            continue;
        }
        kept = journal->outcome(*it, outcome.movedWithAdministratorRights.contains(it.key()), *record,
                                outcome.identities.value(it.key())) ||
               kept;
    }
    journal->sync();
    if (!kept)
        ::unlink(journal->file().c_str());
    return {outcome, kept};
}

using namespace std::chrono_literals;

constexpr auto kQuitTimeout = 5s;

QStringList survivorFailure(const InstalledApp &app)
{
    return {Wording::text(Wording::Text::RestartToQuit).arg(app.name)};
}

} // namespace

UninstallerStore::Services UninstallerStore::Services::platform()
{
    Services services;
    services.instances = RunningApps::instances;
    services.quit = RunningApps::quit;
    services.forceQuit = RunningApps::forceQuit;
    services.runner = &ProcessRunner::platform();
    services.moveToTrash = [](const QList<Location> &items, const Trash::Identities &listed) {
        return Trash::move(items, listed);
    };
    return services;
}

UninstallerStore::UninstallerStore(QObject *parent) : UninstallerStore(Services::platform(), parent) {}

UninstallerStore::UninstallerStore(Services services, QObject *parent)
    : UninstallerStore(std::move(services), nullptr, parent)
{
}

UninstallerStore::UninstallerStore(Services services, BatchPutBack *putBack, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_putBack(putBack ? putBack : new BatchPutBack(this))
{
    // A list load, a footprint and an uninstall step may all run at once; the global pool is sized to
    // the core count and could queue one behind another's long walk.
    m_pool = new QThreadPool(this);
    m_pool->setMaxThreadCount(4);
    m_pool->setExpiryTimeout(30000);
    connect(m_putBack, &BatchPutBack::changed, this, [this](TrashBatch::Origin origin) {
        if (origin != kOrigin)
            return;
        Q_EMIT putBackChanged();
        Q_EMIT changed();
    });
    connect(m_putBack, &BatchPutBack::finished, this,
            [this](TrashBatch::Origin origin, const PutBackResult &result) {
                if (origin == kOrigin)
                    finishPutBack(result);
            });
}

UninstallerStore::~UninstallerStore()
{
    // Running walks see their flag and stop early; the pool (a child) waits for them, and nothing
    // they post reaches the store once it is gone.
    if (m_sizeTask)
        m_sizeTask->cancel();
    if (m_filesTask)
        m_filesTask->cancel();
}

std::optional<InstalledApp> UninstallerStore::selectedApp() const
{
    if (!m_selectedID)
        return std::nullopt;
    for (const InstalledApp &app : m_apps)
        if (app.url == *m_selectedID)
            return app;
    return std::nullopt;
}

QList<CleanItem> UninstallerStore::selectedFiles() const
{
    QList<CleanItem> selected;
    for (const CleanItem &item : m_files)
        if (m_selection.contains(item.id))
            selected.append(item);
    return selected;
}

qint64 UninstallerStore::selectedBytes() const
{
    return totalSize(selectedFiles());
}

QList<RunningApplication> UninstallerStore::runningInstances() const
{
    const std::optional<InstalledApp> app = selectedApp();
    if (!app)
        return {};
    return m_services.instances(processIdentifiers(), processLocations(*app));
}

QSet<QString> UninstallerStore::processIdentifiers() const
{
    // Until the footprint is known, so is not whether the identifier is this application's alone.
    return m_filesIdentifier ? QSet<QString>{*m_filesIdentifier} : QSet<QString>();
}

bool UninstallerStore::isListed(const Location &url) const
{
    return std::any_of(m_apps.cbegin(), m_apps.cend(),
                       [&](const InstalledApp &app) { return app.url == url; });
}

void UninstallerStore::load()
{
    if (m_sizeTask)
        m_sizeTask->cancel();
    const CancellationFlag flag;
    m_sizeTask = flag;
    if (!m_isLoading) {
        m_isLoading = true;
        Q_EMIT isLoadingChanged();
        Q_EMIT changed();
    }

    const QPointer<UninstallerStore> store(this);
    ProcessRunner *runner = m_services.runner ? m_services.runner : &ProcessRunner::platform();
    m_pool->start([store, flag, runner]() {
        const CurrentTask::Scope scope(flag);
        QList<InstalledApp> apps = scanInstalledApps(*runner);
        onMainThread(store, [flag, apps](UninstallerStore *s) { s->applyApps(flag, apps); });
        for (const InstalledApp &app : std::as_const(apps)) {
            if (flag.isCancelled())
                return;
            // A package's files are spread over the system; its database knows what they take.
            const qint64 size =
                app.package ? app.package->installedSize : FileSystem::totalAllocatedSize(app.url);
            // A walk cut short by cancellation gives a partial sum, which is no size at all.
            if (flag.isCancelled())
                return;
            onMainThread(store,
                         [flag, url = app.url, size](UninstallerStore *s) { s->applySize(flag, url, size); });
        }
    });
}

void UninstallerStore::applyApps(const CancellationFlag &flag, QList<InstalledApp> apps)
{
    // A load that was started again publishes nothing: the newer one brings a fresher list, and an
    // older list arriving after it would replace it and end `isLoading` too early.
    if (flag.isCancelled())
        return;
    m_apps = std::move(apps);
    m_isLoading = false;
    Q_EMIT appsChanged();
    Q_EMIT isLoadingChanged();
    Q_EMIT changed();
    forgetUnlistedApp();
    if (std::exchange(m_filesStale, false) && m_selectedID)
        loadFiles(LastResult::Kept);
}

void UninstallerStore::applySize(const CancellationFlag &flag, const Location &url, qint64 size)
{
    // An application uninstalled while its bundle was being measured stays out of `sizes`.
    if (flag.isCancelled() || !isListed(url))
        return;
    m_sizes.insert(url, size);
    Q_EMIT sizesChanged();
    Q_EMIT changed();
}

void UninstallerStore::setSelectedID(const std::optional<Location> &id)
{
    if (id == m_selectedID)
        return;
    m_selectedID = id;
    // Chosen by the user: the files are found now, and no later list may load them over the marks.
    m_filesStale = false;
    Q_EMIT selectedIDChanged();
    loadFiles();
    Q_EMIT changed();
}

void UninstallerStore::setLastResult(const std::optional<UninstallResult> &result)
{
    if (result == m_lastResult)
        return;
    m_lastResult = result;
    Q_EMIT lastResultChanged();
}

void UninstallerStore::setLoadingFiles(bool loading)
{
    if (loading == m_isLoadingFiles)
        return;
    m_isLoadingFiles = loading;
    Q_EMIT isLoadingFilesChanged();
}

void UninstallerStore::forgetUnlistedApp()
{
    if (!m_selectedID || isListed(*m_selectedID))
        return;
    // Gone with an uninstall, or not back after a put back: what happened to it stays in view.
    m_selectedID.reset();
    Q_EMIT selectedIDChanged();
    loadFiles(LastResult::Kept);
    Q_EMIT changed();
}

void UninstallerStore::loadFiles(LastResult lastResult)
{
    if (m_filesTask) {
        m_filesTask->cancel();
        m_filesTask.reset();
    }
    m_files.clear();
    m_filesIdentifier.reset();
    m_selection.clear();
    setPackagesToConfirm({});
    Q_EMIT filesChanged();
    Q_EMIT selectionChanged();
    if (lastResult == LastResult::Dismissed)
        setLastResult(std::nullopt);

    const std::optional<InstalledApp> app = selectedApp();
    if (!app) {
        // The cancelled footprint will never end the loading state itself.
        setLoadingFiles(false);
        return;
    }
    setLoadingFiles(true);
    const bool hasFullDiskAccess = Status::probeFullDiskAccess();

    const CancellationFlag flag;
    m_filesTask = flag;
    const QPointer<UninstallerStore> store(this);
    m_pool->start([store, flag, app = *app, installed = m_apps, hasFullDiskAccess]() {
        const Location &url = app.url;
        QList<CleanItem> items;
        std::optional<QString> identifier;
        {
            const CurrentTask::Scope scope(flag);
            items = appFootprint(app, hasFullDiskAccess, installed, &identifier);
        }
        if (flag.isCancelled())
            return;
        onMainThread(store, [flag, url, identifier, items = std::move(items)](UninstallerStore *s) mutable {
            s->applyFiles(flag, url, identifier, std::move(items));
        });
    });
}

void UninstallerStore::applyFiles(const CancellationFlag &flag, const Location &url,
                                  const std::optional<QString> &identifier, QList<CleanItem> items)
{
    if (flag.isCancelled() || m_selectedID != url)
        return;
    m_filesTask.reset();
    m_files = std::move(items);
    dropKept(m_files, url, KeepList::load());
    m_filesIdentifier = identifier;
    m_selection.clear();
    for (const CleanItem &item : std::as_const(m_files))
        if (item.selectedByDefault)
            m_selection.insert(item.id);
    Q_EMIT filesChanged();
    Q_EMIT selectionChanged();
    setLoadingFiles(false);
    Q_EMIT changed();
}

void UninstallerStore::keep(const QList<Location> &locations)
{
    KeepList::add(locations);
    if (!m_selectedID)
        return;
    const qsizetype before = m_files.size();
    dropKept(m_files, *m_selectedID, locations);
    if (m_files.size() == before)
        return;
    m_selection.removeIf([&locations](const Location &id) { return KeepList::touches(id, locations); });
    Q_EMIT filesChanged();
    Q_EMIT selectionChanged();
    Q_EMIT changed();
}

void UninstallerStore::setSelected(const QList<CleanItem> &items, bool selected)
{
    bool changedAny = false;
    for (const CleanItem &item : items) {
        if (selected && !m_selection.contains(item.id)) {
            m_selection.insert(item.id);
            changedAny = true;
        } else if (!selected && m_selection.remove(item.id)) {
            changedAny = true;
        }
    }
    if (!changedAny)
        return;
    Q_EMIT selectionChanged();
    Q_EMIT changed();
}

void UninstallerStore::dismissResult()
{
    setLastResult(std::nullopt);
    setPackagesToConfirm({});
    m_putBack->dismissResult(kOrigin);
    if (m_selectedID && !isListed(*m_selectedID))
        setSelectedID(std::nullopt);
    Q_EMIT changed();
}

void UninstallerStore::uninstall(const QStringList &confirmedPackages)
{
    const std::optional<InstalledApp> app = selectedApp();
    if (!app || m_isUninstalling)
        return;
    const QList<CleanItem> chosen = selectedFiles();
    if (chosen.isEmpty())
        return;
    const QList<RunningApplication> running = runningInstances();

    m_isUninstalling = true;
    Q_EMIT isUninstallingChanged();
    setLastResult(std::nullopt);
    setPackagesToConfirm({});
    Q_EMIT changed();
    // Not kept: the flow ends by itself and reports through finishUninstall or askToConfirm.
    runUninstall(QPointer<UninstallerStore>(this), m_services, *app, processIdentifiers(), chosen, running,
                 confirmedPackages);
}

QCoro::Task<> UninstallerStore::runUninstall(QPointer<UninstallerStore> store, Services services,
                                             InstalledApp app, QSet<QString> identifiers,
                                             QList<CleanItem> chosen, QList<RunningApplication> running,
                                             QStringList confirmedPackages)
{
    // Runs on the main thread and suspends at every wait; the store may be gone when it resumes, so it
    // is reached only through `store`. Every awaited value is a named local: GCC 12 destroys the
    // captures of a temporary inside a co_await expression too early.
    const bool packageRemoves = app.kind == AppKind::Package &&
                                std::any_of(chosen.cbegin(), chosen.cend(),
                                            [&](const CleanItem &item) { return item.id == app.url; });
    // Asked before anything is quit: the user must see every package that would go before any of
    // them does.
    if (packageRemoves) {
        if (app.package && app.package->essential) {
            if (store)
                store->finishUninstall(app, {}, {PackageRemoval::essentialRefusal(app)});
            co_return;
        }
        const QFuture<PackageRemoval::Plan> planning =
            runOnOwnThread([app, runner = services.runner] { return PackageRemoval::plan(app, *runner); });
        const PackageRemoval::Plan plan = co_await planning;
        if (plan.failure) {
            if (store)
                store->finishUninstall(app, {}, {*plan.failure});
            co_return;
        }
        const bool confirmed =
            std::all_of(plan.packages.cbegin(), plan.packages.cend(), [&](const QString &name) {
                return name == app.package->name || confirmedPackages.contains(name);
            });
        if (!confirmed) {
            if (store)
                store->askToConfirm(plan.packages);
            co_return;
        }
    }

    QList<Location> urls;
    for (const CleanItem &item : std::as_const(chosen))
        urls.append(item.id);
    const bool flatpakRemoves = app.kind == AppKind::Flatpak && urls.contains(app.url);
    // What can fail without harm is asked before anything is quit: a removal that can't even start
    // must not have closed the user's app first.
    if (flatpakRemoves) {
        const QFuture<std::optional<QString>> checking =
            runOnOwnThread([app, runner = services.runner] { return checkFlatpak(app, *runner); });
        const std::optional<QString> missing = co_await checking;
        if (missing) {
            if (store)
                store->finishUninstall(app, {}, {*missing});
            co_return;
        }
    }

    const QCoro::Task<QList<RunningApplication>> quitting = services.quit(running, kQuitTimeout);
    co_await quitting;

    const QFuture<void> unloading = runOnOwnThread(
        [urls, runner = services.runner] { return LaunchAgentUnloader::unload(urls, *runner); });
    co_await unloading;

    const QCoro::Task<QList<RunningApplication>> forceQuitting =
        services.forceQuit(services.instances(identifiers, processLocations(app)));
    const QList<RunningApplication> survivors = co_await forceQuitting;
    if (!survivors.isEmpty()) {
        if (store)
            store->finishUninstall(app, {}, survivorFailure(app));
        co_return;
    }

    // Flatpak removes its own app (its installation keeps records the Trash can't bring back); only
    // once it has succeeded do the app's files follow it, so a failure leaves the app usable.
    QList<CleanItem> moved;
    QList<CleanItem> removedByTool;
    if (flatpakRemoves || packageRemoves) {
        const QFuture<std::optional<QString>> removing =
            flatpakRemoves
                ? runOnOwnThread([app, runner = services.runner] { return removeWithFlatpak(app, *runner); })
                : runOnOwnThread(
                      [app, runner = services.runner] { return PackageRemoval::remove(app, *runner); });
        const std::optional<QString> failure = co_await removing;
        if (failure) {
            if (store)
                store->finishUninstall(app, {}, {*failure});
            co_return;
        }
        urls.removeAll(app.url);
        for (const CleanItem &item : std::as_const(chosen))
            if (item.id == app.url)
                removedByTool.append(item);
        moved += removedByTool;
    }
    // A package app's entry file is the package's: only the package manager may take it.
    if (app.kind == AppKind::Package)
        urls.removeAll(app.url);

    const TrashBatch header{TrashBatch::Origin::Uninstall, app.name, BatchHistory::newID(), {}};
    const QFuture<std::pair<Trash::Outcome, bool>> moving = runOnOwnThread([=]() {
        return moveJournaled(
            header, flatpakRemoves ? TrashBatch::Entry::Kind::Flatpak : TrashBatch::Entry::Kind::Package,
            removedByTool, chosen, urls, services.moveToTrash);
    });
    const std::pair<Trash::Outcome, bool> journaled = co_await moving;
    const Trash::Outcome &outcome = journaled.first;
    for (const CleanItem &item : std::as_const(chosen))
        if (outcome.moved.contains(item.id))
            moved.append(item);
    if (store)
        store->finishUninstall(app, moved, outcome.failures, journaled.second ? header.id : QByteArray());
}

void UninstallerStore::finishUninstall(const InstalledApp &app, const QList<CleanItem> &moved,
                                       const QStringList &failures, const QByteArray &batchID)
{
    m_putBack->offer(kOrigin, batchID);
    QSet<Location> movedIDs;
    for (const CleanItem &item : moved)
        movedIDs.insert(item.id);

    if (!movedIDs.isEmpty()) {
        m_files.removeIf([&](const CleanItem &item) { return movedIDs.contains(item.id); });
        m_selection -= movedIDs;
        Q_EMIT filesChanged();
        Q_EMIT selectionChanged();
    }
    UninstallResult result{app.name, int(moved.size()), totalSize(moved), failures, app.kind, std::nullopt};
    if (app.kind == AppKind::Flatpak && movedIDs.contains(app.url)) {
        result.removedByFlatpak = app.url;
        for (const CleanItem &item : moved)
            if (item.id == app.url)
                result.removedByFlatpakBytes = item.size;
    }
    if (app.kind == AppKind::Package && app.package && movedIDs.contains(app.url))
        result.removedByPackageManager = app.package->name;
    setLastResult(result);
    m_isUninstalling = false;
    Q_EMIT isUninstallingChanged();
    if (movedIDs.contains(app.url)) {
        m_apps.removeIf([&](const InstalledApp &listed) { return listed.url == app.url; });
        m_sizes.remove(app.url);
        Q_EMIT appsChanged();
        Q_EMIT sizesChanged();
    }
    Q_EMIT changed();
}

void UninstallerStore::setPackagesToConfirm(const QStringList &packages)
{
    if (packages == m_packagesToConfirm)
        return;
    m_packagesToConfirm = packages;
    Q_EMIT packagesToConfirmChanged();
}

void UninstallerStore::askToConfirm(const QStringList &packages)
{
    setPackagesToConfirm(packages);
    m_isUninstalling = false;
    Q_EMIT isUninstallingChanged();
    Q_EMIT changed();
}

void UninstallerStore::putBack()
{
    if (!m_isUninstalling)
        m_putBack->putBack(kOrigin);
}

void UninstallerStore::finishPutBack(const PutBackResult &result)
{
    // A bundle that came back is an installed application again.
    if (result.restoredCount > 0) {
        m_filesStale = true;
        load();
    }
}
