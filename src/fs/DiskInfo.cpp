#include "DiskInfo.h"

#include <QStorageInfo>

std::optional<DiskInfo> DiskInfo::current()
{
    const QStorageInfo volume(QStringLiteral("/"));
    if (!volume.isValid() || volume.bytesTotal() <= 0)
        return std::nullopt;
    DiskInfo info;
    info.name = volume.name().isEmpty() ? QStringLiteral("Macintosh HD") : volume.name();
    info.total = volume.bytesTotal();
    info.available = std::max<qint64>(volume.bytesAvailable(), 0);
    return info;
}
