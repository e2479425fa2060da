#include "trashhelper/Ledger.h"

#include "trashcore/FolderWalk.h"
#include "trashcore/SmallFile.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// One line per change, its fields separated by spaces, text fields escaped so that no field holds a
// space or a line feed whatever bytes a path has:
//   begun|done TRASH NAME ORIGINAL DEVICE INODE MODE SIZE MSEC MNSEC CSEC CNSEC OWNER GROUP STAGING MANIFEST
//   staged TRASH NAME STAGING      complete TRASH NAME      drop TRASH NAME
// A line cut short by a kill is ignored; the next run rewrites the file before it appends.

namespace {

const char *const kDefaultFolder = "/var/lib/quelm-revav/trash-ledger";
// Tens of thousands of entries; a larger file is not one the helper wrote.
constexpr std::size_t kMaxBytes = std::size_t(64) << 20;
constexpr std::size_t kEntryFields = 16;

std::string escaped(const std::string &text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (c <= ' ' || c == '%' || c == 0x7f) {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        } else {
            out.push_back(char(c));
        }
    }
    // An empty field would vanish between two separators.
    return out.empty() ? "%" : out;
}

std::optional<std::string> unescaped(const std::string &text)
{
    if (text == "%")
        return std::string();
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        unsigned value = 0;
        if (i + 2 >= text.size())
            return std::nullopt;
        const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        if (error != std::errc() || end != text.data() + i + 3)
            return std::nullopt;
        out.push_back(char(value));
        i += 2;
    }
    return out;
}

template <typename Number> bool parse(const std::string &text, Number &value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

std::vector<std::string> split(const std::string &line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(' ', start);
        fields.push_back(line.substr(start, end - start));
        if (end == std::string::npos)
            return fields;
        start = end + 1;
    }
}

std::string entryLine(const Ledger::Entry &entry)
{
    const Ledger::Identity &id = entry.identity;
    std::string line = entry.complete ? "done" : "begun";
    for (const std::string &field :
         {escaped(entry.trash), escaped(entry.name), escaped(entry.original), std::to_string(id.device),
          std::to_string(id.inode), std::to_string(id.mode), std::to_string(id.size),
          std::to_string(id.modifiedSeconds), std::to_string(id.modifiedNanoseconds),
          std::to_string(id.changedSeconds), std::to_string(id.changedNanoseconds), std::to_string(id.owner),
          std::to_string(id.group), escaped(entry.staging), escaped(entry.manifest)})
        line += ' ' + field;
    return line + '\n';
}

std::optional<Ledger::Entry> parseEntry(const std::vector<std::string> &fields)
{
    if (fields.size() != kEntryFields)
        return std::nullopt;
    Ledger::Entry entry;
    Ledger::Identity &id = entry.identity;
    const std::optional<std::string> trash = unescaped(fields[1]);
    const std::optional<std::string> name = unescaped(fields[2]);
    const std::optional<std::string> original = unescaped(fields[3]);
    const std::optional<std::string> staging = unescaped(fields[14]);
    const std::optional<std::string> manifest = unescaped(fields[15]);
    if (!trash || !name || !original || !staging || !manifest || !parse(fields[4], id.device) ||
        !parse(fields[5], id.inode) || !parse(fields[6], id.mode) || !parse(fields[7], id.size) ||
        !parse(fields[8], id.modifiedSeconds) || !parse(fields[9], id.modifiedNanoseconds) ||
        !parse(fields[10], id.changedSeconds) || !parse(fields[11], id.changedNanoseconds) ||
        !parse(fields[12], id.owner) || !parse(fields[13], id.group))
        return std::nullopt;
    entry.trash = *trash;
    entry.name = *name;
    entry.original = *original;
    entry.staging = *staging;
    entry.manifest = *manifest;
    entry.complete = fields[0] == "done";
    return entry;
}

