#pragma once

#include "platform/Bundle.h"
#include "platform/Location.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The application folders, in the order they are searched: /Applications, /System/Applications
// (both under the system root) and ~/Applications.
QList<Location> applicationRoots();

// Visits every application bundle in the application folders: entries at depth 1 to 3 whose
// extension is exactly "app", skipping hidden entries and the contents of packages, so helpers
// nested inside another bundle are not visited. Called with the bundle's location.
void forEachApplicationBundle(const std::function<void(const Location &)> &visit);

// Answers "which application has this bundle identifier" from an index of the application folders.
// Built once per use (a scan), so it sees the folders as they are now.
class AppRegistry
{
public:
    static AppRegistry build();

    // The first application (in folder order) with this identifier, compared without case as the
    // platform's launch services do.
    std::optional<Bundle> application(const QString &bundleID) const;
    bool contains(const QString &bundleID) const { return m_byID.contains(bundleID.toLower()); }

private:
    QHash<QString, Bundle> m_byID; // keyed by lower-cased identifier
};
