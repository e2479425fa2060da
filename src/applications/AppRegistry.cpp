/*
 * Finds application bundles by walking the application folders, and indexes them by identifier.
 * AppRegistry::build() opens each bundle that forEachApplicationBundle() hands it, and later
 * lookups answer from that index alone.
 */
#include "AppRegistry.h"

#include "fs/TreeWalker.h"
#include "platform/SystemPaths.h"

QList<Location> applicationRoots()
{
    return {SystemPaths::applications(), SystemPaths::systemApplications(), UserPaths::userApplications()};
}

void forEachApplicationBundle(const std::function<void(const Location &)> &visit)
{
    for (const Location &root : applicationRoots()) {
        TreeWalker walker(root,
                          {.skipHidden = true, .skipPackageDescendants = true, .stopWhenCancelled = false});
        while (const WalkEntry *entry = walker.next()) {
            // Level 3 is the deepest that can match: A/B/C.app under a root is visited, while a
            // folder at level 4 is skipped with its contents.
            if (entry->level() >= 4) {
                walker.skipDescendants();
                continue;
            }
            const QByteArrayView name = entry->nativeName();
            if (!name.endsWith(".app") || name.size() <= 4)
                continue;
            visit(entry->location());
        }
    }
}

AppRegistry AppRegistry::build()
{
    AppRegistry registry;
    forEachApplicationBundle([&registry](const Location &location) {
        std::optional<Bundle> bundle = Bundle::open(location);
        if (!bundle)
            return;
        const QString id = bundle->identifier();
        // insert() would replace an earlier bundle, so this check is what lets the first folder
        // win. A bundle without an identifier can't be looked up and stays out.
        if (!id.isEmpty() && !registry.m_byID.contains(id.toLower()))
            registry.m_byID.insert(id.toLower(), *bundle);
    });
    return registry;
}

std::optional<Bundle> AppRegistry::application(const QString &bundleID) const
{
    const auto it = m_byID.constFind(bundleID.toLower());
    if (it == m_byID.cend())
        return std::nullopt;
    return *it;
}
