#include "LargeFilesScanner.h"

#include "fs/FileSystem.h"
#include "fs/IoPool.h"
#include "fs/Orderings.h"
#include "platform/Cancellation.h"
#include "platform/Formatters.h"
#include "scanners/ScanScope.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include <sys/stat.h>

namespace {

bool isWalked(const Location &entry)
{
    const QByteArray name = entry.nativeFileName();
    if (name.startsWith('.') || name == "Library" || name == "Applications")
        return false;
    // A link at the top of the home folder may lead anywhere (another volume, the root); what lies
    // behind it is not the user's home, and trashing through it would not free this disk.
    struct stat st;
    return ::lstat(entry.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct LargeFile
{
    ParallelWalk::Order order;
    Location location;
    QString name;
    FileIdentity identity;
    qint64 size;
    QDateTime opened;
};

// The large files below `top`, in the order of a sequential walk.
std::vector<LargeFile> findLargeFiles(const Location &top, qint64 minBytes)
{
    std::array<std::vector<LargeFile>, IoPool::kWorkers> found;
    ScanScope::walk(top, {.skipHidden = true, .skipPackageDescendants = true},
                    [&](const WalkEntry &entry, const ParallelWalk::Order &order, int worker) {
                        if (entry.isRegularFile() && entry.allocatedSize() >= minBytes)
                            found[size_t(worker)].push_back(LargeFile{
                                order, entry.location(), entry.name(), FileIdentity::fromStat(entry.stat()),
                                entry.allocatedSize(), entry.accessDate()});
                        return true;
                    });
    std::vector<LargeFile> files;
    for (std::vector<LargeFile> &some : found)
        std::move(some.begin(), some.end(), std::back_inserter(files));
    std::sort(files.begin(), files.end(),
              [](const LargeFile &a, const LargeFile &b) { return a.order < b.order; });
    return files;
}

} // namespace

QList<CleanItem> scanLargeFiles(qint64 minBytes)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // One list per top-level folder, in listing order, so groups of equal totals keep a stable order.
    QList<QList<CleanItem>> groups;
    for (const Location &top : ScanScope::listDirectory(FileSystem::homeDirectory())) {
        if (!isWalked(top))
            continue;
        const QString group = top.fileName();
        QList<CleanItem> found;
        // The detail shows the parent folder, shared by runs of files: format it once per folder.
        QByteArray lastParent;
        QString lastParentText;
        for (LargeFile &file : findLargeFiles(top, minBytes)) {
            CleanItem item;
            item.id = std::move(file.location);
            item.identity = file.identity;
            item.name = std::move(file.name);
            const Location parent = item.id.parent();
            if (parent.native() != lastParent) {
                lastParent = parent.native();
                lastParentText = FileSystem::displayPath(parent);
            }
            item.detail =
                QCoreApplication::translate("Scanners", "%1 · opened %2", "a folder and a relative date")
                    .arg(lastParentText, Format::relativeDate(file.opened, now));
            item.group = group;
            item.groupID = group;
            item.size = file.size;
            item.date = file.opened;
            found.append(item);
        }
        // The walk ends early when the task is cancelled; a partial list must not look complete.
        if (CurrentTask::isCancelled())
            return {};
        if (!found.isEmpty())
            groups.append(found);
    }
    Orderings::largestTotalFirst(groups);
    QList<CleanItem> items;
    for (const QList<CleanItem> &group : std::as_const(groups))
        items.append(group);
    return items;
}
