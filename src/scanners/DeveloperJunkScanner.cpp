#include "DeveloperJunkScanner.h"

#include "fs/FileSystem.h"
#include "fs/IoPool.h"
#include "fs/ParallelWalk.h"
#include "platform/Cancellation.h"
#include "platform/SystemPaths.h"
#include "scanners/BuildFolders.h"
#include "scanners/OldToolchains.h"
#include "scanners/ScanScope.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <vector>

namespace {

constexpr qint64 kMinBytes = 1'000'000;

constexpr const char *kPlatforms[] = {"iOS", "watchOS", "tvOS", "visionOS"};

// Collects the items of one scan. Every candidate goes through `add`, which tests cancellation
// before the costly measurement and applies the common size threshold.
class Collector
{
public:
    // `date` stands in for the location's own modification date when given.
    // `group` is the English title, the group's identifier too; the item shows it translated.
    void add(const Location &location, const char *group, const QString &name, const QString &detail,
             bool selected, const std::optional<QDateTime> &date = std::nullopt)
    {
        if (CurrentTask::isCancelled())
            return;
        const qint64 size = FileSystem::totalAllocatedSize(location);
        if (size < kMinBytes)
            return;
        CleanItem item;
        item.id = location;
        item.identity = FileIdentity::of(location);
        item.name = name;
        item.detail = detail;
        item.group = QCoreApplication::translate("Scanners", group);
        item.groupID = QString::fromUtf8(group);
        item.size = size;
        item.date = date ? date : FileSystem::modificationDate(location);
        item.selectedByDefault = selected;
        m_items.append(item);
    }

    QList<CleanItem> take() { return std::move(m_items); }

private:
    QList<CleanItem> m_items;
};

// Xcode appends a hyphen and 28 lower-case letters (a hash of the project path) to each
// DerivedData folder; the project's own name is what the user recognises.
QString derivedDataName(const QString &folderName)
{
    static const QRegularExpression hashSuffix(QStringLiteral("-[a-z]{28}$"));
    const QRegularExpressionMatch match = hashSuffix.match(folderName);
    if (!match.hasMatch())
        return folderName;
    QString name = folderName;
    name.remove(match.capturedStart(), match.capturedLength());
    return name;
}

std::optional<QDateTime> lastChange(const QHash<Location, QDateTime> &lastChanges, const Location &project)
{
    const auto it = lastChanges.constFind(project);
    return it == lastChanges.cend() ? std::nullopt : std::optional<QDateTime>(*it);
}

// Whether a strict ancestor of `location` is one of `folders`.
bool liesInsideAny(const Location &location, const QSet<Location> &folders)
{
    for (Location ancestor = location.parent(); !ancestor.isEmpty() && ancestor.native() != "/";
         ancestor = ancestor.parent()) {
        if (folders.contains(ancestor))
            return true;
    }
    return false;
}

// The latest modification time among the entries of each folder of a walk, gathered per worker as
// the entries come: a worker meets a folder's entries in a run (a run is cut only where it enters a
// subfolder), so there is about one record per folder, and the latest change below any folder is a
// contiguous range of the records sorted by walk order.
class FolderChanges
{
public:
    void note(const ParallelWalk::Order &entry, const timespec &changed)
    {
        const size_t parentSize = entry.size() - 1;
        if (!m_open || m_current.size() != parentSize ||
            !std::equal(m_current.begin(), m_current.end(), entry.begin())) {
            close();
            m_current.assign(entry.begin(), entry.begin() + qsizetype(parentSize));
            m_latest = changed;
            m_open = true;
        } else if (isLater(changed, m_latest)) {
            m_latest = changed;
        }
    }

    void merge(FolderChanges &&other)
    {
        other.close();
        std::move(other.m_records.begin(), other.m_records.end(), std::back_inserter(m_records));
    }

    void sort()
    {
        close();
        std::sort(m_records.begin(), m_records.end(),
                  [](const Record &a, const Record &b) { return a.folder < b.folder; });
    }

