#include "DeveloperJunkScanner.h"

#include "fs/FileSystem.h"
#include "fs/TreeWalker.h"
#include "platform/Cancellation.h"

#include <QRegularExpression>
#include <QSet>

namespace {

constexpr qint64 kMinBytes = 1'000'000;
// Folders at this depth below a project folder are still looked at, but not entered.
constexpr int kMaxNodeModulesDepth = 6;

struct PackageCache
{
    const char *label;
    const char *folder; // relative to the home folder
};

constexpr PackageCache kPackageCaches[] = {
    {"npm", ".npm/_cacache"},
    {"Yarn", "Library/Caches/Yarn"},
    {"pnpm", "Library/pnpm/store"},
    {"Bun", ".bun/install/cache"},
    {"Homebrew", "Library/Caches/Homebrew"},
    {"CocoaPods", "Library/Caches/CocoaPods"},
    {"Swift Package Manager", "Library/Caches/org.swift.swiftpm"},
    {"pip", "Library/Caches/pip"},
    {"Gradle", ".gradle/caches"},
    {"Go build cache", "Library/Caches/go-build"},
    {"Cargo registry", ".cargo/registry/cache"},
    {"Playwright browsers", "Library/Caches/ms-playwright"},
};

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

QList<Location> findNodeModules(const Location &projectFolder)
{
    QList<Location> found;
    TreeWalker walker(projectFolder, {.skipHidden = true, .skipPackageDescendants = true});
    while (const WalkEntry *entry = walker.next()) {
        if (!entry->isDirectory())
            continue;
        if (entry->nativeName() == "node_modules") {
            found.append(entry->location());
            walker.skipDescendants();
        } else if (entry->level() >= kMaxNodeModulesDepth) {
            walker.skipDescendants();
        }
    }
    return found;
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
    for (const PackageCache &cache : kPackageCaches) {
        const Location folder = home.child(QByteArray(cache.folder));
        collector.add(folder, packageCachesGroup, QString::fromLatin1(cache.label),
                      FileSystem::displayPath(folder), true);
    }

    // Overlapping project folders (one inside another, or one inside a node_modules folder) find
    // the same folders twice or a folder inside another; listing each tree once keeps sizes from
    // being counted twice.
    QList<Location> nodeModulesFolders;
    QSet<Location> seen;
    for (const Location &projectFolder : projectFolders) {
        for (const Location &nodeModules : findNodeModules(projectFolder)) {
            if (!seen.contains(nodeModules)) {
                seen.insert(nodeModules);
                nodeModulesFolders.append(nodeModules);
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
    return collector.take();
}
