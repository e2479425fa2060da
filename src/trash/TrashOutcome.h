#pragma once

#include "platform/FileIdentity.h"
#include "platform/Location.h"
#include "platform/Trash.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace Trash {

// What one Trash move did: every item it was given ends either in `moved` (exactly as it was passed
// in) or with one entry in `failures` ("name: reason"), in the order the failures arose.
struct Outcome
{
    QSet<Location> moved;
    QStringList failures;
    // Where each moved item went and what it was when it went, which is what putting it back needs.
    // Items moved by the file manager have neither.
    QHash<Location, PlatformTrash::Record> records;
    QHash<Location, FileIdentity> identities;
    // The moved items that only the administrator helper could move, and only it can put back.
    QSet<Location> movedWithAdministratorRights;
};

// What each item was when it was listed; a move leaves alone an item that no longer matches.
using Identities = QHash<Location, FileIdentity>;

} // namespace Trash
