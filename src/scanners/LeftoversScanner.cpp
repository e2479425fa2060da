#include "LeftoversScanner.h"

#include "applications/AppRegistry.h"
#include "applications/FlatpakCatalogue.h"
#include "applications/InstalledIdentifiers.h"
#include "fs/FileSystem.h"
#include "fs/Orderings.h"
#include "platform/BundleIdentifier.h"
#include "platform/Cancellation.h"
#include "platform/Identity.h"
#include "platform/SystemPaths.h"
#include "scanners/ScanScope.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

struct LeftoverLocation
{
    Location (*base)();
    const char *folder; // below `base`; empty for `base` itself
    const char *label;
};

// Searched in this order: the Library folders, then where a Linux desktop keeps the same things.
// Containers is appended only with Full Disk Access.
constexpr LeftoverLocation kLocations[] = {
    {FileSystem::libraryDirectory, "Application Support",
     QT_TRANSLATE_NOOP("Footprint", "Application Support")},
    {FileSystem::libraryDirectory, "Preferences", QT_TRANSLATE_NOOP("Footprint", "Preferences")},
    {FileSystem::libraryDirectory, "Saved Application State",
     QT_TRANSLATE_NOOP("Footprint", "Saved window state")},
    {FileSystem::libraryDirectory, "HTTPStorages", QT_TRANSLATE_NOOP("Footprint", "Web storage")},
    {FileSystem::libraryDirectory, "WebKit", QT_TRANSLATE_NOOP("Footprint", "WebKit data")},
    {FileSystem::libraryDirectory, "LaunchAgents", QT_TRANSLATE_NOOP("Footprint", "Launch agent")},
    {UserPaths::home, ".var/app", QT_TRANSLATE_NOOP("Footprint", "App data")},
    {UserPaths::configHome, "", QT_TRANSLATE_NOOP("Footprint", "Settings")},
    {UserPaths::dataHome, "", QT_TRANSLATE_NOOP("Footprint", "Data")},
    {UserPaths::stateHome, "", QT_TRANSLATE_NOOP("Footprint", "State")},
};
constexpr LeftoverLocation kContainers = {FileSystem::libraryDirectory, "Containers",
                                          QT_TRANSLATE_NOOP("Footprint", "Container")};

Location folderOf(const LeftoverLocation &row)
{
    const Location base = row.base();
    return *row.folder ? base.child(QByteArray(row.folder)) : base;
}

const char *const kSuffixes[] = {".plist", ".savedState", ".binarycookies"};

} // namespace

std::optional<QString> bundleIDFromLeftoverName(const QString &name)
{
    QString identifier = name;
    for (const char *suffix : kSuffixes) {
        const QLatin1String s(suffix);
        if (identifier.endsWith(s))
            identifier.chop(s.size());
    }
    if (!hasBundleIdentifierShape(identifier))
        return std::nullopt;
    const QString lower = identifier.toLower();
    if (lower.startsWith(QLatin1String("com.apple.")))
        return std::nullopt;
    if (lower.startsWith(QString::fromUtf8(Identity::vendorPrefix).toLower() + u'.'))
        return std::nullopt;
    return identifier;
}

QString vendorPrefix(const QString &bundleID)
{
    return bundleID.split(u'.', Qt::SkipEmptyParts).mid(0, 2).join(u'.');
}

QList<CleanItem> scanLeftovers(bool hasFullDiskAccess)
{
    const QSet<QString> installed = installedIdentifiers();
    QSet<QString> installedVendors;
    for (const QString &identifier : installed)
        installedVendors.insert(vendorPrefix(identifier));

    QList<LeftoverLocation> rows(std::begin(kLocations), std::end(kLocations));
    if (hasFullDiskAccess) {
        const auto afterLibrary = std::find_if(rows.cbegin(), rows.cend(), [](const LeftoverLocation &row) {
            return row.base != FileSystem::libraryDirectory;
        });
        rows.insert(afterLibrary, kContainers);
    }

    // Built only when an entry gets past the cheap tests: most Library entries never need it.
    std::optional<AppRegistry> registry;
    QHash<QString, qsizetype> groupIndex;
    QList<QList<CleanItem>> groups; // in the order their identifiers were first found
    QSet<Location> searched;
    for (const LeftoverLocation &row : std::as_const(rows)) {
        // XDG variables may name one folder twice (or the Library's); its entries are listed once.
        const Location folder = folderOf(row);
        if (searched.contains(folder))
            continue;
        searched.insert(folder);
        const QString label = QCoreApplication::translate("Footprint", row.label);
        for (const Location &entry : ScanScope::listDirectory(folder)) {
            if (CurrentTask::isCancelled())
                return {};
            const std::optional<QString> identifier = bundleIDFromLeftoverName(entry.fileName());
            if (!identifier)
                continue;
            const QString lower = identifier->toLower();
            if (installed.contains(lower) || installedVendors.contains(vendorPrefix(lower)))
                continue;
            if (!registry)
                registry = AppRegistry::build();
            if (registry->application(*identifier))
                continue;

            CleanItem item;
            item.id = entry;
            item.identity = FileIdentity::of(entry);
            item.name = label;
            item.detail = FileSystem::displayPath(entry);
            item.group = *identifier;
            item.groupID = *identifier;
            item.size = FileSystem::totalAllocatedSize(entry);
            item.selectedByDefault = false;
            const qsizetype index = groupIndex.value(*identifier, groups.size());
            if (index == groups.size()) {
                groupIndex.insert(*identifier, index);
                groups.append(QList<CleanItem>());
            }
            groups[index].append(item);
        }
    }
    if (CurrentTask::isCancelled())
        return {};

    // A removed Flatpak app's folders are named by its ID; the remote's catalogue still knows its name.
    QSet<QString> identifiers;
    for (const QList<CleanItem> &group : std::as_const(groups))
        identifiers.insert(group.constFirst().groupID.toLower());
    const QHash<QString, QString> names = flatpakCatalogueNames(identifiers);
    for (QList<CleanItem> &group : groups)
        for (CleanItem &item : group)
            item.group = names.value(item.groupID.toLower(), item.groupID);

    Orderings::largestTotalFirst(groups);
    QList<CleanItem> items;
    for (const QList<CleanItem> &group : groups)
        items += group;
    return items;
}