    // The latest change of an entry inside `folder` at any depth; sort() first.
    std::optional<QDateTime> latestBelow(const ParallelWalk::Order &folder) const
    {
        auto it = std::lower_bound(
            m_records.begin(), m_records.end(), folder,
            [](const Record &record, const ParallelWalk::Order &key) { return record.folder < key; });
        std::optional<timespec> latest;
        for (; it != m_records.end() && it->folder.size() >= folder.size() &&
               std::equal(folder.begin(), folder.end(), it->folder.begin());
             ++it) {
            if (!latest || isLater(it->latest, *latest))
                latest = it->latest;
        }
        if (!latest)
            return std::nullopt;
        return QDateTime::fromMSecsSinceEpoch(qint64(latest->tv_sec) * 1000 + latest->tv_nsec / 1'000'000,
                                              Qt::UTC);
    }

private:
    struct Record
    {
        ParallelWalk::Order folder;
        timespec latest;
    };

    static bool isLater(const timespec &a, const timespec &b)
    {
        return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
    }

    void close()
    {
        if (m_open)
            m_records.push_back({std::move(m_current), m_latest});
        m_current.clear();
        m_open = false;
    }

    std::vector<Record> m_records;
    ParallelWalk::Order m_current;
    timespec m_latest{};
    bool m_open = false;
};

} // namespace

ProjectJunk findProjectJunk(const Location &projectFolder)
{
    // What the walk records, with its place in the walk's order; no product for node_modules.
    struct Found
    {
        ParallelWalk::Order order;
        Location folder;
        std::optional<BuildFolder> product;
    };
    struct Worker
    {
        std::vector<Found> found;
        FolderChanges changes;
    };
    std::array<Worker, IoPool::kWorkers> workers;
    // Hidden entries are reported so that hidden build folders (.venv, .gradle, ...) are seen; any
    // other hidden folder is then passed over as the walk would have. What is recorded does not
    // count as a change of its project, nor does a hidden folder, whose date moves with every tool
    // that keeps its state there (.git, .idea).
    ScanScope::walk(projectFolder, {.skipHidden = false, .skipPackageDescendants = true},
                    [&](const WalkEntry &entry, const ParallelWalk::Order &order, int index) {
                        Worker &worker = workers[size_t(index)];
                        if (!entry.isDirectory()) {
                            worker.changes.note(order, entry.stat().st_mtim);
                            return false;
                        }
                        if (entry.nativeName() == "node_modules") {
                            worker.found.push_back({order, entry.location(), std::nullopt});
                            return false;
                        }
                        if (std::optional<BuildFolder> product = buildFolderAt(entry)) {
                            worker.found.push_back({order, product->folder, std::move(product)});
                            return false;
                        }
                        if (entry.isHidden())
                            return false;
                        worker.changes.note(order, entry.stat().st_mtim);
                        return true;
                    });
    std::vector<Found> all;
    FolderChanges changes;
    for (Worker &worker : workers) {
        std::move(worker.found.begin(), worker.found.end(), std::back_inserter(all));
        changes.merge(std::move(worker.changes));
    }
    changes.sort();
    std::sort(all.begin(), all.end(), [](const Found &a, const Found &b) { return a.order < b.order; });
    ProjectJunk found;
    for (Found &f : all) {
        const Location project = f.product ? f.product->project : f.folder.parent();
        if (!found.lastChanges.contains(project)) {
            const ParallelWalk::Order projectOrder(f.order.begin(), f.order.end() - 1);
            if (const std::optional<QDateTime> changed = changes.latestBelow(projectOrder))
                found.lastChanges.insert(project, *changed);
        }
        if (f.product)
            found.buildFolders.append(*std::move(f.product));
        else
            found.nodeModules.append(std::move(f.folder));
    }
    return found;
}

QList<Location> findNodeModules(const Location &projectFolder)
{
    return findProjectJunk(projectFolder).nodeModules;
}

