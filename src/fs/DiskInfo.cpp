#include "DiskInfo.h"

#include "platform/SystemPaths.h"
#include "platform/Wording.h"

#include <QStorageInfo>

std::optional<DiskInfo> DiskInfo::current()
{
#ifdef Q_OS_MACOS
    const QStorageInfo volume(QStringLiteral("/"));
#else
    // What the program cleans is the home folder, so the disk that matters is the one holding it,
    // which is often not the one mounted at "/". Its name is the file system's label (read from
    // /dev/disk/by-label).
    const QStorageInfo volume(UserPaths::home().path());
#endif
    if (!volume.isValid() || volume.bytesTotal() <= 0)
        return std::nullopt;
    DiskInfo info;
    info.name = volume.name().isEmpty() ? Wording::text(Wording::Text::StartupDiskName) : volume.name();
    info.total = volume.bytesTotal();
    info.available = std::max<qint64>(volume.bytesAvailable(), 0);
    return info;
}
