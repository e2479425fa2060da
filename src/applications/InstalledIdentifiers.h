#pragma once

#include "platform/Location.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

// The bundle identifiers, in lower case, of every application in the application folders. Walks the
// folders afresh on every call, so an application installed or removed since the last call is seen.
QSet<QString> installedBundleIDs();

// Whether an application in the application folders other than the bundle at `app` has the
// identifier `bundleID` (without regard to case). The bundle at `app` reached through another path
// is not another application.
bool anotherApplicationHas(const QString &bundleID, const Location &app);

// Every identifier an installed application goes by, in lower case: the bundle identifiers above,
// the Flatpak IDs and the desktop-entry IDs.
QSet<QString> installedIdentifiers();

// The names of the Flatpak apps and desktop entries, to name what a Linux app keeps after it. Built
// afresh by each scan that needs it.
class LinuxAppNames
{
public:
    static LinuxAppNames build();

    // The app whose Flatpak or desktop-entry ID is `folderName` (without letter case), else the app
    // whose name, lower-cased, is `folderName` lower-cased; nothing when neither is installed.
    std::optional<QString> appNamed(const QString &folderName) const;
    // The installed Flatpak app's name for this ID (without letter case), nothing when not installed.
    std::optional<QString> flatpakName(const QString &id) const;

private:
    QHash<QString, QString> m_byIdentifier; // lower-cased identifier -> name
    QHash<QString, QString> m_byName;       // lower-cased name -> name
    QHash<QString, QString> m_flatpaks;     // lower-cased Flatpak ID -> name
};
