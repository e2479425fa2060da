/*
 * Carries moves to the Trash and back between the Qt-side types and the TrashCore engine, which
 * takes std::string paths and descriptors. moveToTrash opens the item's parent folder, checks the
 * item through that descriptor, chooses a Trash and hands the same descriptor to the engine. The
 * Record and identity it returns are what putBack later needs to find the item again. No state is
 * kept between calls, and failures come back as result values with a text or a status.
 */
#include "Trash.h"

#include "platform/SystemPaths.h"
#include "trashcore/FolderWalk.h"
#include "trashcore/TrashFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The size is passed along, so nothing here relies on a terminating null.
const QByteArray kInfoSuffix(TrashCore::kRecordSuffix.data(), qsizetype(TrashCore::kRecordSuffix.size()));

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error)) + u'.';
}

PlatformTrash::MoveResult failed(const QString &reason, bool permissionDenied = false)
{
    PlatformTrash::MoveResult result;
    result.permissionDenied = permissionDenied;
    result.errorDescription = reason;
    return result;
}

bool isPermissionError(int error)
{
    return error == EACCES || error == EPERM;
}

std::string bytes(const QByteArray &text)
{
    return text.toStdString();
}

// The home folder whose links are never followed on the way to anything.
std::string homeFolder()
{
    return bytes(QFile::encodeName(QDir::homePath()));
}

UniqueFd openFolder(const Location &folder, TrashCore::Missing missing = TrashCore::Missing::Fail)
{
    return TrashCore::openFolder(bytes(folder.native()), homeFolder(), missing, 0777);
}

// The values are given by position, so their order has to follow the members of ItemIdentity.
TrashCore::ItemIdentity engineIdentity(const FileIdentity &identity)
{
    return {dev_t(identity.device), ino_t(identity.inode), mode_t(identity.type), off_t(identity.size),
            identity.modifiedNanoseconds};
}

// The folder a record's path is relative to: none for the home Trash.
std::string topdirOf(const Location &trash)
{
    // An empty topdir stands for the home Trash. For a volume's Trash it is derived from the
    // folder's own path, so a Record needs no field for it.
    if (trash == PlatformTrash::homeTrash())
        return {};
    return TrashCore::topdirOfVolumeTrash(bytes(trash.native()));
}

} // namespace

