#include "LeftoversScanner.h"

#include "fs/FileSystem.h"
#include "fs/Orderings.h"
#include "platform/AppRegistry.h"
#include "platform/BundleIdentifier.h"
#include "platform/Cancellation.h"
#include "platform/Identity.h"
#include "scanners/InstalledApps.h"

#include <QHash>

namespace {

struct LeftoverLocation
{
    const char *folder;
    const char *label;
};

// Searched in this order; Containers is appended only with Full Disk Access.
constexpr LeftoverLocation kLocations[] = {
    {"Application Support", "Application Support"},
    {"Preferences", "Preferences"},
    {"Saved Application State", "Saved window state"},
    {"HTTPStorages", "Web storage"},
    {"WebKit", "WebKit data"},
    {"LaunchAgents", "Launch agent"},
};
constexpr LeftoverLocation kContainers = {"Containers", "Container"};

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
    const QSet<QString> installed = installedBundleIDs();
    QSet<QString> installedVendors;
    for (const QString &identifier : installed)
        installedVendors.insert(vendorPrefix(identifier));

    QList<LeftoverLocation> locations(std::begin(kLocations), std::end(kLocations));
    if (hasFullDiskAccess)
        locations.append(kContainers);

    // Built only when an entry gets past the cheap tests: most Library entries never need it.
    std::optional<AppRegistry> registry;
    QHash<QString, qsizetype> groupIndex;
    QList<QList<CleanItem>> groups; // in the order their identifiers were first found
    const Location library = FileSystem::libraryDirectory();
    for (const LeftoverLocation &row : locations) {
        const QString label = QString::fromUtf8(row.label);
        for (const Location &entry : FileSystem::listDirectory(library.child(QByteArray(row.folder)))) {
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

    Orderings::largestTotalFirst(groups);
    QList<CleanItem> items;
    for (const QList<CleanItem> &group : groups)
        items += group;
    return items;
}
