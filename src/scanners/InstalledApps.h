#pragma once

#include "platform/Location.h"

#include <QSet>
#include <QString>

// The bundle identifiers, in lower case, of every application in the application folders. Walks the
// folders afresh on every call, so an application installed or removed since the last call is seen.
QSet<QString> installedBundleIDs();

// Whether an application in the application folders other than the bundle at `app` has the
// identifier `bundleID` (without regard to case). The bundle at `app` reached through another path
// is not another application.
bool anotherApplicationHas(const QString &bundleID, const Location &app);