namespace PlatformTrash {

Location homeTrash()
{
    return UserPaths::dataHome().child(QByteArrayLiteral("Trash"));
}

Location filesDirectory()
{
    return homeTrash().child(QByteArrayLiteral("files"));
}

QUrl browseUrl()
{
    return QUrl::fromLocalFile(filesDirectory().path());
}

Location Record::file() const
{
    return trash.child(QByteArrayLiteral("files")).child(name);
}

Location Record::info() const
{
    // An item named "a.txt" has its record at info/a.txt.trashinfo: the suffix is added to the
    // whole name, extension included.
    return trash.child(QByteArrayLiteral("info")).child(name + kInfoSuffix);
}

QString changedReason()
{
    return QCoreApplication::translate("Trash", "it changed since the scan. Scan again to review it.");
}

// A parent that can't be opened, an empty name and a failed fstatat all count as changed. The
// order of the conditions matters: `st` is read only once fstatat has filled it.
bool isUnchanged(const Location &location, const FileIdentity &listed)
{
    struct stat st;
    const UniqueFd parent = openFolder(location.parent());
    return parent && !location.nativeFileName().isEmpty() &&
           ::fstatat(parent.get(), location.nativeFileName().constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           listed.matches(FileIdentity::fromStat(st));
}

MoveResult moveToTrash(const Location &location, const std::optional<FileIdentity> &listed)
{
    const QByteArray name = location.nativeFileName();
    // Without a name there is nothing to rename inside a parent folder, so this is refused before
    // anything is opened.
    if (name.isEmpty() || location.native() == "/")
        return failed(errnoText(EINVAL));
    // The rename below starts from this descriptor, so the folder checked is the folder moved from.
    const UniqueFd parent = openFolder(location.parent());
    if (!parent) {
        // errno is saved first, because later calls may overwrite it.
        const int error = errno;
        // For a listed item, a link or a non-folder on the way means the path is no longer what
        // was scanned.
        if (error == ELOOP || error == ENOTDIR)
            return failed(listed
                              ? changedReason()
                              : QCoreApplication::translate(
                                    "Trash", "A folder on its way is a symbolic link, so it wasn’t moved."));
        return failed(errnoText(error));
    }
    struct stat st;
    // A symbolic link is checked as itself, not as the file it points to.
    if (::fstatat(parent.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return failed(errnoText(errno));
    const FileIdentity identity = FileIdentity::fromStat(st);
    if (listed && !listed->matches(identity))
        return failed(changedReason());

    // The item's device number goes into the choice because a rename can't cross file systems.
    const std::optional<TrashCore::TrashLocation> choice = TrashCore::chooseTrash(
        bytes(location.native()), st.st_dev, bytes(homeTrash().native()), homeFolder(), ::getuid());
    if (!choice)
        return failed(QCoreApplication::translate("Trash", "Its volume has no Trash that could be used."));
    const TrashCore::TrashFolder trash(choice->folder, choice->topdir, homeFolder(), ::getuid());
    // With no error number, EPERM keeps the text from describing error 0, which reads as success.
    if (trash.problem() != TrashCore::TrashFolder::Problem::None)
        return failed(errnoText(trash.error() ? trash.error() : EPERM));

    using Status = TrashCore::MoveOutcome::Status;
    const TrashCore::MoveOutcome outcome =
        TrashCore::moveToTrash(trash, parent.get(), bytes(name), bytes(name), bytes(location.native()));
    switch (outcome.status) {
    case Status::Moved: {
        MoveResult result;
        result.moved = true;
        // The name and date come from the engine's outcome rather than from the item, since
        // putBack looks up the item and its record by them.
        result.record =
            Record{Location::fromNative(QByteArray::fromStdString(choice->folder)),
                   QByteArray::fromStdString(outcome.name), QByteArray::fromStdString(outcome.deletionDate)};
        result.identity = identity;
        return result;
    }
    case Status::NoFreeName:
        return failed(QCoreApplication::translate("Trash", "The Trash has no free name for it."));
    case Status::RenameFailed:
        // Equal device numbers don't rule this out: Linux also refuses a rename between two bind
        // mounts of one file system.
        if (outcome.error == EXDEV)
            return failed(QCoreApplication::translate(
                "Trash", "It’s on another volume than its Trash, and it’s never copied."));
        // Only a failed rename can set permissionDenied; EACCES on opening the parent, for
        // example, leaves it false.
        return failed(errnoText(outcome.error), isPermissionError(outcome.error));
    case Status::RecordFailed:
    case Status::Stopped:
        break;
    }
    return failed(errnoText(outcome.error));
}

PutBackItemResult putBack(const Record &record, const FileIdentity &moved, const Location &original)
{
    const TrashCore::TrashFolder trash(bytes(record.trash.native()), topdirOf(record.trash), homeFolder(),
                                       ::getuid());
    // A Trash folder that can't be used is reported as not holding the item, without an error
    // text.
    if (trash.problem() != TrashCore::TrashFolder::Problem::None)
        return {PutBackStatus::NotInTrash, {}};
    const TrashCore::PutBackOutcome outcome =
        TrashCore::putBack(trash, bytes(record.name), bytes(original.native()), bytes(record.deletionDate),
                           engineIdentity(moved), homeFolder(), TrashCore::Missing::Create, 0777);
    // There is no default label, so a compiler that checks enum switches can point out a status
    // not handled here.
    switch (outcome.status) {
    case TrashCore::PutBackStatus::Restored:
        return {PutBackStatus::Restored, {}};
    case TrashCore::PutBackStatus::NotInTrash:
        return {PutBackStatus::NotInTrash, {}};
    case TrashCore::PutBackStatus::PlaceTaken:
        return {PutBackStatus::PlaceTaken, {}};
    case TrashCore::PutBackStatus::Failed:
        break;
    }
    return {PutBackStatus::Failed, errnoText(outcome.error)};
}

} // namespace PlatformTrash
