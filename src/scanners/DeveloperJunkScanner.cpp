#include "DeveloperJunkScanner.h"

#include "fs/FileSystem.h"
#include "fs/IoPool.h"
#include "fs/ParallelWalk.h"
#include "platform/Cancellation.h"
#include "platform/SystemPaths.h"
#include "scanners/BuildFolders.h"
#include "scanners/OldToolchains.h"
#include "scanners/ScanScope.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <vector>

namespace {

constexpr qint64 kMinBytes = 1'000'000;
// Folders at this depth below a project folder are still looked at, but not entered.
constexpr int kMaxProjectDepth = 6;

constexpr const char *kPlatforms[] = {"iOS", "watchOS", "tvOS", "visionOS"};

// Collects the items of one scan. Every candidate goes through `add`, which tests cancellation
// before the costly measurement and applies the common size threshold.
class Collector
{
public:
    void add(const Location &location, const QString &group, const QString &name, const QString &detail,
             bool selected)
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
        item.group = group;
        item.groupID = group;
        item.size = size;
        item.date = FileSystem::modificationDate(location);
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

} // namespace

ProjectJunk findProjectJunk(const Location &projectFolder)
{
    // What the walk records, with its place in the walk's order; no kind for node_modules.
    struct Found
    {
        ParallelWalk::Order order;
        Location folder;
        std::optional<QString> kind;
    };
    std::array<std::vector<Found>, IoPool::kWorkers> perWorker;
    // Hidden entries are reported so that hidden build folders (.venv, .gradle, ...) are seen; any
    // other hidden folder is then passed over as the walk would have.
    ScanScope::walk(projectFolder, {.skipHidden = false, .skipPackageDescendants = true},
                      [&](const WalkEntry &entry, const ParallelWalk::Order &order, int worker) {
                          if (!entry.isDirectory())
                              return false;
                          if (entry.nativeName() == "node_modules") {
                              perWorker[size_t(worker)].push_back({order, entry.location(), std::nullopt});
                              return false;
                          }
                          if (std::optional<QString> kind = buildFolderKind(entry)) {
                              perWorker[size_t(worker)].push_back({order, entry.location(), std::move(kind)});
                              return false;
                          }
                          return !entry.isHidden() && entry.level() < kMaxProjectDepth;
                      });
    std::vector<Found> all;
    for (std::vector<Found> &some : perWorker)
        std::move(some.begin(), some.end(), std::back_inserter(all));
    std::sort(all.begin(), all.end(), [](const Found &a, const Found &b) { return a.order < b.order; });
    ProjectJunk found;
    for (Found &f : all) {
        if (f.kind)
            found.buildFolders.append({std::move(f.folder), *std::move(f.kind)});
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

    const QString derivedDataGroup = QStringLiteral("Xcode DerivedData");
    for (const Location &entry : FileSystem::listDirectory(xcode.child(QByteArrayLiteral("DerivedData"))))
        collector.add(entry, derivedDataGroup, derivedDataName(entry.fileName()),
                      FileSystem::displayPath(entry), true);

    const Location simulatorCaches = developer.child(QByteArrayLiteral("CoreSimulator/Caches"));
    collector.add(simulatorCaches, QStringLiteral("Simulators"), QStringLiteral("Simulator caches"),
                  FileSystem::displayPath(simulatorCaches), true);

    const QString deviceSupportGroup = QStringLiteral("Device support files");
    for (const char *platform : kPlatforms) {
        const QString platformName = QString::fromLatin1(platform);
        const Location folder = xcode.child(platformName + QStringLiteral(" DeviceSupport"));
        for (const Location &entry : FileSystem::listDirectory(folder))
            collector.add(entry, deviceSupportGroup, platformName + u' ' + entry.fileName(),
                          FileSystem::displayPath(entry), false);
    }

    const QString archivesGroup = QStringLiteral("Xcode archives");
    for (const Location &dateFolder : FileSystem::listDirectory(xcode.child(QByteArrayLiteral("Archives")))) {
        const QString detail = QStringLiteral("Archived ") + dateFolder.fileName() +
                               QStringLiteral(" · keep it if you need its crash logs");
        for (const Location &archive : FileSystem::listDirectory(dateFolder)) {
            if (archive.extension() == QLatin1String("xcarchive"))
                collector.add(archive, archivesGroup, archive.baseName(), detail, false);
        }
    }

    const QString packageCachesGroup = QStringLiteral("Package caches");
    for (const PackageCacheFolder &cache : packageCacheFolders())
        collector.add(cache.folder, packageCachesGroup, cache.label, FileSystem::displayPath(cache.folder), true);

    // Overlapping project folders (one inside another, or one inside a recorded folder) find the
    // same folders twice or a folder inside another; listing each tree once keeps sizes from being
    // counted twice.
    QList<Location> nodeModulesFolders;
    QList<BuildFolder> buildFolders;
    QSet<Location> seen;
    for (const Location &projectFolder : projectFolders) {
        const ProjectJunk junk = findProjectJunk(projectFolder);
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
    const QString nodeModulesGroup = QStringLiteral("node_modules");
    for (const Location &nodeModules : std::as_const(nodeModulesFolders)) {
        if (liesInsideAny(nodeModules, seen))
            continue;
        const Location project = nodeModules.parent();
        collector.add(nodeModules, nodeModulesGroup, project.fileName(), FileSystem::displayPath(project),
                      false);
    }
    const QString buildFoldersGroup = QStringLiteral("Build folders");
    for (const BuildFolder &build : std::as_const(buildFolders)) {
        if (liesInsideAny(build.folder, seen))
            continue;
        const Location project = build.folder.parent();
        collector.add(build.folder, buildFoldersGroup, project.fileName() + QStringLiteral(" · ") + build.kind,
                      FileSystem::displayPath(project), false);
    }

    const QString toolchainsGroup = QStringLiteral("Old toolchains");
    for (const Toolchain &toolchain : oldToolchains())
        collector.add(toolchain.folder, toolchainsGroup, toolchain.name, FileSystem::displayPath(toolchain.folder),
                      false);
    return collector.take();
}

QList<PackageCacheFolder> packageCacheFolders()
{
    struct Row
    {
        const char *label;
        Location (*base)();
        const char *folder;
    };
    // The Mac rows first, then where the same and other tools keep their caches on Linux.
    static constexpr Row kRows[] = {
        {"npm", UserPaths::home, ".npm/_cacache"},
        {"Yarn", UserPaths::home, "Library/Caches/Yarn"},
        {"pnpm", UserPaths::home, "Library/pnpm/store"},
        {"Bun", UserPaths::home, ".bun/install/cache"},
        {"Homebrew", UserPaths::home, "Library/Caches/Homebrew"},
        {"CocoaPods", UserPaths::home, "Library/Caches/CocoaPods"},
        {"Swift Package Manager", UserPaths::home, "Library/Caches/org.swift.swiftpm"},
        {"pip", UserPaths::home, "Library/Caches/pip"},
        {"Gradle", UserPaths::home, ".gradle/caches"},
        {"Go build cache", UserPaths::home, "Library/Caches/go-build"},
        {"Cargo registry", UserPaths::home, ".cargo/registry/cache"},
        {"Playwright browsers", UserPaths::home, "Library/Caches/ms-playwright"},
        {"pip", UserPaths::cacheHome, "pip"},
        {"Poetry", UserPaths::cacheHome, "pypoetry"},
        {"uv", UserPaths::cacheHome, "uv"},
        {"Yarn", UserPaths::cacheHome, "yarn"},
        {"pnpm", UserPaths::dataHome, "pnpm/store"},
        {"Go build cache", UserPaths::cacheHome, "go-build"},
        {"Go modules", UserPaths::home, "go/pkg/mod"},
        {"Cargo git checkouts", UserPaths::home, ".cargo/git/checkouts"},
        {"Maven", UserPaths::home, ".m2/repository"},
        {"NuGet", UserPaths::home, ".nuget/packages"},
        {"Playwright browsers", UserPaths::cacheHome, "ms-playwright"},
        {"node-gyp", UserPaths::cacheHome, "node-gyp"},
        {"JetBrains caches", UserPaths::cacheHome, "JetBrains"},
        {"ccache", UserPaths::cacheHome, "ccache"},
        {"ccache", UserPaths::home, ".ccache"},
        {"sccache", UserPaths::cacheHome, "sccache"},
        {"Deno", UserPaths::cacheHome, "deno"},
        {"Bazel", UserPaths::cacheHome, "bazel"},
    };
    QList<PackageCacheFolder> folders;
    for (const Row &row : kRows)
        folders.append({QString::fromLatin1(row.label), row.base().child(QByteArray(row.folder))});
    return folders;
}
