#include "RootMover.h"

#include "trashcore/UniqueFd.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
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
// Enough for "name 2" up to any Trash a person keeps; past it something is wrong.
constexpr int kMaxNameAttempts = 100000;

std::string sentence(const std::string &start, int error)
{
    return start + std::strerror(error) + ".";
}

using Descriptor = UniqueFd;

// The path's components; nothing when it is not absolute or holds "." or "..", which a listed path
// never does.
std::optional<std::vector<std::string>> components(const std::string &path)
{
    if (path.empty() || path.front() != '/')
        return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "." || part == "..")
            return std::nullopt;
        if (!part.empty())
            parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

// Opens the folder `name` inside `parent` unless it is a symbolic link; -1 with errno set on failure,
// ELOOP for a link (O_DIRECTORY answers ENOTDIR for one before O_NOFOLLOW is asked).
int openChildFolder(int parent, const char *name)
{
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOTDIR) {
        struct stat st;
        if (::fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            errno = ELOOP;
        else
            errno = ENOTDIR;
    }
    return fd;
}

// Folders missing on the way are made, as mkdir -p would, for putting back. Each belongs to the owner
// of the folder it is made in (root in the system's folders, the user in their own), with that
// folder's permissions but never writable by anyone else: the user gains no place to write that the
// system did not give.
enum class Missing { Fail, Make };

