#include "CachesScanner.h"

#include "applications/AppRegistry.h"
#include "applications/InstalledIdentifiers.h"
#include "fs/FileSystem.h"
#include "platform/Cancellation.h"
#include "platform/Formatters.h"
#include "platform/Identity.h"
#include "platform/SystemPaths.h"
#include "scanners/DeveloperJunkScanner.h"
#include "scanners/ScanScope.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kMinCacheBytes = 100'000;
constexpr qint64 kMinLogBytes = 10'000;

const char *const kCachesGroup = QT_TRANSLATE_NOOP("Scanners", "App caches");
const char *const kLogsGroup = QT_TRANSLATE_NOOP("Scanners", "Logs");
const char *const kCrashReportsGroup = QT_TRANSLATE_NOOP("Scanners", "Crash reports");

// Caches that belong to the developer-junk category, which lists them under their tool's name.
const QSet<QString> &developerToolCaches()
{
    static const QSet<QString> names = {
        QStringLiteral("Homebrew"),
        QStringLiteral("CocoaPods"),
        QStringLiteral("Yarn"),
        QStringLiteral("pip"),
        QStringLiteral("pnpm"),
        QStringLiteral("go-build"),
        QStringLiteral("org.swift.swiftpm"),
        QStringLiteral("com.apple.dt.Xcode"),
        QStringLiteral("ms-playwright"),
        QStringLiteral("node-gyp"),
    };
    return names;
}

// Caches the system rebuilds at once or needs while running; trashing them gains nothing.
const QSet<QString> &systemCaches()
{
    static const QSet<QString> names = {QStringLiteral("CloudKit"), QStringLiteral("FamilyCircle"),
                                        QStringLiteral("GeoServices"), QStringLiteral("Metadata"),
                                        QStringLiteral("SiriTTS")};
    return names;
}

// Answers "which installed application is this cache folder named after". The registry walks the
// application folders, so it is built only when the first sizeable cache needs it, and each name
// is asked at most once.
class AppNameLookup
{
public:
    std::optional<QString> applicationName(const QString &bundleID)
    {
        const auto known = m_names.constFind(bundleID);
        if (known != m_names.cend())
            return *known;
        if (!m_registry)
            m_registry = AppRegistry::build();
        std::optional<QString> name;
        if (const std::optional<Bundle> app = m_registry->application(bundleID))
            name = app->location().baseName();
        m_names.insert(bundleID, name);
        return name;
    }

private:
    std::optional<AppRegistry> m_registry;
    QHash<QString, std::optional<QString>> m_names;
};

// `group` is the English title, the group's identifier too; the item shows it translated.
CleanItem makeItem(const Location &entry, const char *group, qint64 size)
{
    CleanItem item;
    item.id = entry;
    item.identity = FileIdentity::of(entry);
    item.name = entry.fileName();
    item.group = QCoreApplication::translate("Scanners", group);
    item.groupID = QString::fromUtf8(group);
    item.size = size;
    item.selectedByDefault = true;
    return item;
}

bool isPassedOver(const QString &name, const QString &ownIdentifier)
{
    if (!ownIdentifier.isEmpty() && name == ownIdentifier)
        return true;
    if (name.startsWith(QLatin1String("com.apple.")))
        return true;
    return developerToolCaches().contains(name) || systemCaches().contains(name);
}

