#include "BatchHistory.h"

#include "platform/SystemPaths.h"
#include "trashcore/UniqueFd.h"

#include <QUuid>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kSuffix = QByteArrayLiteral(".journal");

// The journal files of the folder, oldest first. Only regular files count: anything else planted
// under a journal's name is passed over, never opened for reading.
QList<Location> journals(const Location &folder)
{
    QList<Location> files;
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd)
        return files;
    DIR *dir = ::fdopendir(fd.get());
    if (!dir)
        return files;
    fd.release(); // closedir closes it
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        struct stat st;
        if (name.endsWith(kSuffix) && ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode))
            files.append(folder.child(name));
    }
    ::closedir(dir);
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

namespace BatchHistory {

Location folder()
{
    return UserPaths::stateHome().child(QByteArrayLiteral("quelm-revav/batches"));
}

QByteArray newID()
{
    return QUuid::createUuid().toRfc4122();
}

bool isInTrash(const TrashBatch::Entry &entry)
{
    if (entry.removedByTool() || entry.record.name.isEmpty())
        return false;
    const std::optional<FileIdentity> now = FileIdentity::of(entry.record.file());
    return now && now->device == entry.identity.device && now->inode == entry.identity.inode &&
           now->type == entry.identity.type;
}

QList<Kept> list()
{
    QList<Kept> kept;
    const QList<Location> files = journals(folder());
    for (auto file = files.crbegin(); file != files.crend(); ++file) {
        const bool held = BatchJournal::isHeld(*file);
        // Items of a journal still being written may be on their way; they are looked for once its
        // writer has ended.
        std::optional<BatchJournal::Contents> contents = BatchJournal::read(*file, !held);
        if (!contents)
            continue;
        Kept batch{*file, std::move(*contents), 0, 0, held};
        for (const TrashBatch::Entry &entry : std::as_const(batch.contents.batch.entries)) {
            if (!isInTrash(entry))
                continue;
            ++batch.inTrashCount;
            batch.inTrashBytes += entry.size;
        }
        if (batch.inTrashCount == 0 && !held) {
            ::unlink(file->c_str());
            continue;
        }
        kept.append(std::move(batch));
    }
    return kept;
}

std::optional<Kept> find(const QByteArray &id)
{
    for (Kept &batch : list())
        if (id.isEmpty() ? batch.inTrashCount > 0 && !batch.held : batch.contents.batch.id == id)
            return std::move(batch);
    return std::nullopt;
}

} // namespace BatchHistory
