#pragma once

#include "platform/Location.h"
#include "trashcore/UniqueFd.h"

#include <QByteArray>
#include <QDateTime>

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <vector>

// A depth-first, pre-order walk of a folder tree, reading each folder with getdents64. Every entry
// comes with the lstat data read during the walk itself (one fstatat per entry, no second metadata
// call). Symbolic links are reported but never followed; folders that can't be opened and entries
// that vanish mid-walk are passed over silently. Each folder is opened relative to its parent, so no
// path length limit applies. At most `kMaxOpenLevels` folders are open at once whatever the depth:
// a level left above them is closed and, once the walk comes back up, opened again through ".." of
// its child, checked to be the same folder, and read on from where it stopped. Memory is a fixed set
// of listing buffers plus a few bytes and the path per level.
//
//     TreeWalker walker(root, {.skipHidden = true});
//     while (const WalkEntry *entry = walker.next())
//         if (entry->level() >= 4) walker.skipDescendants();
//
// An entry is valid until the next call to next().
class WalkEntry
{
public:
    // 1 for an entry directly inside the root.
    int level() const { return m_level; }
    QByteArrayView nativeName() const { return m_name; }
    QString name() const { return QString::fromUtf8(m_name); }
    Location location() const;
    const struct stat &stat() const { return m_stat; }

    bool isDirectory() const { return S_ISDIR(m_stat.st_mode); }
    bool isRegularFile() const { return S_ISREG(m_stat.st_mode); }
    bool isSymbolicLink() const { return S_ISLNK(m_stat.st_mode); }
    bool isHidden() const { return m_name.startsWith('.'); }
    // Allocated bytes for a regular file, 0 for anything else.
    qint64 allocatedSize() const { return isRegularFile() ? qint64(m_stat.st_blocks) * 512 : 0; }
    qint64 logicalSize() const { return qint64(m_stat.st_size); }
    QDateTime modificationDate() const;
    QDateTime accessDate() const;

private:
    friend class TreeWalker;
    friend class ParallelWalk;
    // The walker's path buffer; its first m_parentLength bytes are the folder holding this entry.
    const QByteArray *m_path = nullptr;
    qsizetype m_parentLength = 0;
    QByteArrayView m_name;
    int m_level = 0;
    quint32 m_index = 0; // position in its folder's listing
    struct stat m_stat
    {
    };
};

class TreeWalker
{
public:
    // Open descriptors (and listing buffers) of one walk at most: the root and the deepest levels.
    static constexpr int kMaxOpenLevels = 8;

    struct Options
    {
        bool skipHidden = false;             // entries whose name starts with "." are not reported
        bool skipPackageDescendants = false; // packages (Foo.app, ...) are reported but not entered
        bool stopWhenCancelled = true;       // end the walk when the current task is cancelled
    };

    explicit TreeWalker(const Location &root, Options options);
    explicit TreeWalker(const Location &root) : TreeWalker(root, Options{}) {}
    ~TreeWalker();
    TreeWalker(const TreeWalker &) = delete;
    TreeWalker &operator=(const TreeWalker &) = delete;

    // False when the root could not be opened as a folder.
    bool isValid() const { return m_valid; }
    // Do not enter the entry last returned (if it is a folder).
    void skipDescendants() { m_descend = false; }
    // The next entry, or nullptr at the end.
    const WalkEntry *next();

    class iterator
    {
    public:
        using value_type = WalkEntry;
        iterator() = default;
        explicit iterator(TreeWalker *walker) : m_walker(walker), m_entry(walker->next()) {}
        const WalkEntry &operator*() const { return *m_entry; }
        const WalkEntry *operator->() const { return m_entry; }
        iterator &operator++()
        {
            m_entry = m_walker->next();
            return *this;
        }
        bool operator==(const iterator &other) const { return m_entry == other.m_entry; }
        bool operator!=(const iterator &other) const { return m_entry != other.m_entry; }

    private:
        TreeWalker *m_walker = nullptr;
        const WalkEntry *m_entry = nullptr;
    };
    iterator begin() { return iterator(this); }
    iterator end() { return {}; }

private:
    // One folder on the way from the root to the entry last returned: what it takes to come back to
    // it once it was closed.
    struct Level
    {
        dev_t device = 0; // the folder's identity, checked when it is opened again
        ino_t inode = 0;
        off_t resumeOffset = 0;   // the listing's position after the entry being walked below
        quint32 resumeIndex = 0;  // entries listed before that position
        qsizetype pathLength = 0; // bytes of m_path naming this folder
    };
    // An open level: the root in slot 0, level i >= 1 in slot 1 + (i - 1) % (kMaxOpenLevels - 1), so
    // the open levels below the root, always the deepest ones, never share a slot.
    struct Slot
    {
        UniqueFd fd;
        std::unique_ptr<char[]> buffer;
        size_t filled = 0;
        size_t position = 0;
        off_t lastOffset = 0; // of the last entry taken from the buffer
        quint32 taken = 0;    // entries taken from the listing
    };
    static_assert(kMaxOpenLevels >= 3);
    friend class ParallelWalk;
    // Walks the folder open at `fd` (taken over), named `path`, its entries `levelOffset` levels
    // deeper than they are below it.
    TreeWalker(int fd, QByteArray path, Options options, int levelOffset);
    void start(int fd);
    Slot &slot(int level) { return m_slots[level == 0 ? 0 : 1 + (level - 1) % (kMaxOpenLevels - 1)]; }
    bool push(int parentFd, const char *name, const struct stat &identity);
    void pop();
    bool reopen(int level, int childFd);
    void close(int level);
    const struct dirent64 *nextDirent(Slot &slot);

    Options m_options;
    std::vector<Level> m_levels;
    int m_depth = 0; // levels in the walk: m_levels[0, m_depth)
    int m_open = 0;  // open levels below the root: m_levels[m_depth - m_open, m_depth)
    int m_levelOffset = 0;
    Slot m_slots[kMaxOpenLevels];
    QByteArray m_path;
    WalkEntry m_entry;
    bool m_valid = false;
    bool m_descend = false;
};
