#include "InstalledApps.h"

#include "platform/AppRegistry.h"
#include "platform/Bundle.h"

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
