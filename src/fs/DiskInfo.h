#pragma once

#include <QString>

#include <optional>

// The name and capacities of the startup volume (on macOS) or of the volume holding the home folder.
struct DiskInfo
{
    QString name;
    qint64 total = 0;
    qint64 available = 0;

    // Nothing when the volume can't be read or reports no total capacity.
    static std::optional<DiskInfo> current();
    friend bool operator==(const DiskInfo &, const DiskInfo &) = default;
};
