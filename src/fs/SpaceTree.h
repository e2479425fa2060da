#pragma once

#include "platform/Location.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// What a folder tree holds, measured in one parallel walk: every entry with its allocated bytes (the
// figure FileSystem::totalAllocatedSize gives for it: links count nothing and are not followed, each
// hard link counts in full, unreadable folders count as empty) and the files below it.
//
// Entries are kept compact for trees of millions of files: 24 bytes a node, 16 more per folder, the
// names in one byte arena. A folder's children sit side by side, largest first (ties by name), so
// they are read in order without sorting again.
class SpaceTree
{
public:
    using Index = quint32;
    static constexpr Index kNone = ~Index(0);

    // What a file holds, from its name; the colour it takes on the map.
    enum class Kind : quint8
    {
        Folder,
        Documents,
        Pictures,
        Video,
        Audio,
        Archives,
        Code,
        Other
    };
    static Kind kindOfName(QByteArrayView name);

    SpaceTree() = default;
    // Walks `root` (a link given as the root counts nothing and is not followed); a cancelled task gets
    // the part measured so far. Empty when `root` does not exist. `partial`, when given, is called on
    // the calling thread about every `interval` milliseconds during the walk with the tree measured so
    // far, folders still being walked holding what was found in them yet; files too small to show on
    // a map of it count in their folders' bytes and files but have no nodes.
    using Partial = std::function<void(SpaceTree &&tree)>;
    static SpaceTree measure(const Location &root, const Partial &partial = {}, int interval = 250);

    bool isEmpty() const { return m_nodes.empty(); }
    Index root() const { return 0; }
    const Location &rootLocation() const { return m_rootLocation; }
    size_t nodeCount() const { return m_nodes.size(); }

    qint64 size(Index node) const { return m_nodes[node].bytes; }
    // Files below a folder (anything that isn't a folder counts); 1 for a file.
    quint64 files(Index node) const;
    Kind kind(Index node) const { return Kind(m_nodes[node].kind); }
    bool isFolder(Index node) const { return m_nodes[node].folder != kNone; }
    Index parent(Index node) const { return m_nodes[node].parent; }
    int depth(Index node) const;
    QByteArrayView nativeName(Index node) const;
    QString name(Index node) const { return QString::fromUtf8(nativeName(node)); }
    Location location(Index node) const;
    // The node at `location`, kNone when it isn't in the tree.
    Index find(const Location &location) const;

    // A folder's children, largest first; empty for a file.
    class Children
    {
    public:
        Index first = 0;
        Index count = 0;
        Index operator[](Index i) const { return first + i; }
        Index size() const { return count; }
        bool empty() const { return count == 0; }
    };
    Children children(Index node) const;

    // Bytes the tree holds in memory.
    size_t memoryUsage() const;

private:
    struct Node
    {
        qint64 bytes = 0;
        Index parent = kNone;
        quint32 nameOffset = 0;
        Index folder = kNone; // into m_folders
        quint16 nameLength = 0;
        quint8 kind = 0;
        quint8 flags = 0;
    };
    struct Folder
    {
        Index firstChild = 0;
        Index childCount = 0;
        quint64 files = 0;
    };
    static_assert(sizeof(Node) == 24 && sizeof(Folder) == 16);
    class Builder;

    Location m_rootLocation;
    std::vector<Node> m_nodes;
    std::vector<Folder> m_folders;
    QByteArray m_names;
};