QList<CleanItem> scanDeveloperJunk(const QList<Location> &projectFolders)
{
    const Location home = FileSystem::homeDirectory();
    const Location developer = FileSystem::libraryDirectory().child(QByteArrayLiteral("Developer"));
    const Location xcode = developer.child(QByteArrayLiteral("Xcode"));
    Collector collector;

    const char *derivedDataGroup = QT_TRANSLATE_NOOP("Scanners", "Xcode DerivedData");
    for (const Location &entry : FileSystem::listDirectory(xcode.child(QByteArrayLiteral("DerivedData"))))
        collector.add(entry, derivedDataGroup, derivedDataName(entry.fileName()),
                      FileSystem::displayPath(entry), true);

    const Location simulatorCaches = developer.child(QByteArrayLiteral("CoreSimulator/Caches"));
    collector.add(simulatorCaches, QT_TRANSLATE_NOOP("Scanners", "Simulators"),
                  QCoreApplication::translate("Scanners", "Simulator caches"),
                  FileSystem::displayPath(simulatorCaches), true);

    const char *deviceSupportGroup = QT_TRANSLATE_NOOP("Scanners", "Device support files");
    for (const char *platform : kPlatforms) {
        const QString platformName = QString::fromLatin1(platform);
        const Location folder = xcode.child(platformName + QStringLiteral(" DeviceSupport"));
        for (const Location &entry : FileSystem::listDirectory(folder))
            collector.add(entry, deviceSupportGroup, platformName + u' ' + entry.fileName(),
                          FileSystem::displayPath(entry), false);
    }

    const char *archivesGroup = QT_TRANSLATE_NOOP("Scanners", "Xcode archives");
    for (const Location &dateFolder : FileSystem::listDirectory(xcode.child(QByteArrayLiteral("Archives")))) {
        const QString detail = QCoreApplication::translate(
                                   "Scanners", "Archived %1 · keep it if you need its crash logs", "a date")
                                   .arg(dateFolder.fileName());
        for (const Location &archive : FileSystem::listDirectory(dateFolder)) {
            if (archive.extension() == QLatin1String("xcarchive"))
                collector.add(archive, archivesGroup, archive.baseName(), detail, false);
        }
    }

    const char *packageCachesGroup = QT_TRANSLATE_NOOP("Scanners", "Package caches");
    for (const PackageCacheFolder &cache : packageCacheFolders())
        collector.add(cache.folder, packageCachesGroup, cache.label, FileSystem::displayPath(cache.folder),
                      true);

    // Overlapping project folders (one inside another, or one inside a recorded folder) find the
    // same folders twice or a folder inside another; listing each tree once keeps sizes from being
    // counted twice.
    QList<Location> nodeModulesFolders;
    QList<BuildFolder> buildFolders;
    QSet<Location> seen;
    // A project's last change, the date its items show so that old projects stand out.
    QHash<Location, QDateTime> lastChanges;
    for (const Location &projectFolder : projectFolders) {
        const ProjectJunk junk = findProjectJunk(projectFolder);
        for (auto it = junk.lastChanges.cbegin(); it != junk.lastChanges.cend(); ++it) {
            QDateTime &latest = lastChanges[it.key()];
            if (!latest.isValid() || latest < it.value())
                latest = it.value();
        }
        for (const Location &nodeModules : junk.nodeModules) {
            if (!seen.contains(nodeModules)) {
                seen.insert(nodeModules);
                nodeModulesFolders.append(nodeModules);
            }
        }
        for (const BuildFolder &build : junk.buildFolders) {
            if (!seen.contains(build.folder)) {
                seen.insert(build.folder);
                buildFolders.append(build);
            }
        }
    }
    const char *nodeModulesGroup = "node_modules";
    for (const Location &nodeModules : std::as_const(nodeModulesFolders)) {
        if (liesInsideAny(nodeModules, seen))
            continue;
        const Location project = nodeModules.parent();
        collector.add(nodeModules, nodeModulesGroup, project.fileName(), FileSystem::displayPath(project),
                      false, lastChange(lastChanges, project));
    }
    const char *buildFoldersGroup = QT_TRANSLATE_NOOP("Scanners", "Build folders");
    for (const BuildFolder &build : std::as_const(buildFolders)) {
        if (liesInsideAny(build.folder, seen))
            continue;
        collector.add(build.folder, buildFoldersGroup,
                      build.project.fileName() + QStringLiteral(" · ") + build.kind,
                      FileSystem::displayPath(build.project), false, lastChange(lastChanges, build.project));
    }

    const char *toolchainsGroup = QT_TRANSLATE_NOOP("Scanners", "Old toolchains");
    for (const Toolchain &toolchain : oldToolchains())
        collector.add(toolchain.folder, toolchainsGroup, toolchain.name,
                      FileSystem::displayPath(toolchain.folder), false);
    return collector.take();
}

