/*
 * Opens each application bundle the registry walk reports, to gather the identifiers or to find a
 * second holder of one, comparing in lower case.
 */
#include "InstalledApps.h"

#include "platform/AppRegistry.h"
#include "platform/Bundle.h"

#include <sys/stat.h>

QSet<QString> installedBundleIDs()
{
    QSet<QString> identifiers;
    forEachApplicationBundle([&identifiers](const Location &location) {
        const std::optional<Bundle> bundle = Bundle::open(location);
        if (!bundle)
            return;
        const QString identifier = bundle->identifier();
        if (!identifier.isEmpty())
            identifiers.insert(identifier.toLower());
    });
    return identifiers;
}

bool anotherApplicationHas(const QString &bundleID, const Location &app)
{
    struct stat own;
    const bool ownKnown = ::stat(app.c_str(), &own) == 0;
    const QString wanted = bundleID.toLower();
    bool found = false;
    forEachApplicationBundle([&](const Location &location) {
        // Without this, a later match that is `app` itself would set `found` back to false.
        if (found)
            return;
        const std::optional<Bundle> bundle = Bundle::open(location);
        if (!bundle || bundle->identifier().toLower() != wanted)
            return;
        struct stat other;
        // Device and inode together identify a bundle; if either stat fails, sameness can't be
        // shown and the match counts as another application.
        found = !ownKnown || ::stat(location.c_str(), &other) != 0 || other.st_dev != own.st_dev ||
                other.st_ino != own.st_ino;
    });
    return found;
}