// Opens the ledger's folder, making it (and the folders above it) when missing: only root may ever
// have written in it, so one that is a link, belongs to someone else or lets anyone else in is refused.
// The folders above it are the system's, reached as any of the administrator's folders are.
int openFolder(const std::string &path, std::string *error)
{
    const std::string name = TrashCore::nameOf(path);
    if (path.empty() || path.front() != '/' || name.empty() || name == "." || name == "..") {
        *error = "its folder isn’t a plain absolute path";
        return -1;
    }
    const UniqueFd above =
        TrashCore::openFolder(TrashCore::parentOf(path), {}, TrashCore::Missing::Create, 0755);
    if (!above) {
        *error = std::string("its folder can’t be opened: ") + std::strerror(errno);
        return -1;
    }
    if (::mkdirat(above.get(), name.c_str(), 0700) != 0 && errno != EEXIST) {
        *error = std::string("its folder can’t be made: ") + std::strerror(errno);
        return -1;
    }
    // Read, not only reached: it is locked and flushed.
    UniqueFd folder(::openat(above.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder) {
        *error = std::string("its folder can’t be opened: ") + std::strerror(errno);
        return -1;
    }
    struct stat st;
    if (::fstat(folder.get(), &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        *error = "its folder is open to others than the administrator";
        return -1;
    }
    return folder.release();
}

} // namespace

Ledger::Identity Ledger::Identity::of(const struct stat &st)
{
    return {std::uint64_t(st.st_dev),
            std::uint64_t(st.st_ino),
            st.st_mode,
            std::uint64_t(st.st_size),
            std::int64_t(st.st_mtim.tv_sec),
            std::int64_t(st.st_mtim.tv_nsec),
            std::int64_t(st.st_ctim.tv_sec),
            std::int64_t(st.st_ctim.tv_nsec),
            st.st_uid,
            st.st_gid};
}

bool Ledger::Identity::isSameFile(const struct stat &st) const
{
    return device == std::uint64_t(st.st_dev) && inode == std::uint64_t(st.st_ino) &&
           (mode & S_IFMT) == (st.st_mode & S_IFMT);
}

bool Ledger::Identity::isUnchanged(const struct stat &st) const
{
    // A folder handed over to the user may have changed inside; the manifest tells how.
    const bool sameContent =
        S_ISDIR(mode) || (size == std::uint64_t(st.st_size) && modifiedSeconds == st.st_mtim.tv_sec &&
                          modifiedNanoseconds == st.st_mtim.tv_nsec);
    return isSameFile(st) && sameContent && owner == st.st_uid && group == st.st_gid && mode == st.st_mode;
}

std::optional<Ledger> Ledger::open(uid_t user, std::string *error)
{
    // Tests point the helper at a ledger of their own. pkexec clears the environment, so only someone
    // who is root already can choose another ledger than the system's.
    const char *overridden = std::getenv("REVAV_TRASH_LEDGER_DIR");
    UniqueFd folder(openFolder(overridden && *overridden ? overridden : kDefaultFolder, error));
    if (!folder)
        return std::nullopt;
    // Two runs for the same user at once would each rewrite the file without the other's entries.
    if (::flock(folder.get(), LOCK_EX) != 0) {
        *error = std::string("it can’t be locked: ") + std::strerror(errno);
        return std::nullopt;
    }
    Ledger ledger(std::move(folder), std::to_string(user));
    if (!ledger.load(error) || !ledger.compact()) {
        if (error->empty())
            *error = std::string("it can’t be written: ") + std::strerror(errno);
        return std::nullopt;
    }
    return ledger;
}

bool Ledger::load(std::string *error)
{
    struct stat st;
    if (::fstatat(m_folder.get(), m_fileName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return true;
        *error = std::string("it can’t be read: ") + std::strerror(errno);
        return false;
    }
    const std::optional<std::string> text =
        TrashCore::readSmallFile(m_folder.get(), m_fileName.c_str(), kMaxBytes, O_NOFOLLOW);
    if (!text) {
        *error = "it can’t be read";
        return false;
    }
    std::size_t start = 0;
    while (start < text->size()) {
        const std::size_t end = text->find('\n', start);
        if (end == std::string::npos)
            break; // cut short
        apply(split(text->substr(start, end - start)));
        start = end + 1;
    }
    return true;
}

void Ledger::apply(const std::vector<std::string> &fields)
{
    const std::string &kind = fields.front();
    if (kind == "begun" || kind == "done") {
        if (std::optional<Entry> entry = parseEntry(fields))
            m_entries[{entry->trash, entry->name}] = std::move(*entry);
        return;
    }
    const std::size_t expected = kind == "staged" ? 4 : 3;
    if (fields.size() != expected)
        return;
    const std::optional<std::string> trash = unescaped(fields[1]);
    const std::optional<std::string> name = unescaped(fields[2]);
    if (!trash || !name)
        return;
    const auto it = m_entries.find({*trash, *name});
    if (it == m_entries.end())
        return;
    if (kind == "drop") {
        m_entries.erase(it);
    } else if (kind == "complete") {
        it->second.complete = true;
        it->second.staging.clear();
    } else if (kind == "staged") {
        if (const std::optional<std::string> staging = unescaped(fields[3]))
            it->second.staging = *staging;
    }
}

std::vector<Ledger::Entry> Ledger::entries(const std::string &trash) const
{
    std::vector<Entry> found;
    for (auto it = m_entries.lower_bound({trash, {}}); it != m_entries.end() && it->first.first == trash;
         ++it)
        found.push_back(it->second);
    return found;
}

const Ledger::Entry *Ledger::find(const std::string &trash, const std::string &name) const
{
    const auto it = m_entries.find({trash, name});
    return it == m_entries.end() ? nullptr : &it->second;
}

bool Ledger::append(const std::string &line)
{
    if (!TrashCore::writeAll(m_file.get(), line) || ::fsync(m_file.get()) != 0)
        return false;
    const std::vector<std::string> fields = split(line.substr(0, line.size() - 1));
    apply(fields);
    return true;
}

bool Ledger::begin(const Entry &entry)
{
    Entry begun = entry;
    begun.complete = false;
    return append(entryLine(begun));
}

bool Ledger::complete(const std::string &trash, const std::string &name)
{
    return append("complete " + escaped(trash) + ' ' + escaped(name) + '\n');
}

bool Ledger::stage(const std::string &trash, const std::string &name, const std::string &staging)
{
    return append("staged " + escaped(trash) + ' ' + escaped(name) + ' ' + escaped(staging) + '\n');
}

bool Ledger::drop(const std::string &trash, const std::string &name)
{
    return append("drop " + escaped(trash) + ' ' + escaped(name) + '\n');
}

bool Ledger::compact()
{
    std::string text;
    for (const auto &[key, entry] : m_entries)
        text += entryLine(entry);
    const std::string fresh = m_fileName + ".new";
    {
        const UniqueFd file(::openat(m_folder.get(), fresh.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file || !TrashCore::writeAll(file.get(), text) || ::fsync(file.get()) != 0)
            return false;
    }
    if (::renameat(m_folder.get(), fresh.c_str(), m_folder.get(), m_fileName.c_str()) != 0 ||
        ::fsync(m_folder.get()) != 0)
        return false;
    m_file.reset(::openat(m_folder.get(), m_fileName.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC));
    return bool(m_file);
}
