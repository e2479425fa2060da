#pragma once

#include "platform/Location.h"

#include <QByteArray>
#include <QDateTime>

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <vector>

// A depth-first, pre-order walk of a folder tree, reading each folder with getdents64 into a buffer
// kept per depth. Every entry comes with the lstat data read during the walk itself (one fstatat
// per entry, no second metadata call). Symbolic links are reported but never followed; folders that
// can't be opened and entries that vanish mid-walk are passed over silently. Memory and open
// descriptors stay proportional to the depth, not the number of entries.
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
    // The walker's path buffer; its first m_parentLength bytes are the folder holding this entry.
    const QByteArray *m_path = nullptr;
    qsizetype m_parentLength = 0;
    QByteArrayView m_name;
    int m_level = 0;
    struct stat m_stat
    {
    };
};

class TreeWalker
{
public:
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
    iterator end() { return iterator(); }

private:
    // One open folder. Frames are kept when a folder is done, so each depth's buffer is allocated
    // once per walk rather than once per folder.
    struct Frame
    {
        int fd = -1;
        qsizetype pathLength = 0; // bytes of m_path naming this folder
        std::unique_ptr<char[]> buffer;
        size_t filled = 0;
        size_t position = 0;
    };
    bool push(int parentFd, const char *name, int level);
    void pop();
    const struct dirent64 *nextDirent(Frame &frame);

    Options m_options;
    std::vector<Frame> m_frames;
    int m_depth = 0; // open frames: m_frames[0, m_depth)
    QByteArray m_path;
    WalkEntry m_entry;
    bool m_valid = false;
    bool m_descend = false;
};
