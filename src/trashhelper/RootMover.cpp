#include "trashhelper/RootMover.h"

#include "trashhelper/NoLinkFolders.h"
#include "trashhelper/TrashOwnership.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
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
const std::string kNotHandedOver = "Its folders can’t be handed over to you in the Trash, so it stays where it is.";
// Enough for "name 2" up to any Trash a person keeps; past it something is wrong.
constexpr int kMaxNameAttempts = 100000;

std::string sentence(const std::string &start, int error)
{
    return start + std::strerror(error) + ".";
}

bool isListedFile(const struct stat &st, const Item &item)
{
    return st.st_dev == item.device && st.st_ino == item.inode &&
           TrashHelperProtocol::typeLetter(st.st_mode) == item.type;
}

Answer refused(const std::string &reason)
{
    return {Status::Refused, reason};
}

// "name 2.ext", "name 3.ext", ... for the second and later tries: the number goes before the last
// extension; a name whose only dot leads it has no extension.
std::string candidateName(const std::string &name, int attempt)
{
    if (attempt == 1)
        return name;
    const std::size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot != 0;
    const std::string base = hasExtension ? name.substr(0, dot) : name;
    const std::string extension = hasExtension ? name.substr(dot) : std::string();
    return base + " " + std::to_string(attempt) + extension;
}

// The freedesktop.org Trash's percent-encoding of a path: every byte but the unreserved ones and "/".
std::string percentEncoded(const std::string &path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : path) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~' || c == '/') {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
    }
    return out;
}

std::string localTimestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

bool writeAll(int fd, const std::string &bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += std::size_t(n);
    }
    return true;
}


// Only root can have made it, and only root can write in it.
bool isRootsOnly(int folder)
{
    struct stat st;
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
    for (const unsigned char byte : bytes)
        suffix.push_back(letters[byte % (sizeof letters - 1)]);
    return suffix;
}

// Opens the folder of `path` without links, and its last component's name; -1 when it can't.
UniqueFd openParent(const std::string &path, std::string *name)
{
    const std::optional<std::vector<std::string>> parts = NoLinkFolders::components(path);
    if (!parts || parts->empty()) {
        errno = EINVAL;
        return UniqueFd();
    }
    *name = parts->back();
    return UniqueFd(NoLinkFolders::open(*parts, parts->size() - 1));
}

} // namespace

RootMover::RootMover(const std::string &trashFolder, uid_t user, Ledger &ledger)
    : m_trashPath(trashFolder), m_user(user), m_ledger(ledger)
{
    const std::optional<std::vector<std::string>> parts = NoLinkFolders::components(trashFolder);
    if (!parts) {
        m_problem = Problem::OddPath;
        return;
    }
    const auto cantOpen = [this](int error) {
        m_problem = error == ELOOP ? Problem::Linked : Problem::CantOpen;
        m_error = error;
    };
    UniqueFd trash(NoLinkFolders::open(*parts, parts->size()));
    if (!trash) {
        cantOpen(errno);
        return;
    }
    UniqueFd files(NoLinkFolders::openChild(trash.get(), "files"));
    UniqueFd info(files ? NoLinkFolders::openChild(trash.get(), "info") : -1);
    struct stat filesStat, infoStat;
    if (!files || !info || ::fstat(files.get(), &filesStat) != 0 || ::fstat(info.get(), &infoStat) != 0) {
        cantOpen(errno);
        return;
    }
    if (filesStat.st_uid != m_user || infoStat.st_uid != m_user) {
        m_problem = Problem::NotYours;
        return;
    }
    m_device = filesStat.st_dev;
    m_group = infoStat.st_gid;
    m_trash = std::move(trash);
    m_files = std::move(files);
    m_info = std::move(info);
    settle();
}

RootMover::~RootMover()
{
    if (m_staging)
        removeIfEmpty(m_staging.get(), m_stagingName);
}

std::string RootMover::refusal(Direction direction) const
{
    const bool back = direction == Direction::BackFromTrash;
    switch (m_problem) {
    case Problem::None:
        return {};
    case Problem::OddPath:
        return kOddPath;
    case Problem::Linked:
        return back ? kTrashLinkedBack : kTrashLinked;
    case Problem::NotYours:
        return back ? kTrashNotYoursBack : kTrashNotYours;
    case Problem::CantOpen:
        return sentence("The Trash can’t be opened: ", m_error);
    }
    return {};
}

