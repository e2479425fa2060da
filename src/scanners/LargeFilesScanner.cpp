#include "LargeFilesScanner.h"

#include "fs/FileSystem.h"
#include "fs/Orderings.h"
#include "fs/TreeWalker.h"
#include "platform/Cancellation.h"
#include "platform/Formatters.h"

#include <QDateTime>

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

} // namespace

QList<CleanItem> scanLargeFiles(qint64 minBytes)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // One list per top-level folder, in listing order, so groups of equal totals keep a stable order.
    QList<QList<CleanItem>> groups;
    for (const Location &top : FileSystem::listDirectory(FileSystem::homeDirectory())) {
        if (!isWalked(top))
            continue;
        const QString group = top.fileName();
        QList<CleanItem> found;
        // The detail shows the parent folder, shared by runs of files: format it once per folder.
        QByteArray lastParent;
        QString lastParentText;
        TreeWalker walker(top, {.skipHidden = true, .skipPackageDescendants = true});
        while (const WalkEntry *entry = walker.next()) {
            if (!entry->isRegularFile())
                continue;
            const qint64 size = entry->allocatedSize();
            if (size < minBytes)
                continue;
            CleanItem item;
            item.id = entry->location();
            item.identity = FileIdentity::fromStat(entry->stat());
            item.name = entry->name();
            const Location parent = item.id.parent();
            if (parent.native() != lastParent) {
                lastParent = parent.native();
                lastParentText = FileSystem::displayPath(parent);
            }
            const QDateTime opened = entry->accessDate();
            item.detail = lastParentText + QStringLiteral(" · opened ") + Format::relativeDate(opened, now);
            item.group = group;
            item.groupID = group;
            item.size = size;
            item.date = opened;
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
