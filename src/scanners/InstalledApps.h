#pragma once

#include <QSet>
#include <QString>

// The bundle identifiers, in lower case, of every application in the application folders. Walks the
// folders afresh on every call, so an application installed or removed since the last call is seen.
QSet<QString> installedBundleIDs();