bool RootMover::ensureStaging()
{
    for (int attempt = 0; !m_staging && attempt < 100; ++attempt) {
        const std::string name = ".revav-staging-" + randomSuffix();
        if (::mkdirat(m_trash.get(), name.c_str(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        // The user may have put a folder of their own under that name in between.
        UniqueFd folder(NoLinkFolders::openChild(m_trash.get(), name.c_str()));
        if (!folder || !isRootsOnly(folder.get())) {
            errno = EPERM;
            return false;
        }
        m_staging = std::move(folder);
        m_stagingName = name;
    }
    return bool(m_staging);
}

void RootMover::removeIfEmpty(int folder, const std::string &name) const
{
    // Only when the name still leads to that folder; the user can rename anything in their Trash.
    struct stat ours, there;
    if (::fstat(folder, &ours) == 0 &&
        ::fstatat(m_trash.get(), name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        ours.st_dev == there.st_dev && ours.st_ino == there.st_ino)
        ::unlinkat(m_trash.get(), name.c_str(), AT_REMOVEDIR);
}

void RootMover::settle()
{
    for (const Ledger::Entry &entry : m_ledger.entries(m_trashPath))
        settle(entry);
}

void RootMover::settle(const Ledger::Entry &entry)
{
    const char *name = entry.name.c_str();
    struct stat st;
    if (!entry.staging.empty()) {
        const UniqueFd staging(NoLinkFolders::openChild(m_trash.get(), entry.staging.c_str()));
        if (staging && isRootsOnly(staging.get()) &&
            ::fstatat(staging.get(), name, &st, AT_SYMLINK_NOFOLLOW) == 0 && entry.identity.isSameFile(st)) {
            // Killed while the item was checked: a move that had not reached files/ is undone, a put
            // back that had not reached the place leaves it in the Trash for another try.
            std::string base;
            UniqueFd parent = entry.complete ? UniqueFd() : openParent(entry.original, &base);
            const UniqueFd item(::openat(staging.get(), name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
            if (!entry.manifest.empty() && item) {
                if (parent && TrashOwnership::takeBack(item.get(), entry.manifest))
                    parent.reset();
                if (!parent)
                    TrashOwnership::handOver(item.get(), m_user, m_group);
            }
            if (parent && ::renameat2(staging.get(), name, parent.get(), base.c_str(), RENAME_NOREPLACE) == 0) {
                unreserve(entry.name);
                m_ledger.drop(m_trashPath, entry.name);
            } else if (::renameat2(staging.get(), name, m_files.get(), name, RENAME_NOREPLACE) == 0) {
                m_ledger.complete(m_trashPath, entry.name);
            }
            removeIfEmpty(staging.get(), entry.staging);
            return;
        }
        if (staging)
            removeIfEmpty(staging.get(), entry.staging);
    }
    if (::fstatat(m_files.get(), name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (entry.identity.isSameFile(st)) {
            if (!entry.complete || !entry.staging.empty())
                m_ledger.complete(m_trashPath, entry.name);
        } else if (!entry.complete) {
            // It never left its place; what took its name in files/ is someone else's.
            m_ledger.drop(m_trashPath, entry.name);
        }
        return;
    }
    if (errno != ENOENT)
        return;
    // Back at its place, or emptied from the Trash: either way nothing is left to put back.
    if (!entry.complete || !entry.staging.empty())
        unreserve(entry.name);
    m_ledger.drop(m_trashPath, entry.name);
}

Answer RootMover::move(const Item &item)
{
    if (m_problem != Problem::None)
        return refused(refusal(Direction::ToTrash));
    std::string name;
    const UniqueFd parent = openParent(item.path, &name);
    if (!parent) {
        if (errno == EINVAL)
            return refused(kOddPath);
        return refused(errno == ELOOP ? kParentLinked : sentence("It can’t be reached: ", errno));
    }
    return moveFrom(parent.get(), name, item);
}

Answer RootMover::moveFrom(int parent, const std::string &name, const Item &item)
{
    struct stat st;
    if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return refused(sentence("It can’t be reached: ", errno));
    if (!isListedFile(st, item))
        return refused(kChanged);
    if (st.st_dev != m_device)
        return refused(kOtherVolume);
    if (!ensureStaging())
        return refused(sentence(kNoStaging, errno));

    std::string reason;
    Ledger::Entry entry{m_trashPath, reserveName(name, item.path, &reason), item.path, Ledger::Identity::of(st),
                        {}, m_stagingName, false};
    if (entry.name.empty())
        return refused(reason);
    if (!m_ledger.begin(entry)) {
        const int error = errno;
        unreserve(entry.name);
        return refused(sentence(kNotRecorded, error));
    }
    if (::renameat2(parent, name.c_str(), m_staging.get(), entry.name.c_str(), RENAME_NOREPLACE) != 0) {
        const int error = errno;
        unreserve(entry.name);
        m_ledger.drop(m_trashPath, entry.name);
        return refused(error == EXDEV ? kOtherVolume : sentence("It couldn’t be moved to the Trash: ", error));
    }
    // Checked again where nobody but root can swap it for something else.
    if (::fstatat(m_staging.get(), entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !isListedFile(st, item)) {
        giveBack(parent, name, entry.name);
        return refused(kChanged);
    }
    // Its folders go to the user, so that the Trash can be emptied; the manifest gives them back.
    const UniqueFd staged(::openat(m_staging.get(), entry.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    const std::optional<std::string> manifest =
        staged ? TrashOwnership::handOver(staged.get(), m_user, m_group) : std::nullopt;
    if (!manifest || ::fstat(staged.get(), &st) != 0) {
        giveBack(parent, name, entry.name);
        return refused(kNotHandedOver);
    }
    entry.manifest = *manifest;
    entry.identity = Ledger::Identity::of(st);
    if (!m_ledger.begin(entry)) {
        const int error = errno;
        giveBack(parent, name, entry.name, entry.manifest);
        return refused(sentence(kNotRecorded, error));
    }
    while (::renameat2(m_staging.get(), entry.name.c_str(), m_files.get(), entry.name.c_str(),
                       RENAME_NOREPLACE) != 0) {
        const int error = errno;
        if (error != EEXIST) {
            giveBack(parent, name, entry.name, entry.manifest);
            return refused(sentence("It couldn’t be moved to the Trash: ", error));
        }
        // Something took the name after it was reserved: another name, under which it is staged too.
        const std::string taken = entry.name;
        entry.name = reserveName(name, item.path, &reason);
        if (entry.name.empty() || !m_ledger.begin(entry) ||
            ::renameat2(m_staging.get(), taken.c_str(), m_staging.get(), entry.name.c_str(), RENAME_NOREPLACE) != 0) {
            if (!entry.name.empty()) {
                unreserve(entry.name);
                m_ledger.drop(m_trashPath, entry.name);
            }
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
    if (!manifest.empty()) {
        const UniqueFd item(::openat(m_staging.get(), staged.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!item || TrashOwnership::takeBack(item.get(), manifest))
            return;
    }
    if (::renameat2(m_staging.get(), staged.c_str(), parent, name.c_str(), RENAME_NOREPLACE) != 0)
        return;
    unreserve(staged);
    m_ledger.drop(m_trashPath, staged);
}

std::string RootMover::reserveName(const std::string &name, const std::string &originalPath, std::string *reason)
{
    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        const std::string target = candidateName(name, attempt);
        struct stat taken;
        if (::fstatat(m_files.get(), target.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0 ||
            m_ledger.find(m_trashPath, target))
            continue;
        if (errno != ENOENT) {
            *reason = sentence("Its name in the Trash can’t be checked: ", errno);
            return {};
        }
        // The record is what reserves a name in the Trash for every program that moves there.
        const std::string record = target + ".trashinfo";
        const UniqueFd recordFile(
            ::openat(m_info.get(), record.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!recordFile) {
            if (errno == EEXIST)
                continue;
            *reason = sentence("Its Trash record can’t be written: ", errno);
            return {};
        }
        if (!writeRecord(recordFile.get(), originalPath) || ::fsync(recordFile.get()) != 0) {
            const int error = errno;
            ::unlinkat(m_info.get(), record.c_str(), 0);
            *reason = sentence("Its Trash record can’t be written: ", error);
            return {};
        }
        return target;
    }
    *reason = kNoFreeName;
    return {};
}

void RootMover::unreserve(const std::string &trashName) const
{
    ::unlinkat(m_info.get(), (trashName + ".trashinfo").c_str(), 0);
}

bool RootMover::writeRecord(int record, const std::string &originalPath) const
{
    const std::string text = "[Trash Info]\nPath=" + percentEncoded(originalPath) +
                             "\nDeletionDate=" + localTimestamp() + "\n";
    return writeAll(record, text) && ::fchown(record, m_user, m_group) == 0;
}

Answer RootMover::putBack(const std::string &trashName)
{
    if (m_problem != Problem::None)
        return refused(refusal(Direction::BackFromTrash));
    const Ledger::Entry *recorded = m_ledger.find(m_trashPath, trashName);
    if (!recorded || !recorded->complete)
        return {Status::NotInTrash, {}};
    const Ledger::Entry entry = *recorded;
    const char *name = trashName.c_str();
    // The caller's own file under a name the helper used is not what it moved.
    const auto answerForStranger = [&](const struct stat &st) {
        return st.st_uid == m_user && entry.identity.owner != m_user ? refused(kNotOurs)
                                                                      : Answer{Status::NotInTrash, {}};
    };
    struct stat st;
    if (::fstatat(m_files.get(), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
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
    if (::fstatat(parent.get(), base.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0)
        return {Status::PlaceTaken, {}};
    if (!ensureStaging())
        return refused(sentence(kNoStaging, errno));
    if (!m_ledger.stage(m_trashPath, trashName, m_stagingName))
        return refused(sentence(kNotRecorded, errno));
    if (::renameat2(m_files.get(), name, m_staging.get(), name, RENAME_NOREPLACE) != 0) {
        const int error = errno;
        m_ledger.complete(m_trashPath, trashName);
        if (error != ENOENT)
            return refused(sentence("It couldn’t be put back: ", error));
        m_ledger.drop(m_trashPath, trashName);
        return {Status::NotInTrash, {}};
    }
    // What was looked at in files/ may have been swapped for something else before the rename.
    if (::fstatat(m_staging.get(), name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !entry.identity.isUnchanged(st))
        return returnToTrash(trashName, answerForStranger(st));
    if (!entry.manifest.empty()) {
        const UniqueFd staged(::openat(m_staging.get(), name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
        const std::optional<std::string> changed =
            staged ? TrashOwnership::takeBack(staged.get(), entry.manifest) : sentence("It can’t be reached: ", errno);
        if (changed)
            return returnToTrash(trashName, refused(*changed), entry.manifest);
    }

    if (::renameat2(m_staging.get(), name, parent.get(), base.c_str(), RENAME_NOREPLACE) != 0) {
        switch (errno) {
        case EEXIST:
        case ENOTEMPTY:
            return returnToTrash(trashName, {Status::PlaceTaken, {}}, entry.manifest);
        case ENOENT:
            return returnToTrash(trashName, refused(kFolderGone), entry.manifest);
        case EXDEV:
            return returnToTrash(trashName, refused(kPlaceOnOtherVolume), entry.manifest);
        default:
            return returnToTrash(trashName, refused(sentence("It couldn’t be put back: ", errno)), entry.manifest);
        }
    }
    // The item is back; a record left behind would only list it in the Trash a second time.
    unreserve(trashName);
    m_ledger.drop(m_trashPath, trashName);
    return {Status::Restored, {}};
}

Answer RootMover::returnToTrash(const std::string &trashName, Answer answer, const std::string &manifest)
{
    // Taken back already or partly: the user gets the folders again, so the Trash stays emptiable.
    if (!manifest.empty()) {
        const UniqueFd item(::openat(m_staging.get(), trashName.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (item)
            TrashOwnership::handOver(item.get(), m_user, m_group);
    }
    // When its name in files/ was taken meanwhile it stays staged; the ledger says where, and the next
    // run brings it back.
    if (::renameat2(m_staging.get(), trashName.c_str(), m_files.get(), trashName.c_str(), RENAME_NOREPLACE) == 0)
        m_ledger.complete(m_trashPath, trashName);
    return answer;
}