// Opens the folder made of the first `count` components, one at a time from the root, refusing a
// symbolic link at every step. -1 with errno set on failure.
int openFolderWithoutLinks(const std::vector<std::string> &parts, std::size_t count,
                           Missing missing = Missing::Fail)
{
    Descriptor folder(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (std::size_t i = 0; i < count && folder.get() >= 0; ++i) {
        const char *name = parts[i].c_str();
        int next = openChildFolder(folder.get(), name);
        if (next < 0 && errno == ENOENT && missing == Missing::Make) {
            struct stat above;
            if (::fstat(folder.get(), &above) != 0)
                return -1;
            const mode_t mode = above.st_mode & 0755;
            const bool made = ::mkdirat(folder.get(), name, mode) == 0;
            if (!made && errno != EEXIST)
                return -1;
            next = openChildFolder(folder.get(), name);
            // mkdirat took the umask off the mode. A folder someone else made meanwhile keeps its own.
            struct stat st;
            if (made && next >= 0 && ::fstat(next, &st) == 0 && st.st_uid == ::geteuid()) {
                ::fchmod(next, mode);
                if (above.st_uid != st.st_uid || above.st_gid != st.st_gid)
                    ::fchown(next, above.st_uid, above.st_gid);
            }
        }
        if (next < 0)
            return -1;
        folder.reset(next);
    }
    return folder.release();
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

} // namespace

RootMover::RootMover(const std::string &trashFolder, uid_t user) : m_user(user)
{
    const std::optional<std::vector<std::string>> parts = components(trashFolder);
    if (!parts) {
        m_problem = Problem::OddPath;
        return;
    }
    const auto cantOpen = [this](int error) {
        m_problem = error == ELOOP ? Problem::Linked : Problem::CantOpen;
        m_error = error;
    };
    const Descriptor trash(openFolderWithoutLinks(*parts, parts->size()));
    if (trash.get() < 0) {
        cantOpen(errno);
        return;
    }
    Descriptor files;
    Descriptor info;
    for (Descriptor *folder : {&files, &info}) {
        folder->reset(openChildFolder(trash.get(), folder == &files ? "files" : "info"));
        if (folder->get() < 0) {
            cantOpen(errno);
            return;
        }
    }
    struct stat filesStat, infoStat;
    if (::fstat(files.get(), &filesStat) != 0 || ::fstat(info.get(), &infoStat) != 0) {
        cantOpen(errno);
        return;
    }
    if (filesStat.st_uid != m_user || infoStat.st_uid != m_user) {
        m_problem = Problem::NotYours;
        return;
    }
    m_device = filesStat.st_dev;
    m_group = infoStat.st_gid;
    m_files = files.release();
    m_info = info.release();
}

RootMover::~RootMover()
{
    if (m_files >= 0)
        ::close(m_files);
    if (m_info >= 0)
        ::close(m_info);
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

Answer RootMover::move(const Item &item) const
{
    if (m_problem != Problem::None)
        return refused(refusal(Direction::ToTrash));
    const std::optional<std::vector<std::string>> parts = components(item.path);
    if (!parts || parts->empty())
        return refused(kOddPath);
    const Descriptor parent(openFolderWithoutLinks(*parts, parts->size() - 1));
    if (parent.get() < 0)
        return refused(errno == ELOOP ? kParentLinked : sentence("It can’t be reached: ", errno));
    return moveFrom(parent.get(), parts->back(), item);
}

Answer RootMover::putBack(const Item &item) const
{
    if (m_problem != Problem::None)
        return refused(refusal(Direction::BackFromTrash));
    struct stat st;
    if (::fstatat(m_files, item.trashName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Answer{Status::NotInTrash, {}}
                               : refused(sentence("It can’t be reached in the Trash: ", errno));
    if (!isListedFile(st, item))
        return {Status::NotInTrash, {}};

    const std::optional<std::vector<std::string>> parts = components(item.path);
    if (!parts || parts->empty())
        return refused(kOddPath);
    const Descriptor parent(openFolderWithoutLinks(*parts, parts->size() - 1, Missing::Make));
    if (parent.get() < 0) {
        // A link or a file where one of its folders was.
        if (errno == ELOOP || errno == ENOTDIR)
            return {Status::PlaceTaken, {}};
        return refused(sentence("It can’t be put back: ", errno));
    }
    const char *name = parts->back().c_str();
    if (::renameat2(m_files, item.trashName.c_str(), parent.get(), name, RENAME_NOREPLACE) != 0) {
        switch (errno) {
        case EEXIST:
        case ENOTEMPTY:
            return {Status::PlaceTaken, {}};
        case ENOENT:
            // Either the item left the Trash or the folder it goes into was removed meanwhile; in
            // the second case it is still here and may come back on another try.
            if (::fstatat(m_files, item.trashName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
                return refused("The folder it belongs in was removed meanwhile.");
            return {Status::NotInTrash, {}};
        case EXDEV:
            return refused(kPlaceOnOtherVolume);
        default:
            return refused(sentence("It couldn’t be put back: ", errno));
        }
    }
    // The item is back; a record left behind would only list it in the Trash a second time.
    ::unlinkat(m_info, (item.trashName + ".trashinfo").c_str(), 0);
    return {Status::Restored, {}};
}

Answer RootMover::moveFrom(int parent, const std::string &name, const Item &item) const
{
    struct stat st;
    if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return refused(sentence("It can’t be reached: ", errno));
    if (!isListedFile(st, item))
        return refused(kChanged);
    if (st.st_dev != m_device)
        return refused(kOtherVolume);

    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        const std::string target = candidateName(name, attempt);
        struct stat taken;
        if (::fstatat(m_files, target.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0)
            continue;
        if (errno != ENOENT)
            return refused(sentence("Its name in the Trash can’t be checked: ", errno));

        // The record is what reserves a name in the Trash for every program that moves there.
        const std::string record = target + ".trashinfo";
        const Descriptor recordFile(
            ::openat(m_info, record.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (recordFile.get() < 0) {
            if (errno == EEXIST)
                continue;
            return refused(sentence("Its Trash record can’t be written: ", errno));
        }
        if (!writeRecord(recordFile.get(), item.path)) {
            const int error = errno;
            ::unlinkat(m_info, record.c_str(), 0);
            return refused(sentence("Its Trash record can’t be written: ", error));
        }
        if (::renameat2(parent, name.c_str(), m_files, target.c_str(), RENAME_NOREPLACE) == 0)
            return {Status::Moved, target};
        const int error = errno;
        ::unlinkat(m_info, record.c_str(), 0);
        if (error == EEXIST)
            continue; // the name was taken after it was checked
        if (error == EXDEV)
            return refused(kOtherVolume);
        return refused(sentence("It couldn’t be moved to the Trash: ", error));
    }
    return refused(kNoFreeName);
}

bool RootMover::writeRecord(int record, const std::string &originalPath) const
{
    const std::string text = "[Trash Info]\nPath=" + percentEncoded(originalPath) +
                             "\nDeletionDate=" + localTimestamp() + "\n";
    return writeAll(record, text) && ::fchown(record, m_user, m_group) == 0;
}
