#include "trashcore/TrashFolder.h"

#include "trashcore/NoReplaceRename.h"
#include "trashcore/SmallFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace TrashCore {

namespace {

// A record is a few hundred bytes; a path can't make it much more than this.
constexpr std::size_t kMaxRecordBytes = std::size_t(64) * 1024;

// `name` in `folder` made (0700) if missing, and then a real folder owned by `uid`.
UniqueFd ownFolder(int folder, const char *name, uid_t uid)
{
    if (::mkdirat(folder, name, 0700) != 0 && errno != EEXIST)
        return {};
    UniqueFd fd(::openat(folder, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (!fd || ::fstat(fd.get(), &st) != 0)
        return {};
    if (st.st_uid != uid) {
        errno = EPERM;
        return {};
    }
    return fd;
}

// A Trash folder with its files/ and info/, all made as needed and all ours.
bool prepared(int folder, const char *name, uid_t uid)
{
    const UniqueFd trash = ownFolder(folder, name, uid);
    return trash && ownFolder(trash.get(), "files", uid) && ownFolder(trash.get(), "info", uid);
}

std::string child(const std::string &folder, const std::string &name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The highest folder above `path` on `device`.
std::string topFolder(const std::string &path, dev_t device)
{
    std::string top = parentOf(path);
    while (top != "/") {
        const std::string up = parentOf(top);
        struct stat st;
        if (::lstat(up.c_str(), &st) != 0 || st.st_dev != device)
            break;
        top = up;
    }
    return top;
}

std::string recordName(const std::string &name)
{
    return name + std::string(kRecordSuffix);
}

MoveOutcome failure(MoveOutcome::Status status, int error)
{
    MoveOutcome outcome;
    outcome.status = status;
    outcome.error = error;
    return outcome;
}

} // namespace

std::optional<TrashLocation> volumeTrash(const std::string &topdir, const std::string &home, uid_t uid)
{
    const UniqueFd top = openFolder(topdir, home);
    if (!top)
        return std::nullopt;
    const std::string id = std::to_string(uid);
    struct stat st;
    if (::fstatat(top.get(), ".Trash", &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
        (st.st_mode & S_ISVTX)) {
        const UniqueFd shared(::openat(top.get(), ".Trash", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (shared && prepared(shared.get(), id.c_str(), uid))
            return TrashLocation{child(child(topdir, ".Trash"), id), topdir};
    }
    const std::string own = ".Trash-" + id;
    if (prepared(top.get(), own.c_str(), uid))
        return TrashLocation{child(topdir, own), topdir};
    return std::nullopt;
}

std::optional<TrashLocation> chooseTrash(const std::string &itemPath, dev_t itemDevice,
                                         const std::string &homeTrash, const std::string &home, uid_t uid)
{
    const UniqueFd above = openFolder(parentOf(homeTrash), home, Missing::Create, 0700);
    const std::string name = nameOf(homeTrash);
    struct stat st;
    if (above && prepared(above.get(), name.c_str(), uid) &&
        ::fstatat(above.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_dev == itemDevice)
        return TrashLocation{homeTrash, {}};
    return volumeTrash(topFolder(itemPath, itemDevice), home, uid);
}

std::string topdirOfVolumeTrash(const std::string &trashFolder)
{
    const std::string parent = parentOf(trashFolder);
    return nameOf(parent) == ".Trash" ? parentOf(parent) : parent;
}

TrashFolder::TrashFolder(const std::string &folder, std::string topdir, const std::string &home, uid_t owner)
    : m_topdir(std::move(topdir))
{
    const auto cantOpen = [this](int error) {
        m_problem = error == ELOOP ? Problem::Linked : Problem::CantOpen;
        m_error = error;
    };
    UniqueFd trash = openFolder(folder, home);
    if (!trash) {
        cantOpen(errno);
        return;
    }
    m_files.reset(::openat(trash.get(), "files", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    m_info.reset(::openat(trash.get(), "info", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat filesStat;
    struct stat infoStat;
    if (!m_files || !m_info || ::fstat(m_files.get(), &filesStat) != 0 ||
        ::fstat(m_info.get(), &infoStat) != 0) {
        const int error = errno;
        m_files.reset();
        m_info.reset();
        // A link in place of files/ or info/ fails O_DIRECTORY with ENOTDIR.
        struct stat st;
        for (const char *name : {"files", "info"})
            if (::fstatat(trash.get(), name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
                cantOpen(ELOOP);
                return;
            }
        cantOpen(error);
        return;
    }
    if (filesStat.st_uid != owner || infoStat.st_uid != owner) {
        m_files.reset();
        m_info.reset();
        m_problem = Problem::NotYours;
        return;
    }
    m_device = filesStat.st_dev;
    m_infoGroup = infoStat.st_gid;
    m_folder = std::move(trash);
}

Reservation reserveName(const TrashFolder &trash, const std::string &wantedName,
                        const std::string &originalPath, const MoveOptions &options, int firstAttempt)
{
    Reservation reserved;
    if (trash.problem() != TrashFolder::Problem::None) {
        reserved.error = trash.error() ? trash.error() : EPERM;
        return reserved;
    }
    reserved.deletionDate = localTimestamp();
    const std::string text = recordText({recordPath(originalPath, trash.topdir()), reserved.deletionDate});
    for (int attempt = firstAttempt; attempt <= kMaxNameAttempts; ++attempt) {
        const std::string target = candidateName(wantedName, attempt);
        // A name taken in files/ without a record is taken all the same; looking first spares a record
        // written and flushed for nothing.
        struct stat taken;
        if (::fstatat(trash.files(), target.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0 ||
            (options.nameHeld && options.nameHeld(target)))
            continue;
        if (errno != ENOENT) {
            reserved.error = errno;
            return reserved;
        }

        // The record is what reserves a name in the Trash for every program that moves there.
        const std::string record = recordName(target);
        const UniqueFd recordFile(::openat(trash.info(), record.c_str(),
                                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!recordFile) {
            if (errno == EEXIST)
                continue;
            reserved.error = errno;
            return reserved;
        }
        // An item must never be in files/ without its record, even after a power cut: the record's
        // content and then its name in info/ reach the disk before the rename does (the rename itself
        // may be lost, which leaves only a record naming nothing, and the item where it was).
        if (!TrashCore::writeAll(recordFile.get(), text) ||
            (options.recordOwner &&
             ::fchown(recordFile.get(), *options.recordOwner, options.recordGroup) != 0) ||
            ::fsync(recordFile.get()) != 0 || ::fsync(trash.info()) != 0) {
            reserved.error = errno;
            ::unlinkat(trash.info(), record.c_str(), 0);
            return reserved;
        }
        reserved.status = Reservation::Status::Reserved;
        reserved.name = target;
        reserved.attempt = attempt;
        return reserved;
    }
    reserved.status = Reservation::Status::NoFreeName;
    reserved.error = EEXIST;
    return reserved;
}

void removeRecord(const TrashFolder &trash, const std::string &name)
{
    ::unlinkat(trash.info(), recordName(name).c_str(), 0);
}

MoveOutcome moveToTrash(const TrashFolder &trash, int fromFolder, const std::string &fromName,
                        const std::string &wantedName, const std::string &originalPath,
                        const MoveOptions &options)
{
    for (int attempt = 1;;) {
        const Reservation reserved = reserveName(trash, wantedName, originalPath, options, attempt);
        if (reserved.status == Reservation::Status::NoFreeName)
            return failure(MoveOutcome::Status::NoFreeName, reserved.error);
        if (reserved.status != Reservation::Status::Reserved)
            return failure(MoveOutcome::Status::RecordFailed, reserved.error);
        if (options.beforeRename && !options.beforeRename(reserved.name, reserved.deletionDate)) {
            const int error = errno;
            removeRecord(trash, reserved.name);
            return failure(MoveOutcome::Status::Stopped, error);
        }
        if (renameNoReplace(fromFolder, fromName.c_str(), trash.files(), reserved.name.c_str()) == 0) {
            MoveOutcome outcome;
            outcome.status = MoveOutcome::Status::Moved;
            outcome.name = reserved.name;
            outcome.deletionDate = reserved.deletionDate;
            return outcome;
        }
        const int error = errno;
        removeRecord(trash, reserved.name);
        if (error != EEXIST && error != ENOTEMPTY)
            return failure(MoveOutcome::Status::RenameFailed, error);
        attempt = reserved.attempt + 1; // the name was taken after it was looked at
    }
}

std::optional<TrashRecord> readRecord(const TrashFolder &trash, const std::string &name)
{
    if (trash.problem() != TrashFolder::Problem::None)
        return std::nullopt;
    const std::optional<std::string> text =
        readSmallFile(trash.info(), recordName(name).c_str(), kMaxRecordBytes, O_NOFOLLOW);
    return text ? parseRecord(*text) : std::nullopt;
}

bool isOurs(const TrashFolder &trash, const std::string &name, const std::string &originalPath,
            const std::string &deletionDate, const ItemIdentity &identity)
{
    const std::optional<TrashRecord> record = readRecord(trash, name);
    if (!record || record->path != recordPath(originalPath, trash.topdir()) ||
        (!deletionDate.empty() && record->deletionDate != deletionDate))
        return false;
    struct stat st;
    return ::fstatat(trash.files(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           ItemIdentity::fromStat(st) == identity;
}

PutBackOutcome restore(const TrashFolder &trash, const std::string &name, int toFolder,
                       const std::string &toName)
{
    if (renameNoReplace(trash.files(), name.c_str(), toFolder, toName.c_str()) != 0) {
        const int error = errno;
        struct stat st;
        switch (error) {
        case EEXIST:
        case ENOTEMPTY:
            return {PutBackStatus::PlaceTaken, 0};
        case ENOENT:
            // Either the item left the Trash, or the folder it goes into was removed meanwhile and it
            // may come back on another try.
            if (::fstatat(trash.files(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
                return {PutBackStatus::Failed, ENOENT};
            return {PutBackStatus::NotInTrash, 0};
        default:
            return {PutBackStatus::Failed, error};
        }
    }
    // The item is back; a record left behind would only list it in the Trash a second time.
    removeRecord(trash, name);
    return {PutBackStatus::Restored, 0};
}

PutBackOutcome putBack(const TrashFolder &trash, const std::string &name, const std::string &originalPath,
                       const std::string &deletionDate, const ItemIdentity &identity, const std::string &home,
                       Missing missing, mode_t mode)
{
    if (!isOurs(trash, name, originalPath, deletionDate, identity))
        return {PutBackStatus::NotInTrash, 0};
    const std::string toName = nameOf(originalPath);
    if (toName.empty() || toName == "." || toName == "..")
        return {PutBackStatus::Failed, EINVAL};
    const UniqueFd parent = openFolder(parentOf(originalPath), home, missing, mode);
    if (!parent) {
        // A link or a file where one of its folders was.
        if (errno == ELOOP || errno == ENOTDIR || errno == EEXIST)
            return {PutBackStatus::PlaceTaken, 0};
        return {PutBackStatus::Failed, errno};
    }
    return restore(trash, name, parent.get(), toName);
}

} // namespace TrashCore
