/*
 * Turns a request to trash or restore an item into a chain of renames, with ledger writes around
 * them from which a later run can tell where the item was left. The constructor settles such
 * leftovers; after that move() goes through moveFrom(), which reserves a name, stages the item,
 * hands its folders over and renames it into files/, and putBack() takes the reverse way.
 * giveBack() and returnToTrash() undo a move or a put back that fails once the item is staged.
 * Both directions share the opened Trash, the ledger and one staging folder per RootMover.
 * Failures travel through errno, so it has to be read or saved before another call can change it.
 */
#include "trashhelper/RootMover.h"

#include "trashhelper/TrashOwnership.h"

#include "trashcore/FolderWalk.h"
#include "trashcore/NoReplaceRename.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

using TrashHelperProtocol::Answer;
using TrashHelperProtocol::Direction;
using TrashHelperProtocol::Item;
using Status = TrashHelperProtocol::Answer::Status;

namespace {

const std::string kTrashLinked =
    "The Trash is reached through a symbolic link, so nothing is moved there with administrator rights.";
const std::string kTrashNotYours =
    "The Trash folder doesn’t belong to you, so nothing is moved there with administrator rights.";
const std::string kTrashLinkedBack =
    "The Trash is reached through a symbolic link, so nothing is put back from it with administrator rights.";
const std::string kTrashNotYoursBack =
    "The Trash folder doesn’t belong to you, so nothing is put back from it with administrator rights.";
const std::string kPlaceOnOtherVolume =
    "Its folder is now on another volume than the Trash, so it can’t be put back with administrator rights.";
const std::string kOddPath = "Its path isn’t a plain absolute path.";
const std::string kParentLinked =
    "A folder on its path is a symbolic link, so it isn’t moved with administrator rights.";
const std::string kChanged = "It was replaced after it was listed, so it stays where it is.";
const std::string kOtherVolume =
    "It’s on another volume than the Trash, so it can’t be moved there with administrator rights.";
const std::string kNoFreeName = "The Trash has no free name for it.";
const std::string kFolderGone = "its folder is gone.";
const std::string kNotOurs =
    "It isn’t the item moved there with administrator rights, so it stays in the Trash.";
const std::string kNoStaging = "The Trash has no room to check it: ";
const std::string kNotRecorded = "The move can’t be recorded: ";
const std::string kNotHandedOver =
    "Its folders can’t be handed over to you in the Trash, so it stays where it is.";

std::string sentence(const std::string &start, int error)
{
    // With ENOENT and the start "It can’t be reached: " this gives "It can’t be reached: No such
    // file or directory."
    return start + std::strerror(error) + ".";
}

bool isListedFile(const struct stat &st, const Item &item)
{
    // An inode number means something only within its device, so both are compared. Of the mode
    // only the type counts: a file whose permissions changed since the listing still passes, a
    // folder in place of a file does not.
    return st.st_dev == item.device && st.st_ino == item.inode &&
           TrashHelperProtocol::typeLetter(st.st_mode) == item.type;
}

Answer refused(const std::string &reason)
{
    return {Status::Refused, reason};
}

// Only root can have made it, and only root can write in it.
bool isRootsOnly(int folder)
{
    struct stat st;
    // The mask covers all group and other bits: 0700 & 077 is 0 and passes, 0750 & 077 is 050 and
    // fails.
    return ::fstat(folder, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

std::string randomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[6] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes))
        for (unsigned char &byte : bytes)
            byte = static_cast<unsigned char>(std::rand());
    std::string suffix;
    // sizeof letters counts the closing NUL, so one is taken off and the index runs from 0 to 61.
    // A byte of 200 gives 200 % 62 = 14, the letter "o".
    for (const unsigned char byte : bytes)
        suffix.push_back(letters[byte % (sizeof letters - 1)]);
    return suffix;
}

// A user without a home on record has none of their own to keep links out of; the system's links
// are still the only ones followed.
std::string homeOf(uid_t user)
{
    const struct passwd *entry = ::getpwuid(user);
    return entry && entry->pw_dir ? entry->pw_dir : std::string();
}

