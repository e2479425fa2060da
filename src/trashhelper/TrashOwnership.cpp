#include "trashhelper/TrashOwnership.h"

#include "trashcore/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TrashOwnership {

namespace {

const std::string kChanged = "It changed in the Trash, so it can’t be put back with administrator rights.";

// Deeper trees are refused rather than risk the stack of a process running as root.
constexpr int kMaxDepth = 4096;
constexpr std::string_view kMagic = "RVO1";

// One entry of the tree as it was handed over; `children` is the full listing of a folder.
struct Node
{
    std::string name;
    ino_t inode = 0;
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    nlink_t links = 0;
    bool handed = false;
    std::vector<Node> children;

    bool isFolder() const { return S_ISDIR(mode); }
};

Node nodeFrom(std::string name, const struct stat &st)
{
    Node node;
    node.name = std::move(name);
    node.inode = st.st_ino;
    node.mode = st.st_mode;
    node.uid = st.st_uid;
    node.gid = st.st_gid;
    node.links = st.st_nlink;
    return node;
}

// The folder's entries sorted by name, or nothing when it can't be listed or an entry lies on another
// file system (a mount point is neither handed over nor entered).
std::optional<std::vector<Node>> listing(int folder, dev_t device)
{
    UniqueFd own(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR *stream = own ? ::fdopendir(own.get()) : nullptr;
    if (!stream)
        return std::nullopt;
    own.release();
    const std::unique_ptr<DIR, int (*)(DIR *)> closer(stream, ::closedir);
    std::vector<Node> entries;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(stream);
        if (!entry)
            break;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat st;
        if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_dev != device)
            return std::nullopt;
        entries.push_back(nodeFrom(entry->d_name, st));
    }
    if (errno != 0)
        return std::nullopt;
    std::sort(entries.begin(), entries.end(), [](const Node &a, const Node &b) { return a.name < b.name; });
    return entries;
}

