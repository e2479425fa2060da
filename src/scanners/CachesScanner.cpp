#include "CachesScanner.h"

#include "fs/FileSystem.h"
#include "platform/AppRegistry.h"
#include "platform/Cancellation.h"
#include "platform/Formatters.h"
#include "platform/Identity.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <optional>

namespace {

constexpr qint64 kMinCacheBytes = 100'000;
constexpr qint64 kMinLogBytes = 10'000;

const QString kCachesGroup = QStringLiteral("App caches");
const QString kLogsGroup = QStringLiteral("Logs");
const QString kCrashReportsGroup = QStringLiteral("Crash reports");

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

CleanItem makeItem(const Location &entry, const QString &group, qint64 size)
{
    CleanItem item;
    item.id = entry;
    item.identity = FileIdentity::of(entry);
    item.name = entry.fileName();
    item.group = group;
    item.groupID = group;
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

// False when the task was cancelled: the caller then drops everything.
bool scanApplicationCaches(const Location &caches, QList<CleanItem> &items)
{
    const QString ownIdentifier = QString::fromUtf8(Identity::bundleIdentifier);
    AppNameLookup lookup;
    for (const Location &entry : FileSystem::listDirectory(caches)) {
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
    for (const Location &entry : FileSystem::listDirectory(logs)) {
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

// Crash reports are small and few; once started, this pass runs to its end.
void scanCrashReports(const Location &reports, QList<CleanItem> &items)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const Location &entry : FileSystem::listDirectory(reports)) {
        const std::optional<QDateTime> date = FileSystem::modificationDate(entry);
        CleanItem item = makeItem(entry, kCrashReportsGroup, FileSystem::totalAllocatedSize(entry));
        if (date)
            item.detail = QStringLiteral("Saved ") + Format::relativeDate(*date, now);
        item.date = date;
        items.append(item);
    }
}

} // namespace

QList<CleanItem> scanCaches()
{
    const Location library = FileSystem::libraryDirectory();
    const Location logs = library.child(QByteArrayLiteral("Logs"));
    QList<CleanItem> items;
    if (!scanApplicationCaches(library.child(QByteArrayLiteral("Caches")), items))
        return {};
    if (!scanLogs(logs, items))
        return {};
    scanCrashReports(logs.child(QByteArrayLiteral("DiagnosticReports")), items);
    return items;
}