bool isRealDirectory(const Location &location)
{
    struct stat st;
    return ::lstat(location.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// XDG_CACHE_HOME entries that are not an app's cache to list here: this program's own, the
// package caches the developer-junk category lists under their tool's name, and the thumbnails,
// which get an item of their own.
bool isPassedOverInCacheHome(const Location &entry)
{
    static const QSet<QString> names = {
        QString::fromUtf8(Identity::bundleIdentifier),
        QString::fromUtf8(Identity::applicationName),
        QStringLiteral("thumbnails"),
        QStringLiteral("pip"),
        QStringLiteral("yarn"),
        QStringLiteral("pnpm"),
        QStringLiteral("go-build"),
        QStringLiteral("ms-playwright"),
        QStringLiteral("node-gyp"),
        QStringLiteral("pypoetry"),
        QStringLiteral("JetBrains"),
    };
    if (names.contains(entry.fileName()))
        return true;
    // Every package cache of the developer-junk table, wherever in the cache folder it lies.
    for (const PackageCacheFolder &cache : packageCacheFolders())
        if (cache.folder.isInside(entry))
            return true;
    return false;
}

// The caches Chromium-family browsers and Electron apps keep inside their configuration folder, at
// its top and in each profile, as paths below that folder.
constexpr const char *kConfigCachePaths[] = {
    "Cache",
    "Code Cache",
    "GPUCache",
    "DawnCache",
    "GrShaderCache",
    "ShaderCache",
    "CachedData",
    "logs",
    "CachedExtensionVSIXs",
    "Service Worker/CacheStorage",
    "Service Worker/ScriptCache",
};

// What a profile keeps that the user would lose: a folder holding any of these is not a cache,
// whatever its name.
bool holdsProfileData(const Location &folder)
{
    static const QSet<QByteArray> kept = {"Cookies",     "Local Storage", "Session Storage", "IndexedDB",
                                          "Preferences", "Extensions",    "Login Data",      "Web Data",
                                          "History",     "Bookmarks"};
    for (const Location &entry : FileSystem::listDirectory(folder))
        if (kept.contains(entry.nativeFileName()))
            return true;
    return false;
}

// "Default", "Profile 1", "Profile 2"...
bool isProfileName(QByteArrayView name)
{
    static constexpr QByteArrayView numbered("Profile ");
    if (name == "Default")
        return true;
    if (!name.startsWith(numbered) || name.size() == numbered.size())
        return false;
    for (const char c : name.sliced(numbered.size()))
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool holdsProfile(const Location &folder)
{
    const QList<Location> entries = ScanScope::listDirectory(folder);
    return std::any_of(entries.cbegin(), entries.cend(), [](const Location &entry) {
        return isProfileName(entry.nativeFileName()) && isRealDirectory(entry);
    });
}

// Every folder from `base` down to `base`/`path` is a folder of its own, not a link to one.
bool isRealPath(const Location &base, const QByteArray &path)
{
    Location at = base;
    for (const QByteArray &component : path.split('/')) {
        at = at.child(component);
        if (!isRealDirectory(at))
            return false;
    }
    return true;
}

// Names Linux caches after the app they belong to; the desktop's entries are read only when the first
// sizeable cache needs a name.
class LinuxNameLookup
{
public:
    const LinuxAppNames &names()
    {
        if (!m_names)
            m_names = LinuxAppNames::build();
        return *m_names;
    }

private:
    std::optional<LinuxAppNames> m_names;
};

// The name of the app a configuration folder belongs to, asked only once a sizeable cache needs it.
using AppNaming = std::function<QString()>;

// The caches directly in `folder`, an app's configuration folder or one of its profiles, each named
// after the app, the folders `between` and the cache's path. False when the task was cancelled.
bool appendConfigCaches(const Location &folder, const AppNaming &appName, const QStringList &between,
                        QList<CleanItem> &items)
{
    for (const char *path : kConfigCachePaths) {
        if (CurrentTask::isCancelled())
            return false;
        const QByteArray relative(path);
        if (!isRealPath(folder, relative))
            continue;
        const Location cache = folder.child(relative);
        if (ScanScope::isExcluded(cache) || holdsProfileData(cache))
            continue;
        const qint64 size = FileSystem::totalAllocatedSize(cache);
        if (size < kMinCacheBytes)
            continue;
        CleanItem item = makeItem(cache, kCachesGroup, size);
        item.name = (QStringList{appName()} + between + QStringList{QString::fromUtf8(relative)})
                        .join(QStringLiteral(" · "));
        item.detail = FileSystem::displayPath(cache);
        items.append(item);
    }
    return true;
}

// The caches of one app's configuration folder (~/.config/chromium, ~/.config/Code): those at its
// top, those in its profiles, and those of a browser's data folder one level down, as a vendor's
// folder holds it (BraveSoftware/Brave-Browser), which shows by its profiles.
bool scanConfigFolder(const Location &appFolder, const AppNaming &appName, const QStringList &between,
                      QList<CleanItem> &items)
{
    if (!appendConfigCaches(appFolder, appName, between, items))
        return false;
    for (const Location &child : ScanScope::listDirectory(appFolder)) {
        if (!isRealDirectory(child))
            continue;
        const QByteArray name = child.nativeFileName();
        const QStringList childBetween = between + QStringList{child.fileName()};
        bool finished = true;
        if (isProfileName(name))
            finished = appendConfigCaches(child, appName, name == "Default" ? between : childBetween, items);
        else if (between.isEmpty() && holdsProfile(child))
            finished = scanConfigFolder(child, appName, childBetween, items);
        if (!finished)
            return false;
    }
    return true;
}

// The caches a Linux desktop keeps: the entries of XDG_CACHE_HOME, the caches browsers and Electron
// apps keep in XDG_CONFIG_HOME, each Flatpak app's cache in ~/.var/app/<ID>/cache and those in its
// config folder, and the thumbnail cache. False when the task was cancelled.
bool scanLinuxCaches(QList<CleanItem> &items)
{
    const Location cacheHome = UserPaths::cacheHome();
    LinuxNameLookup lookup;
    for (const Location &entry : ScanScope::listDirectory(cacheHome)) {
        if (CurrentTask::isCancelled())
            return false;
        if (isPassedOverInCacheHome(entry))
            continue;
        const qint64 size = FileSystem::totalAllocatedSize(entry);
        if (size < kMinCacheBytes)
            continue;
        CleanItem item = makeItem(entry, kCachesGroup, size);
        item.name = lookup.names().appNamed(entry.fileName()).value_or(entry.fileName());
        item.detail = FileSystem::displayPath(entry);
        items.append(item);
    }
    for (const Location &app : ScanScope::listDirectory(UserPaths::configHome())) {
        const QString folder = app.fileName();
        const AppNaming appName = [&lookup, folder] {
            return lookup.names().appNamed(folder).value_or(folder);
        };
        if (isRealDirectory(app) && !scanConfigFolder(app, appName, {}, items))
            return false;
    }

    const Location flatpakData = UserPaths::home().child(QByteArrayLiteral(".var/app"));
    for (const Location &app : ScanScope::listDirectory(flatpakData)) {
        if (CurrentTask::isCancelled())
            return false;
        // A link in place of an app's folder would make its cache lie somewhere else entirely.
        if (!isRealDirectory(app))
            continue;
        const QString id = app.fileName();
        const AppNaming appName = [&lookup, id] { return lookup.names().flatpakName(id).value_or(id); };
        const Location cache = app.child(QByteArrayLiteral("cache"));
        if (isRealDirectory(cache)) {
            const qint64 size = FileSystem::totalAllocatedSize(cache);
            if (size >= kMinCacheBytes) {
                CleanItem item = makeItem(cache, kCachesGroup, size);
                item.name = appName();
                item.detail = FileSystem::displayPath(cache);
                items.append(item);
            }
        }
        // A Flatpak holds one app, so its caches are named after it rather than its config folders.
        const Location config = app.child(QByteArrayLiteral("config"));
        if (!isRealDirectory(config))
            continue;
        for (const Location &appFolder : ScanScope::listDirectory(config)) {
            if (isRealDirectory(appFolder) && !scanConfigFolder(appFolder, appName, {}, items))
                return false;
        }
    }

    if (CurrentTask::isCancelled())
        return false;
    const Location thumbnails = cacheHome.child(QByteArrayLiteral("thumbnails"));
    const qint64 size = FileSystem::totalAllocatedSize(thumbnails);
    if (size >= kMinCacheBytes) {
        CleanItem item = makeItem(thumbnails, kCachesGroup, size);
        item.name = QStringLiteral("Thumbnails");
        item.detail = FileSystem::displayPath(thumbnails);
        items.append(item);
    }
    return !CurrentTask::isCancelled();
}

// False when the task was cancelled: the caller then drops everything.
bool scanApplicationCaches(const Location &caches, QList<CleanItem> &items)
{
    const QString ownIdentifier = QString::fromUtf8(Identity::bundleIdentifier);
    AppNameLookup lookup;
    for (const Location &entry : ScanScope::listDirectory(caches)) {
        if (CurrentTask::isCancelled())
            return false;
        const QString name = entry.fileName();
        if (isPassedOver(name, ownIdentifier))
            continue;
        const qint64 size = FileSystem::totalAllocatedSize(entry);
        if (size < kMinCacheBytes)
            continue;
        CleanItem item = makeItem(entry, kCachesGroup, size);
        if (const std::optional<QString> appName = lookup.applicationName(name)) {
            item.name = *appName;
            item.detail = name;
        } else {
            item.detail = FileSystem::displayPath(entry);
        }
        items.append(item);
    }
    return !CurrentTask::isCancelled();
}

bool scanLogs(const Location &logs, QList<CleanItem> &items)
{
    for (const Location &entry : ScanScope::listDirectory(logs)) {
        if (entry.nativeFileName() == "DiagnosticReports")
            continue;
        if (CurrentTask::isCancelled())
            return false;
        const qint64 size = FileSystem::totalAllocatedSize(entry);
        if (size < kMinLogBytes)
            continue;
        CleanItem item = makeItem(entry, kLogsGroup, size);
        item.detail = FileSystem::displayPath(entry);
        item.date = FileSystem::modificationDate(entry);
        items.append(item);
    }
    return !CurrentTask::isCancelled();
}

bool appendLog(const Location &entry, const QString &name, QList<CleanItem> &items,
               bool selectedByDefault = true)
{
    if (CurrentTask::isCancelled())
        return false;
    const qint64 size = FileSystem::totalAllocatedSize(entry);
    if (size < kMinLogBytes)
        return true;
    CleanItem item = makeItem(entry, kLogsGroup, size);
    item.name = name;
    item.detail = FileSystem::displayPath(entry);
    item.date = FileSystem::modificationDate(entry);
    item.selectedByDefault = selectedByDefault;
    items.append(item);
    return true;
}

// The logs a Linux desktop keeps: the X session's error logs, the X server's logs in
// XDG_DATA_HOME/xorg, npm's logs, and the log folders apps keep in their XDG_STATE_HOME folder.
bool scanLinuxLogs(QList<CleanItem> &items)
{
    const Location home = UserPaths::home();
    // The running session keeps writing to the live error log, so only the previous session's
    // copy is offered by default.
    const struct
    {
        const char *name;
        bool selected;
    } sessionLogs[] = {{".xsession-errors", false}, {".xsession-errors.old", true}};
    for (const auto &log : sessionLogs) {
        const Location file = home.child(QByteArray(log.name));
        if (FileSystem::existsNoFollow(file) && !appendLog(file, file.fileName(), items, log.selected))
            return false;
    }
    const Location xorg = UserPaths::dataHome().child(QByteArrayLiteral("xorg"));
    for (const Location &entry : ScanScope::listDirectory(xorg)) {
        const QByteArray name = entry.nativeFileName();
        if (!name.endsWith(".log") && !name.endsWith(".log.old"))
            continue;
        if (!appendLog(entry, entry.fileName(), items))
            return false;
    }
    const Location npmLogs = home.child(QByteArrayLiteral(".npm/_logs"));
    if (isRealPath(home, QByteArrayLiteral(".npm/_logs")) &&
        !appendLog(npmLogs, QStringLiteral("npm"), items))
        return false;
    for (const Location &app : ScanScope::listDirectory(UserPaths::stateHome())) {
        if (!isRealDirectory(app))
            continue;
        for (const char *name : {"log", "logs"}) {
            const Location logs = app.child(QByteArray(name));
            if (isRealDirectory(logs) && !appendLog(logs, app.fileName(), items))
                return false;
        }
    }
    return !CurrentTask::isCancelled();
}

CleanItem crashReport(const Location &entry, const QDateTime &now)
{
    const std::optional<QDateTime> date = FileSystem::modificationDate(entry);
    CleanItem item = makeItem(entry, kCrashReportsGroup, FileSystem::totalAllocatedSize(entry));
    if (date)
        item.detail = QCoreApplication::translate("Scanners", "Saved %1", "a relative date")
                          .arg(Format::relativeDate(*date, now));
    item.date = date;
    return item;
}

// Crash reports are small and few; once started, this pass runs to its end.
void scanCrashReports(const Location &reports, QList<CleanItem> &items)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const Location &entry : ScanScope::listDirectory(reports))
        items.append(crashReport(entry, now));
    // The system's crash folder is shared by every user: only the reports of this user are theirs
    // to move.
    const uid_t user = ::getuid();
    for (const Location &entry : ScanScope::listDirectory(SystemPaths::crashReports())) {
        struct stat st;
        if (::lstat(entry.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == user)
            items.append(crashReport(entry, now));
    }
    // Firefox and Thunderbird keep their reports in a folder of their own, natively and as Flatpaks.
    // The folder is there from the first start on, holding a few bytes of bookkeeping: it is
    // listed once it holds reports worth the look.
    QList<Location> homes{UserPaths::home()};
    for (const Location &app :
         ScanScope::listDirectory(UserPaths::home().child(QByteArrayLiteral(".var/app"))))
        if (isRealDirectory(app))
            homes.append(app);
    for (const Location &home : std::as_const(homes)) {
        for (const auto &[path, name] : {std::pair{".mozilla/firefox/Crash Reports", "Firefox"},
                                         std::pair{".thunderbird/Crash Reports", "Thunderbird"}}) {
            const QByteArray relative(path);
            if (!isRealPath(home, relative))
                continue;
            CleanItem item = crashReport(home.child(relative), now);
            if (item.size < kMinLogBytes)
                continue;
            item.name = QString::fromLatin1(name);
            items.append(item);
        }
    }
}

} // namespace

QList<CleanItem> scanCaches()
{
    const Location library = FileSystem::libraryDirectory();
    const Location logs = library.child(QByteArrayLiteral("Logs"));
    QList<CleanItem> items;
    if (!scanApplicationCaches(library.child(QByteArrayLiteral("Caches")), items) || !scanLinuxCaches(items))
        return {};
    if (!scanLogs(logs, items) || !scanLinuxLogs(items))
        return {};
    scanCrashReports(logs.child(QByteArrayLiteral("DiagnosticReports")), items);
    return items;
}