QList<PackageCacheFolder> packageCacheFolders()
{
    struct Row
    {
        const char *label;
        Location (*base)();
        const char *folder; // below the base; none for the base itself
    };
    // The Mac rows first, then where the same and other tools keep their caches on Linux. Tools
    // whose home a variable moves are looked up there.
    static constexpr Row kRows[] = {
        {"npm", UserPaths::home, ".npm/_cacache"},
        {"Yarn", UserPaths::home, "Library/Caches/Yarn"},
        {"pnpm", UserPaths::home, "Library/pnpm/store"},
        {"Bun", UserPaths::home, ".bun/install/cache"},
        {"Homebrew", UserPaths::home, "Library/Caches/Homebrew"},
        {"CocoaPods", UserPaths::home, "Library/Caches/CocoaPods"},
        {"Swift Package Manager", UserPaths::home, "Library/Caches/org.swift.swiftpm"},
        {"pip", UserPaths::home, "Library/Caches/pip"},
        {"Gradle", ToolHomes::gradle, "caches"},
        {QT_TRANSLATE_NOOP("Scanners", "Go build cache"), UserPaths::home, "Library/Caches/go-build"},
        {QT_TRANSLATE_NOOP("Scanners", "Cargo registry"), ToolHomes::cargo, "registry/cache"},
        {QT_TRANSLATE_NOOP("Scanners", "Playwright browsers"), UserPaths::home,
         "Library/Caches/ms-playwright"},
        {"pip", UserPaths::cacheHome, "pip"},
        {"Poetry", UserPaths::cacheHome, "pypoetry"},
        {"uv", UserPaths::cacheHome, "uv"},
        {"Yarn", UserPaths::cacheHome, "yarn"},
        {"pnpm", UserPaths::dataHome, "pnpm/store"},
        {QT_TRANSLATE_NOOP("Scanners", "Go build cache"), UserPaths::cacheHome, "go-build"},
        {QT_TRANSLATE_NOOP("Scanners", "Go modules"), ToolHomes::goModules, nullptr},
        {QT_TRANSLATE_NOOP("Scanners", "Cargo git checkouts"), ToolHomes::cargo, "git/checkouts"},
        {"Maven", UserPaths::home, ".m2/repository"},
        {"NuGet", UserPaths::home, ".nuget/packages"},
        {QT_TRANSLATE_NOOP("Scanners", "Playwright browsers"), UserPaths::cacheHome, "ms-playwright"},
        {"node-gyp", UserPaths::cacheHome, "node-gyp"},
        {QT_TRANSLATE_NOOP("Scanners", "JetBrains caches"), UserPaths::cacheHome, "JetBrains"},
        {"ccache", UserPaths::cacheHome, "ccache"},
        {"ccache", UserPaths::home, ".ccache"},
        {"sccache", UserPaths::cacheHome, "sccache"},
        {"Deno", UserPaths::cacheHome, "deno"},
        {"Bazel", UserPaths::cacheHome, "bazel"},
    };
    QList<PackageCacheFolder> folders;
    for (const Row &row : kRows)
        // Most labels are the tools' own names; those made of words are translated.
        folders.append({QCoreApplication::translate("Scanners", row.label),
                        row.folder ? row.base().child(QByteArray(row.folder)) : row.base()});
    return folders;
}
