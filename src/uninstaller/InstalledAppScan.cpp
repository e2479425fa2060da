#include "InstalledAppScan.h"

#include "fs/TreeWalker.h"
#include "platform/Bundle.h"
#include "platform/Identity.h"
#include "platform/NameOrder.h"
#include "platform/SystemPaths.h"

#include <algorithm>

QList<Location> uninstallerApplicationRoots()
{
    return {SystemPaths::applications(), UserPaths::userApplications()};
}

QList<InstalledApp> scanInstalledApps()
{
    const QString ownIdentifier = QString::fromUtf8(Identity::bundleIdentifier);
    QList<InstalledApp> apps;
    for (const Location &root : uninstallerApplicationRoots()) {
        // The folder scan is not cut short by cancellation: a cancelled load still publishes its list.
        TreeWalker walker(root,
                          {.skipHidden = true, .skipPackageDescendants = true, .stopWhenCancelled = false});
        while (const WalkEntry *entry = walker.next()) {
            if (entry->level() >= 3) {
                walker.skipDescendants();
                continue;
            }
            const Location location = entry->location();
            if (location.extension() != QLatin1String("app"))
                continue;
            // A plain file that merely carries the extension is no application.
            const std::optional<Bundle> bundle = Bundle::open(location);
            if (!bundle)
                continue;
            const QString id = bundle->identifier();
            if (!id.isEmpty() &&
                (id.toLower().startsWith(QLatin1String("com.apple.")) || id == ownIdentifier))
                continue;
            apps.append(
                {location, location.baseName(), id.isEmpty() ? std::nullopt : std::optional<QString>(id)});
        }
    }
    std::stable_sort(apps.begin(), apps.end(), [](const InstalledApp &a, const InstalledApp &b) {
        return namesStandardLess(a.name, b.name);
    });
    return apps;
}
