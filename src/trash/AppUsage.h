#pragma once

#include "platform/Location.h"
#include "platform/RunningApplication.h"

#include <QList>

// A running application and the given files it uses, in the order the files were given.
struct AppUsage
{
    RunningApplication application;
    QList<Location> locations;
};
