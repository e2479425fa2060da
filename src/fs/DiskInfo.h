#pragma once

#include <QString>

#include <optional>

// The startup volume's name and capacities.
struct DiskInfo
{
    QString name;
    qint64 total = 0;
    qint64 available = 0;

    // Nothing when the volume can't be read or reports no total capacity.
    static std::optional<DiskInfo> current();
    friend bool operator==(const DiskInfo &, const DiskInfo &) = default;
};