// The recorded folder `child` of `folder`, opened without following a link and checked to be the same
// folder, or an invalid descriptor.
UniqueFd openChild(int folder, const Node &child, dev_t device)
{
    UniqueFd fd(
        ::openat(folder, child.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    struct stat st;
    if (fd && (::fstat(fd.get(), &st) != 0 || st.st_ino != child.inode || st.st_dev != device))
        fd.reset();
    return fd;
}

// The owner gets every right on the folder. When the group changes, its members keep only what they
// had before as others, so handing over gives no one but the user a new right.
mode_t handedMode(const Node &node, gid_t group)
{
    mode_t mode = (node.mode & 07777) | 0700;
    if (node.gid != group)
        mode = (mode & ~mode_t(070)) | (mode & 070 & ((mode & 07) << 3));
    return mode;
}

bool handTree(int folder, Node &node, dev_t device, uid_t user, gid_t group, int depth)
{
    if (depth > kMaxDepth)
        return false;
    auto entries = listing(folder, device);
    if (!entries)
        return false;
    node.children = std::move(*entries);
    // The listing is recorded before the folder changes hands: from then on the user may change it,
    // and takeBack compares against what was here before.
    node.handed = true;
    if (::fchown(folder, user, group) != 0 || ::fchmod(folder, handedMode(node, group)) != 0)
        return false;
    for (Node &child : node.children) {
        if (!child.isFolder())
            continue;
        const UniqueFd fd = openChild(folder, child, device);
        if (!fd || !handTree(fd.get(), child, device, user, group, depth + 1))
            return false;
    }
    return true;
}

bool sameEntry(const Node &recorded, const Node &now)
{
    if (recorded.name != now.name || recorded.inode != now.inode ||
        (recorded.mode & S_IFMT) != (now.mode & S_IFMT))
        return false;
    // A folder's own owner and mode are restored when it is visited; anything else must be untouched,
    // and a new hard link would leave the user a name for it after it goes back.
    return recorded.isFolder() || (recorded.mode == now.mode && recorded.uid == now.uid &&
                                   recorded.gid == now.gid && recorded.links == now.links);
}

// Restores `node` and, when `compare`, checks its listing before going down. Without `compare` (undoing
// a hand-over that failed half way) it restores every folder it still finds and goes on past the rest.
bool restoreTree(int folder, const Node &node, dev_t device, bool compare, int depth)
{
    struct stat st;
    if (depth > kMaxDepth || ::fstat(folder, &st) != 0 || st.st_ino != node.inode || !S_ISDIR(st.st_mode))
        return false;
    if (!compare && !node.handed)
        return true;
    if (::fchown(folder, node.uid, node.gid) != 0 || ::fchmod(folder, node.mode & 07777) != 0)
        return false;
    if (compare) {
        const auto entries = listing(folder, device);
        if (!entries || entries->size() != node.children.size() ||
            !std::equal(entries->begin(), entries->end(), node.children.begin(),
                        [](const Node &now, const Node &recorded) { return sameEntry(recorded, now); }))
            return false;
    }
    bool restored = true;
    for (const Node &child : node.children) {
        if (!child.isFolder() || (!compare && !child.handed))
            continue;
        const UniqueFd fd = openChild(folder, child, device);
        if (!fd || !restoreTree(fd.get(), child, device, compare, depth + 1)) {
            restored = false;
            if (compare)
                return false;
        }
    }
    return restored;
}

void encode(const Node &node, std::string &out)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += " x";
    for (const unsigned char c : node.name) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    for (const unsigned long long number :
         {(unsigned long long)node.inode, (unsigned long long)node.mode, (unsigned long long)node.uid,
          (unsigned long long)node.gid, (unsigned long long)node.links}) {
        out += ' ';
        out += std::to_string(number);
    }
    if (!node.isFolder())
        return;
    out += ' ';
    out += std::to_string(node.children.size());
    for (const Node &child : node.children)
        encode(child, out);
}

class Decoder
{
public:
    explicit Decoder(std::string_view text) : m_text(text) {}

    std::optional<Node> top()
    {
        if (next() != kMagic)
            return std::nullopt;
        Node node;
        if (!decode(node, 0) || !node.name.empty() || !node.isFolder() || !m_text.empty())
            return std::nullopt;
        return node;
    }

private:
    std::string_view next()
    {
        const size_t end = std::min(m_text.find(' '), m_text.size());
        const std::string_view token = m_text.substr(0, end);
        m_text.remove_prefix(std::min(end + 1, m_text.size()));
        return token;
    }

    template <typename Number> bool number(Number &value)
    {
        const std::string_view token = next();
        unsigned long long parsed = 0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), parsed);
        value = Number(parsed);
        return !token.empty() && error == std::errc() && end == token.data() + token.size() &&
               (unsigned long long)value == parsed;
    }

    bool name(std::string &out, bool top)
    {
        const std::string_view token = next();
        if (token.empty() || token[0] != 'x' || token.size() % 2 == 0)
            return false;
        for (size_t i = 1; i < token.size(); i += 2) {
            unsigned value = 0;
            const auto [end, error] = std::from_chars(token.data() + i, token.data() + i + 2, value, 16);
            if (error != std::errc() || end != token.data() + i + 2 || value == 0 || value == '/')
                return false;
            out += char(value);
        }
        return top ? out.empty() : !out.empty() && out != "." && out != "..";
    }

    bool decode(Node &node, int depth)
    {
        if (depth > kMaxDepth || !name(node.name, depth == 0) || !number(node.inode) || !number(node.mode) ||
            !number(node.uid) || !number(node.gid) || !number(node.links))
            return false;
        if (!node.isFolder())
            return true;
        size_t count = 0;
        if (!number(count))
            return false;
        // Each entry takes several tokens, so a count larger than what is left fails soon.
        for (size_t i = 0; i < count; ++i) {
            Node child;
            if (m_text.empty() || !decode(child, depth + 1))
                return false;
            if (!node.children.empty() && !(node.children.back().name < child.name))
                return false;
            node.children.push_back(std::move(child));
        }
        return true;
    }

    std::string_view m_text;
};

// The item as a folder that can be listed and changed, with its device; an invalid descriptor when it
// is not a folder.
UniqueFd openFolder(int item, struct stat &st)
{
    if (::fstat(item, &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    UniqueFd fd(::openat(item, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK));
    struct stat opened;
    if (fd && (::fstat(fd.get(), &opened) != 0 || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev))
        fd.reset();
    return fd;
}

} // namespace

std::optional<std::string> handOver(int item, uid_t user, gid_t group)
{
    struct stat st;
    if (::fstat(item, &st) != 0)
        return std::nullopt;
    if (!S_ISDIR(st.st_mode))
        return std::string();
    const UniqueFd folder = openFolder(item, st);
    if (!folder)
        return std::nullopt;
    Node top = nodeFrom(std::string(), st);
    if (!handTree(folder.get(), top, st.st_dev, user, group, 0)) {
        restoreTree(folder.get(), top, st.st_dev, false, 0);
        return std::nullopt;
    }
    std::string manifest(kMagic);
    encode(top, manifest);
    return manifest;
}

std::optional<std::string> takeBack(int item, const std::string &manifest)
{
    struct stat st;
    if (::fstat(item, &st) != 0)
        return kChanged;
    if (manifest.empty())
        return S_ISDIR(st.st_mode) ? std::optional<std::string>(kChanged) : std::nullopt;
    const std::optional<Node> top = Decoder(manifest).top();
    const UniqueFd folder = top ? openFolder(item, st) : UniqueFd();
    if (!folder || !restoreTree(folder.get(), *top, st.st_dev, true, 0))
        return kChanged;
    return std::nullopt;
}

} // namespace TrashOwnership
