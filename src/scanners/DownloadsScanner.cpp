#include "DownloadsScanner.h"

#include "fs/FileSystem.h"
#include "fs/Orderings.h"
#include "fs/Status.h"
#include "platform/Cancellation.h"
#include "platform/Formatters.h"
#include "platform/SystemPaths.h"
#include "scanners/ScanScope.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSet>

namespace {

const char *const kInstallersGroup = QT_TRANSLATE_NOOP("Scanners", "Installers & disk images");
const char *const kArchivesGroup = QT_TRANSLATE_NOOP("Scanners", "Archives");

const QSet<QString> &installerExtensions()
{
    static const QSet<QString> extensions = {
        QStringLiteral("dmg"), QStringLiteral("pkg"), QStringLiteral("mpkg"), QStringLiteral("iso"),
        QStringLiteral("xip"), QStringLiteral("app"),
        // What Linux software comes as: packages, bundles, self-extracting installers, disk images.
        QStringLiteral("deb"), QStringLiteral("rpm"), QStringLiteral("appimage"), QStringLiteral("flatpak"),
        QStringLiteral("flatpakref"), QStringLiteral("snap"), QStringLiteral("run"), QStringLiteral("img")};
    return extensions;
}

const QSet<QString> &archiveExtensions()
{
    static const QSet<QString> extensions = {
        QStringLiteral("zip"), QStringLiteral("rar"), QStringLiteral("7z"), QStringLiteral("tar"),
        QStringLiteral("gz"), QStringLiteral("tgz"), QStringLiteral("bz2"), QStringLiteral("xz"),
        // The compressors and tarball names common on Linux.
        QStringLiteral("zst"), QStringLiteral("lz"), QStringLiteral("lzma"), QStringLiteral("tbz2"),
        QStringLiteral("txz")};
    return extensions;
}

// The English title of a Downloads entry's group, judged by its last extension only; null when it is
// neither.
const char *groupOf(const Location &entry)
{
    const QString extension = entry.extension().toLower();
    if (installerExtensions().contains(extension))
        return kInstallersGroup;
    if (archiveExtensions().contains(extension))
        return kArchivesGroup;
    return nullptr;
}

} // namespace

DownloadsScan scanDownloads(double minAge)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Compared as doubles so that any age, however large, gives a cut-off without overflow.
    const double cutoffMSecs = double(now.toMSecsSinceEpoch()) - minAge * 1000.0;

    DownloadsScan scan;
    for (const Location &entry : ScanScope::listDirectory(UserPaths::downloads())) {
        if (CurrentTask::isCancelled())
            break;
        const char *group = groupOf(entry);
        if (!group)
            continue;
        // This platform keeps no date of adding a file to a folder; the modification date stands in.
        const std::optional<QDateTime> date = FileSystem::modificationDate(entry);
        CleanItem item;
        item.id = entry;
        item.identity = FileIdentity::of(entry);
        item.name = entry.fileName();
        if (date)
            item.detail = QCoreApplication::translate("Scanners", "Added %1", "a relative date")
                              .arg(Format::relativeDate(*date, now));
        item.group = QCoreApplication::translate("Scanners", group);
        item.groupID = QString::fromUtf8(group);
        item.size = FileSystem::totalAllocatedSize(entry);
        item.date = date;
        // Without a date an entry counts as infinitely old.
        item.selectedByDefault = !date || double(date->toMSecsSinceEpoch()) < cutoffMSecs;
        scan.items.append(item);
    }
    Orderings::groupDescendingThenLargest(scan.items);
    scan.trashSize = Status::measureTrash();
    return scan;
}
