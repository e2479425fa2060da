#pragma once

#include "platform/Bundle.h"
#include "platform/Location.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>
#include <sys/types.h>

// A running application as the workspace reports it: a process of the current user whose executable
// lies inside an application bundle. A plain value; the process may have exited since it was read.
struct RunningApplication
{
    pid_t processIdentifier = 0;
    std::optional<QString> bundleIdentifier;
    std::optional<QString> localizedName;
    std::optional<Location> bundleURL;
    Bundle::ActivationPolicy activationPolicy = Bundle::ActivationPolicy::Regular;
    // When the process started (clock ticks after boot; 0 when unknown). Tells this process apart
    // from a later one that was given the same process identifier.
    quint64 startTime = 0;

    friend bool operator==(const RunningApplication &a, const RunningApplication &b)
    {
        return a.processIdentifier == b.processIdentifier;
    }
};

Q_DECLARE_METATYPE(RunningApplication)