// Opens the staging folder `name` in the Trash, never through a link.
UniqueFd openStaging(int trash, const char *name)
{
    return UniqueFd(::openat(trash, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

} // namespace

// Members are initialised in the order the class declares them, so m_home has to stay declared
// before m_trash, which is built from it. With a Trash that has a problem nothing is settled, and
// move() and putBack() refuse every request.
RootMover::RootMover(const std::string &trashFolder, uid_t user, Ledger &ledger)
    : m_trashPath(trashFolder), m_user(user), m_home(homeOf(user)), m_ledger(ledger),
      m_trash(trashFolder, {}, m_home, user)
{
    if (m_trash.problem() == TrashCore::TrashFolder::Problem::None)
        settle();
}

UniqueFd RootMover::openParent(const std::string &path, std::string *name) const
{
    *name = TrashCore::nameOf(path);
    // A path ending in one of these names no entry of its parent that could be renamed. EINVAL is
    // the signal move() turns into kOddPath.
    if (name->empty() || *name == "." || *name == "..") {
        errno = EINVAL;
        return {};
    }
    return TrashCore::openFolder(TrashCore::parentOf(path), m_home);
}

RootMover::~RootMover()
{
    // A staging folder that still holds an item survives this, as its ledger entry points there
    // and the next run needs it.
    if (m_staging)
        removeIfEmpty(m_staging.get(), m_stagingName);
}

std::string RootMover::refusal(Direction direction) const
{
    const bool back = direction == Direction::BackFromTrash;
    using Problem = TrashCore::TrashFolder::Problem;
    // CantOpen is the one problem that comes with an error number; there EINVAL stands for a path
    // of the wrong form, as it does in openParent().
    switch (m_trash.problem()) {
    case Problem::None:
        return {};
    case Problem::Linked:
        return back ? kTrashLinkedBack : kTrashLinked;
    case Problem::NotYours:
        return back ? kTrashNotYoursBack : kTrashNotYours;
    case Problem::CantOpen:
        return m_trash.error() == EINVAL ? kOddPath
                                         : sentence("The Trash can’t be opened: ", m_trash.error());
    }
    return {};
}

bool RootMover::ensureStaging()
{
    // Once m_staging is open the loop is skipped, so later calls return true at once and reuse the
    // folder. A name that exists is never adopted, only passed over for another random one. On
    // failure errno is left for the caller, which puts it in its answer.
    for (int attempt = 0; !m_staging && attempt < 100; ++attempt) {
        const std::string name = ".revav-staging-" + randomSuffix();
        if (::mkdirat(m_trash.folder(), name.c_str(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        // The user may have put a folder of their own under that name in between.
        UniqueFd folder = openStaging(m_trash.folder(), name.c_str());
        if (!folder || !isRootsOnly(folder.get())) {
            errno = EPERM;
            return false;
        }
        // The descriptor and the name are kept together: renames go through the descriptor, which
        // stays right if the user renames the folder, while the ledger and the removal need the
        // name.
        m_staging = std::move(folder);
        m_stagingName = name;
    }
    return bool(m_staging);
}

void RootMover::removeIfEmpty(int folder, const std::string &name) const
{
    // Only when the name still leads to that folder; the user can rename anything in their Trash.
    struct stat ours, there;
    // AT_REMOVEDIR makes unlinkat fail on a folder with something in it, so a staged item is never
    // lost here. The result is ignored because a leftover empty folder does no harm to the move.
    if (::fstat(folder, &ours) == 0 &&
        ::fstatat(m_trash.folder(), name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        ours.st_dev == there.st_dev && ours.st_ino == there.st_ino)
        ::unlinkat(m_trash.folder(), name.c_str(), AT_REMOVEDIR);
}

void RootMover::settle()
{
    for (const Ledger::Entry &entry : m_ledger.entries(m_trashPath))
        settle(entry);
}

// Finds where the item of one entry is now and brings entry, record and item back into agreement.
// It looks in the staging folder first, then in files/; if it is in neither, the entry has nothing
// left to describe. An incomplete entry stands for a move under way, a complete one that names a
// staging folder for a put back under way. When an item can be moved neither way, the entry is
// kept for another run.
void RootMover::settle(const Ledger::Entry &entry)
{
    const char *name = entry.name.c_str();
    struct stat st;
    if (!entry.staging.empty()) {
        const UniqueFd staging = openStaging(m_trash.folder(), entry.staging.c_str());
        if (staging && isRootsOnly(staging.get()) &&
            ::fstatat(staging.get(), name, &st, AT_SYMLINK_NOFOLLOW) == 0 && entry.identity.isSameFile(st)) {
            // Killed while the item was checked: a move that had not reached files/ is undone, a put
            // back that had not reached the place leaves it in the Trash for another try.
            std::string base;
            // Only an unfinished move opens the original folder. An empty parent from here on
            // means the item goes into files/, whether it was being put back or its old folder
            // can’t be reached.
            UniqueFd parent = entry.complete ? UniqueFd() : openParent(entry.original, &base);
            const UniqueFd item(::openat(staging.get(), name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
            // A manifest means the folders were handed over to the user. They must be taken back
            // before the item returns to its place; if that fails the parent is dropped, and the
            // folders are handed over again for files/, which also repairs a put back killed
            // halfway through taking them back.
            if (!entry.manifest.empty() && item) {
                if (parent && TrashOwnership::takeBack(item.get(), entry.manifest))
                    parent.reset();
                if (!parent)
                    TrashOwnership::handOver(item.get(), m_user, m_trash.infoGroup());
            }
            if (parent && TrashCore::renameNoReplace(staging.get(), name, parent.get(), base.c_str()) == 0) {
                // The record goes before the entry. A run killed between the two still finds the
                // entry and removes the rest; the other way round nothing would remember the
                // record.
                unreserve(entry.name);
                m_ledger.drop(m_trashPath, entry.name);
            } else if (TrashCore::renameNoReplace(staging.get(), name, m_trash.files(), name) == 0) {
                m_ledger.complete(m_trashPath, entry.name);
            }
            removeIfEmpty(staging.get(), entry.staging);
            return;
        }
        // The folder is there but the item is not, so the kill came before the item was staged or
        // after it was moved on. files/ decides which.
        if (staging)
            removeIfEmpty(staging.get(), entry.staging);
    }
    if (::fstatat(m_trash.files(), name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        // The item reached files/ but the ledger wasn’t told, for example when the kill came
        // between the last rename in moveFrom() and complete(). Only that mark is made up for.
        if (entry.identity.isSameFile(st)) {
            if (!entry.complete || !entry.staging.empty())
                m_ledger.complete(m_trashPath, entry.name);
        } else if (!entry.complete) {
            // It never left its place; what took its name in files/ is someone else's.
            m_ledger.drop(m_trashPath, entry.name);
        }
        return;
    }
    // Any other error says nothing about where the item is, so the entry stays as it is.
    if (errno != ENOENT)
        return;
    // Back at its place, or emptied from the Trash: either way nothing is left to put back.
    if (!entry.complete || !entry.staging.empty())
        unreserve(entry.name);
    m_ledger.drop(m_trashPath, entry.name);
}

Answer RootMover::move(const Item &item)
{
    if (m_trash.problem() != TrashCore::TrashFolder::Problem::None)
        return refused(refusal(Direction::ToTrash));
    std::string name;
    const UniqueFd parent = openParent(item.path, &name);
    if (!parent) {
        // errno still comes from openParent(): EINVAL for a path with no usable name, ELOOP for a
        // link on the way.
        if (errno == EINVAL)
            return refused(kOddPath);
        return refused(errno == ELOOP ? kParentLinked : sentence("It can’t be reached: ", errno));
    }
    return moveFrom(parent.get(), name, item);
}

// Works relative to the opened parent, so a folder on the path that is renamed or swapped later
// can’t redirect the move or giveBack(). The checks before the name is reserved leave nothing to
// undo; each exit after it has to release the record and the entry, or leave both for settle().
Answer RootMover::moveFrom(int parent, const std::string &name, const Item &item)
{
    struct stat st;
    if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return refused(sentence("It can’t be reached: ", errno));
    if (!isListedFile(st, item))
        return refused(kChanged);
    // A rename can’t cross file systems. Finding that out here spares the reservation and the
    // ledger entry; the EXDEV case below covers what this check misses.
    if (st.st_dev != m_trash.device())
        return refused(kOtherVolume);
    if (!ensureStaging())
        return refused(sentence(kNoStaging, errno));

    std::string reason;
    // The manifest is empty because no folder has changed hands yet, and the last field stays
    // false until the item is in files/. The identity comes from the stat that was just compared
    // with the listing.
    Ledger::Entry entry{m_trashPath, reserveName(name, item.path, &reason),
                        item.path,   Ledger::Identity::of(st),
                        {},          m_stagingName,
                        false};
    if (entry.name.empty())
        return refused(reason);
    // Written before the item leaves its place. If the run is killed right after, settle() finds
    // the item neither staged nor in files/, and removes record and entry.
    if (!m_ledger.begin(entry)) {
        // unreserve() makes system calls of its own, so the error is saved first.
        const int error = errno;
        unreserve(entry.name);
        return refused(sentence(kNotRecorded, error));
    }
    if (TrashCore::renameNoReplace(parent, name.c_str(), m_staging.get(), entry.name.c_str()) != 0) {
        const int error = errno;
        unreserve(entry.name);
        m_ledger.drop(m_trashPath, entry.name);
        return refused(error == EXDEV ? kOtherVolume
                                      : sentence("It couldn’t be moved to the Trash: ", error));
    }
    // Checked again where nobody but root can swap it for something else.
    if (::fstatat(m_staging.get(), entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !isListedFile(st, item)) {
        giveBack(parent, name, entry.name);
        return refused(kChanged);
    }
    // Its folders go to the user, so that the Trash can be emptied; the manifest gives them back.
    const UniqueFd staged(::openat(m_staging.get(), entry.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    // The descriptor, opened without following a link, keeps the handover on the very item that
    // was just checked. No manifest counts as failure, while an empty one is a valid result.
    const std::optional<std::string> manifest =
        staged ? TrashOwnership::handOver(staged.get(), m_user, m_trash.infoGroup()) : std::nullopt;
    if (!manifest || ::fstat(staged.get(), &st) != 0) {
        giveBack(parent, name, entry.name);
        return refused(kNotHandedOver);
    }
    // The identity is taken anew because the handover can change the owner, which is part of it;
    // putBack() compares the item with this later state. The second begin() stores both before the
    // item goes where the user can reach it, so that its folders can still be taken back.
    entry.manifest = *manifest;
    entry.identity = Ledger::Identity::of(st);
    if (!m_ledger.begin(entry)) {
        const int error = errno;
        giveBack(parent, name, entry.name, entry.manifest);
        return refused(sentence(kNotRecorded, error));
    }
    // Goes round again only when the name in files/ is occupied; any other error ends the move and
    // gives the item back.
    while (TrashCore::renameNoReplace(m_staging.get(), entry.name.c_str(), m_trash.files(),
                                      entry.name.c_str()) != 0) {
        const int error = errno;
        if (error != EEXIST && error != ENOTEMPTY) {
            giveBack(parent, name, entry.name, entry.manifest);
            return refused(sentence("It couldn’t be moved to the Trash: ", error));
        }
        // Something took the name after it was reserved: another name, under which it is staged too.
        const std::string taken = entry.name;
        // The new name is reserved and entered in the ledger before the staged item is renamed to
        // it, and the old name is released only afterwards. In between both entries exist, so
        // whichever name the item bears, one of them leads to it.
        entry.name = reserveName(name, item.path, &reason);
        if (entry.name.empty() || !m_ledger.begin(entry) ||
            TrashCore::renameNoReplace(m_staging.get(), taken.c_str(), m_staging.get(), entry.name.c_str()) !=
                0) {
            if (!entry.name.empty()) {
                unreserve(entry.name);
                m_ledger.drop(m_trashPath, entry.name);
            }
            // The item still bears the old name in the staging folder, so giveBack() has to look
            // for it under that one.
            entry.name = taken;
            giveBack(parent, name, entry.name, entry.manifest);
            return refused(reason.empty() ? kNoFreeName : reason);
        }
        unreserve(taken);
        m_ledger.drop(m_trashPath, taken);
    }
    m_ledger.complete(m_trashPath, entry.name);
    return {Status::Moved, entry.name};
}

void RootMover::giveBack(int parent, const std::string &name, const std::string &staged,
                         const std::string &manifest)
{
    // An empty manifest means no folder was handed over. Otherwise the folders must be taken back
    // first, since the item would return to its place with the user as their owner; if that fails
    // it stays staged.
    if (!manifest.empty()) {
        const UniqueFd item(::openat(m_staging.get(), staged.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!item || TrashOwnership::takeBack(item.get(), manifest))
            return;
    }
    if (TrashCore::renameNoReplace(m_staging.get(), staged.c_str(), parent, name.c_str()) != 0)
        return;
    unreserve(staged);
    m_ledger.drop(m_trashPath, staged);
}

std::string RootMover::reserveName(const std::string &name, const std::string &originalPath,
                                   std::string *reason)
{
    TrashCore::MoveOptions options;
    // The record is made by root, but has to belong to the user, whose programs read and delete
    // it.
    options.recordOwner = m_user;
    options.recordGroup = m_trash.infoGroup();
    // A name the ledger holds may be an item staged under it, out of files/ for a moment.
    options.nameHeld = [this](const std::string &target) {
        return m_ledger.find(m_trashPath, target) != nullptr;
    };
    const TrashCore::Reservation reserved = TrashCore::reserveName(m_trash, name, originalPath, options);
    switch (reserved.status) {
    case TrashCore::Reservation::Status::Reserved:
        return reserved.name;
    case TrashCore::Reservation::Status::NoFreeName:
        *reason = kNoFreeName;
        return {};
    case TrashCore::Reservation::Status::RecordFailed:
        *reason = sentence("Its Trash record can’t be written: ", reserved.error);
        return {};
    }
    return {};
}

void RootMover::unreserve(const std::string &trashName) const
{
    TrashCore::removeRecord(m_trash, trashName);
}

Answer RootMover::putBack(const std::string &trashName)
{
    if (m_trash.problem() != TrashCore::TrashFolder::Problem::None)
        return refused(refusal(Direction::BackFromTrash));
    const Ledger::Entry *recorded = m_ledger.find(m_trashPath, trashName);
    // An incomplete entry is a move that never finished, so there is nothing in files/ to vouch
    // for.
    if (!recorded || !recorded->complete)
        return {Status::NotInTrash, {}};
    // A copy, because the ledger is changed below while these fields are still needed.
    const Ledger::Entry entry = *recorded;
    const char *name = trashName.c_str();
    // The caller's own file under a name the helper used is not what it moved.
    const auto answerForStranger = [&](const struct stat &st) {
        return st.st_uid == m_user && entry.identity.owner != m_user ? refused(kNotOurs)
                                                                     : Answer{Status::NotInTrash, {}};
    };
    struct stat st;
    if (::fstatat(m_trash.files(), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return refused(sentence("It can’t be reached in the Trash: ", errno));
        m_ledger.drop(m_trashPath, trashName);
        return {Status::NotInTrash, {}};
    }
    if (!entry.identity.isUnchanged(st))
        return answerForStranger(st);

    std::string base;
    const UniqueFd parent = openParent(entry.original, &base);
    if (!parent) {
        switch (errno) {
        case ENOENT:
            return refused(kFolderGone);
        case ELOOP: // a link or a file where one of its folders was
        case ENOTDIR:
            return {Status::PlaceTaken, {}};
        default:
            return refused(sentence("It can’t be put back: ", errno));
        }
    }
    struct stat there;
    // An early answer that avoids staging for nothing. It guarantees nothing, since the place can
    // be taken a moment later; the last rename, which replaces nothing, decides.
    if (::fstatat(parent.get(), base.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0)
        return {Status::PlaceTaken, {}};
    if (!ensureStaging())
        return refused(sentence(kNoStaging, errno));
    // Written before the item leaves files/, so a killed run finds a complete entry with a staging
    // folder and settle() moves the item back into files/.
    if (!m_ledger.stage(m_trashPath, trashName, m_stagingName))
        return refused(sentence(kNotRecorded, errno));
    if (TrashCore::renameNoReplace(m_trash.files(), name, m_staging.get(), name) != 0) {
        const int error = errno;
        // The item was not staged after all, so the staging mark is undone. If it vanished from
        // files/ since it was looked at, the entry goes too.
        m_ledger.complete(m_trashPath, trashName);
        if (error != ENOENT)
            return refused(sentence("It couldn’t be put back: ", error));
        m_ledger.drop(m_trashPath, trashName);
        return {Status::NotInTrash, {}};
    }
    // What was looked at in files/ may have been swapped for something else before the rename.
    if (::fstatat(m_staging.get(), name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !entry.identity.isUnchanged(st))
        return returnToTrash(trashName, answerForStranger(st));
    // Ownership is restored while the item is in the staging folder, where the user can’t add or
    // swap anything. On failure the manifest goes along to returnToTrash(), because some folders
    // may have been taken back already.
    if (!entry.manifest.empty()) {
        const UniqueFd staged(::openat(m_staging.get(), name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
        const std::optional<std::string> changed =
            staged ? TrashOwnership::takeBack(staged.get(), entry.manifest)
                   : sentence("It can’t be reached: ", errno);
        if (changed)
            return returnToTrash(trashName, refused(*changed), entry.manifest);
    }

    // The parent was opened earlier and may have been deleted since; the rename then fails with
    // ENOENT, the same answer as for a folder missing from the start.
    if (TrashCore::renameNoReplace(m_staging.get(), name, parent.get(), base.c_str()) != 0) {
        switch (errno) {
        case EEXIST:
        case ENOTEMPTY:
            return returnToTrash(trashName, {Status::PlaceTaken, {}}, entry.manifest);
        case ENOENT:
            return returnToTrash(trashName, refused(kFolderGone), entry.manifest);
        case EXDEV:
            return returnToTrash(trashName, refused(kPlaceOnOtherVolume), entry.manifest);
        default:
            return returnToTrash(trashName, refused(sentence("It couldn’t be put back: ", errno)),
                                 entry.manifest);
        }
    }
    // The item is back; a record left behind would only list it in the Trash a second time.
    unreserve(trashName);
    m_ledger.drop(m_trashPath, trashName);
    return {Status::Restored, {}};
}

// The answer is passed through unchanged whether or not the item gets back into files/, so the
// caller hears why the put back failed and not how the retreat went.
Answer RootMover::returnToTrash(const std::string &trashName, Answer answer, const std::string &manifest)
{
    // Taken back already or partly: the user gets the folders again, so the Trash stays emptiable.
    if (!manifest.empty()) {
        const UniqueFd item(::openat(m_staging.get(), trashName.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (item)
            TrashOwnership::handOver(item.get(), m_user, m_trash.infoGroup());
    }
    // When its name in files/ was taken meanwhile it stays staged; the ledger says where, and the next
    // run brings it back.
    if (TrashCore::renameNoReplace(m_staging.get(), trashName.c_str(), m_trash.files(), trashName.c_str()) ==
        0)
        m_ledger.complete(m_trashPath, trashName);
    return answer;
}
