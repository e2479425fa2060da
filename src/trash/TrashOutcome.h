#pragma once

#include "platform/Location.h"

#include <QSet>
#include <QStringList>

namespace Trash {

// What one Trash move did: every item it was given ends either in `moved` (exactly as it was passed
// in) or with one entry in `failures` ("name: reason"), in the order the failures arose.
struct Outcome
{
    QSet<Location> moved;
    QStringList failures;
};

} // namespace Trash
