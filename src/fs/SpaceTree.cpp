#include "SpaceTree.h"

#include "fs/IoPool.h"
#include "fs/ParallelWalk.h"

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>

#include <sys/stat.h>

namespace {

// Names of the arena past this would not fit a node's offset; such entries keep an empty name.
constexpr qsizetype kMaxNames = std::numeric_limits<quint32>::max();

// Trees of at least this many entries are built on two threads.
constexpr size_t kParallelNodes = 100'000;

// A partial map leaves out the files under this part of what was measured so far: on a map of the
// whole tree, even across a 4K screen, such a file would cover a pixel or two.
constexpr qint64 kSnapshotDetail = qint64(1) << 22;

QByteArray orderKey(const ParallelWalk::Order &order, size_t length)
{
    return {reinterpret_cast<const char *>(order.data()), qsizetype(length * sizeof(quint32))};
}

} // namespace

// Collects the walk's entries on the threads that meet them, then lays them out as a tree. A folder
// gets its number when it is met, before anything inside it is, so numbers grow from a folder to the
// folders below it: sizes are summed upward in one pass over the numbers from the highest down.
class SpaceTree::Builder
{
public:
    bool visit(const WalkEntry &entry, const ParallelWalk::Order &order, int worker);
    // What was met so far, while the walk goes on.
    SpaceTree snapshot(const Location &root);
    SpaceTree finish(const Location &root);

private:
    struct Record
    {
        qint64 bytes;
        Index parent; // folder number
        quint32 nameOffset;
        Index folder; // the folder number of a folder, else kNone
        quint16 nameLength;
        quint8 kind; // a Kind, or kGathered
    };
    // A partial map's record of small files of one folder together, as many as its nameOffset says.
    static constexpr quint8 kGathered = 0xff;
    // What one worker met: its records and their names.
    struct Part
    {
        std::vector<Record> records;
        QByteArray names;
    };
    struct alignas(64) Worker
    {
        // Held by the worker for each entry it adds, and by a snapshot while it copies.
        std::mutex mutex;
        Part part;
        qint64 fileBytes = 0;
        // Entries of one folder mostly come one after the other: the folder last looked up.
        QByteArray lastKey;
        Index lastFolder = kNone;
    };
    Index folderOf(Worker &worker, const ParallelWalk::Order &order);
    // A copy of `part` with the files under `minFileBytes` gathered per folder.
    static Part gathered(const Part &part, qint64 minFileBytes);
    static SpaceTree build(const Location &root, std::vector<Part> parts, Index folderCount);

    std::array<Worker, IoPool::kWorkers> m_workers;
    std::mutex m_mutex;
    QHash<QByteArray, Index> m_folderNumbers; // by the folder's walk order
    std::atomic<Index> m_nextFolder{1};       // 0 is the root
};

SpaceTree::Index SpaceTree::Builder::folderOf(Worker &worker, const ParallelWalk::Order &order)
{
    if (order.size() == 1)
        return 0;
    const QByteArrayView key(reinterpret_cast<const char *>(order.data()),
                             qsizetype((order.size() - 1) * sizeof(quint32)));
    if (worker.lastFolder != kNone && worker.lastKey == key)
        return worker.lastFolder;
    worker.lastKey = key.toByteArray();
    const std::lock_guard lock(m_mutex);
    worker.lastFolder = m_folderNumbers.value(worker.lastKey, kNone);
    return worker.lastFolder;
}

bool SpaceTree::Builder::visit(const WalkEntry &entry, const ParallelWalk::Order &order, int workerIndex)
{
    Worker &worker = m_workers[size_t(workerIndex)];
    const Index parent = folderOf(worker, order);
    if (parent == kNone)
        return false;
    const QByteArrayView name = entry.nativeName();
    Record record{entry.allocatedSize(), parent, 0, kNone, 0, quint8(Kind::Folder)};
    if (entry.isDirectory()) {
        record.folder = m_nextFolder.fetch_add(1, std::memory_order_relaxed);
        const QByteArray key = orderKey(order, order.size());
        const std::lock_guard lock(m_mutex);
        m_folderNumbers.insert(key, record.folder);
    } else {
        record.kind = quint8(kindOfName(name));
    }
    const std::lock_guard lock(worker.mutex);
    Part &part = worker.part;
    record.nameOffset = quint32(part.names.size());
    if (part.names.size() + name.size() <= kMaxNames) {
        record.nameLength = quint16(name.size());
        part.names.append(name);
    }
    part.records.push_back(record);
    if (record.folder == kNone)
        worker.fileBytes += record.bytes;
    return true;
}

SpaceTree SpaceTree::Builder::snapshot(const Location &root)
{
    // A partial map shows the folders and what is big enough to see among them; the small files,
    // most of a tree, would make each snapshot cost nearly as much as the final map.
    qint64 bytes = 0;
    for (Worker &worker : m_workers) {
        const std::lock_guard lock(worker.mutex);
        bytes += worker.fileBytes;
    }
    std::vector<Part> parts;
    parts.reserve(m_workers.size());
    for (Worker &worker : m_workers) {
        const std::lock_guard lock(worker.mutex);
        parts.push_back(gathered(worker.part, bytes / kSnapshotDetail));
    }
    // Numbers taken after the copies cover every folder the copies name.
    return build(root, std::move(parts), m_nextFolder.load());
}

SpaceTree::Builder::Part SpaceTree::Builder::gathered(const Part &part, qint64 minFileBytes)
{
    Part copy;
    for (const Record &record : part.records) {
        if (record.folder != kNone || record.bytes >= minFileBytes) {
            Record kept = record;
            kept.nameOffset = quint32(copy.names.size());
            copy.names.append(part.names.constData() + record.nameOffset, record.nameLength);
            copy.records.push_back(kept);
        } else if (!copy.records.empty() && copy.records.back().kind == kGathered &&
                   copy.records.back().parent == record.parent) {
            // A folder's entries come one after the other.
            copy.records.back().bytes += record.bytes;
            ++copy.records.back().nameOffset;
        } else {
            copy.records.push_back(Record{record.bytes, record.parent, 1, kNone, 0, kGathered});
        }
    }
    return copy;
}

SpaceTree SpaceTree::Builder::finish(const Location &root)
{
    std::vector<Part> parts;
    parts.reserve(m_workers.size());
    for (Worker &worker : m_workers)
        parts.push_back(std::move(worker.part));
    return build(root, std::move(parts), m_nextFolder.load());
}

SpaceTree SpaceTree::Builder::build(const Location &root, std::vector<Part> parts, Index folderCount)
{
    SpaceTree tree;
    tree.m_rootLocation = root;
    const QByteArray rootName = root.native() == "/" ? QByteArray("/") : root.nativeFileName();

    // One arena of names, the workers' one after the other. The records stay where they are, their
    // names' offsets moved to the arena's: copying a million of them would cost more than the rest.
    // This touches only the records' names, so a large tree's runs beside the counting below.
    const auto gatherNames = [&tree, &parts, &rootName] {
        qsizetype namesSize = rootName.size();
        for (const Part &part : parts)
            namesSize += part.names.size();
        if (namesSize > kMaxNames)
            namesSize = rootName.size();
        tree.m_names.reserve(namesSize);
        tree.m_names.append(rootName);
        for (Part &part : parts) {
            const bool keepNames = tree.m_names.size() + part.names.size() <= kMaxNames;
            const auto base = quint32(tree.m_names.size());
            for (Record &record : part.records) {
                if (record.kind == kGathered)
                    continue;
                record.nameOffset = keepNames ? record.nameOffset + base : 0;
                record.nameLength = keepNames ? record.nameLength : 0;
            }
            if (keepNames)
                tree.m_names.append(part.names);
            part.names = QByteArray();
        }
    };
    size_t records = 0;
    for (const Part &part : parts)
        records += part.records.size();
    const bool large = records >= kParallelNodes;
    std::thread names;
    if (large)
        names = std::thread(gatherNames);
    else
        gatherNames();

    // Files and bytes per folder, from the deepest numbers up.
    std::vector<qint64> folderBytes(folderCount, 0);
    std::vector<quint64> folderFiles(folderCount, 0);
    std::vector<Index> folderParent(folderCount, kNone);
    std::vector<Index> childStart(size_t(folderCount) + 1, 0);
    size_t nodes = 0;
    for (const Part &part : parts) {
        for (const Record &record : part.records) {
            if (record.kind == kGathered) {
                folderBytes[record.parent] += record.bytes;
                folderFiles[record.parent] += record.nameOffset;
                continue;
            }
            ++childStart[record.parent + 1];
            ++nodes;
            if (record.folder != kNone) {
                folderParent[record.folder] = record.parent;
            } else {
                folderBytes[record.parent] += record.bytes;
                ++folderFiles[record.parent];
            }
        }
    }
    for (Index folder = folderCount - 1; folder > 0; --folder) {
        if (folderParent[folder] == kNone)
            continue;
        folderBytes[folderParent[folder]] += folderBytes[folder];
        folderFiles[folderParent[folder]] += folderFiles[folder];
    }
    for (Index folder = 0; folder < folderCount; ++folder)
        childStart[folder + 1] += childStart[folder];
    // A folder's record takes its total, so ordering compares the records alone.
    std::vector<Record *> childList(nodes);
    {
        std::vector<Index> fill(childStart.begin(), childStart.end() - 1);
        for (Part &part : parts) {
            for (Record &record : part.records) {
                if (record.kind == kGathered)
                    continue;
                if (record.folder != kNone)
                    record.bytes = folderBytes[record.folder];
                childList[fill[record.parent]++] = &record;
            }
        }
    }

    // Each folder's children largest first (ties by name), made into nodes where they lie, while
    // their records are at hand. A large tree's folders are done in two halves side by side: the
    // walk is over, and this is most of what is left.
    const auto nameOf = [&](const Record *record) {
        return QByteArrayView(tree.m_names.constData() + record->nameOffset, record->nameLength);
    };
    std::vector<Node> sorted(nodes);
    const auto sortFolders = [&](Index from, Index to) {
        for (Index number = from; number < to; ++number) {
            const auto first = childList.begin() + childStart[number];
            const auto last = childList.begin() + childStart[number + 1];
            std::sort(first, last, [&](const Record *a, const Record *b) {
                return a->bytes != b->bytes ? a->bytes > b->bytes : nameOf(a) < nameOf(b);
            });
            for (Index k = childStart[number]; k < childStart[number + 1]; ++k) {
                const Record &record = *childList[k];
                sorted[k] = Node{record.bytes, kNone, record.nameOffset, record.folder, record.nameLength,
                                 record.kind,  0};
            }
        }
    };
    if (names.joinable())
        names.join();
    if (large) {
        const auto middle =
            Index(std::upper_bound(childStart.begin(), childStart.end(), childStart.back() / 2) -
                  childStart.begin() - 1);
        std::thread other(sortFolders, middle, folderCount);
        sortFolders(0, middle);
        other.join();
    } else {
        sortFolders(0, folderCount);
    }

    childList = {};
    parts = {};

    // Nodes in breadth-first order: each folder's block of children moves in whole.
    tree.m_nodes.reserve(nodes + 1);
    tree.m_nodes.push_back(
        Node{folderBytes[0], kNone, 0, 0, quint16(rootName.size()), quint8(Kind::Folder), 0});
    tree.m_folders.reserve(folderCount);
    for (Index node = 0; node < Index(tree.m_nodes.size()); ++node) {
        const Index number = tree.m_nodes[node].folder;
        if (number == kNone)
            continue;
        tree.m_nodes[node].folder = Index(tree.m_folders.size());
        tree.m_folders.push_back(Folder{Index(tree.m_nodes.size()),
                                        childStart[number + 1] - childStart[number], folderFiles[number]});
        for (Index k = childStart[number]; k < childStart[number + 1]; ++k) {
            tree.m_nodes.push_back(sorted[k]);
            tree.m_nodes.back().parent = node;
        }
    }
    // A snapshot may hold entries of a folder whose own entry it missed: no folder reached them, so
    // they are left out.
    return tree;
}

SpaceTree SpaceTree::measure(const Location &root, const Partial &partial, int interval)
{
    struct stat st;
    if (root.isEmpty() || ::lstat(root.c_str(), &st) != 0)
        return {};
    if (!S_ISDIR(st.st_mode)) {
        // A file, or a link, which counts nothing: moving it away frees only the link.
        SpaceTree tree;
        tree.m_rootLocation = root;
        tree.m_names = root.nativeFileName();
        const bool file = S_ISREG(st.st_mode);
        tree.m_nodes.push_back(Node{file ? qint64(st.st_blocks) * 512 : 0, kNone, 0, kNone,
                                    quint16(tree.m_names.size()), quint8(kindOfName(tree.m_names)), 0});
        return tree;
    }
    Builder builder;
    QElapsedTimer sinceSnapshot;
    sinceSnapshot.start();
    // A snapshot copies everything met so far, so a large tree's take longer: the pause after one is
    // at least a few times what it took, which keeps them to a small part of the walk's time.
    qint64 pause = interval;
    ParallelWalk::run(root, {}, [&](const WalkEntry &entry, const ParallelWalk::Order &order, int worker) {
        const bool enter = builder.visit(entry, order, worker);
        // Worker 0 is the calling thread.
        if (partial && worker == 0 && sinceSnapshot.elapsed() >= pause) {
            QElapsedTimer taking;
            taking.start();
            partial(builder.snapshot(root));
            pause = std::max<qint64>(interval, 4 * taking.elapsed());
            sinceSnapshot.restart();
        }
        return enter;
    });
    return builder.finish(root);
}

quint64 SpaceTree::files(Index node) const
{
    const Node &n = m_nodes[node];
    return n.folder == kNone ? 1 : m_folders[n.folder].files;
}

int SpaceTree::depth(Index node) const
{
    int depth = 0;
    for (Index n = m_nodes[node].parent; n != kNone; n = m_nodes[n].parent)
        ++depth;
    return depth;
}

QByteArrayView SpaceTree::nativeName(Index node) const
{
    const Node &n = m_nodes[node];
    return {m_names.constData() + n.nameOffset, n.nameLength};
}

Location SpaceTree::location(Index node) const
{
    std::vector<Index> path;
    for (Index n = node; n != root(); n = m_nodes[n].parent)
        path.push_back(n);
    QByteArray relative;
    for (auto it = path.crbegin(); it != path.crend(); ++it) {
        if (!relative.isEmpty())
            relative.append('/');
        relative.append(nativeName(*it));
    }
    return relative.isEmpty() ? m_rootLocation : m_rootLocation.child(relative);
}

SpaceTree::Index SpaceTree::find(const Location &location) const
{
    if (isEmpty() || !location.isInside(m_rootLocation))
        return kNone;
    const QByteArray &rootPath = m_rootLocation.native();
    const QByteArray relative = location.native().mid(rootPath.size() + (rootPath.endsWith('/') ? 0 : 1));
    Index node = root();
    for (const QByteArray &name : relative.split('/')) {
        if (name.isEmpty())
            continue;
        const Children list = children(node);
        Index found = kNone;
        for (Index i = 0; i < list.size() && found == kNone; ++i)
            if (nativeName(list[i]) == name)
                found = list[i];
        if (found == kNone)
            return kNone;
        node = found;
    }
    return node;
}

SpaceTree::Children SpaceTree::children(Index node) const
{
    const Node &n = m_nodes[node];
    if (n.folder == kNone)
        return {};
    return {m_folders[n.folder].firstChild, m_folders[n.folder].childCount};
}

size_t SpaceTree::memoryUsage() const
{
    return sizeof(SpaceTree) + m_nodes.capacity() * sizeof(Node) + m_folders.capacity() * sizeof(Folder) +
           size_t(m_names.capacity());
}

SpaceTree::Kind SpaceTree::kindOfName(QByteArrayView name)
{
    static const QHash<QByteArray, Kind> kinds = [] {
        QHash<QByteArray, Kind> map;
        const auto add = [&map](Kind kind, const char *const list) {
            for (const QByteArray &extension : QByteArray(list).split(' '))
                map.insert(extension, kind);
        };
        add(Kind::Documents, "pdf doc docx odt ods odp txt md rst rtf tex xls xlsx ppt pptx csv epub "
                             "pages numbers key djvu mobi");
        add(Kind::Pictures, "jpg jpeg png gif bmp tif tiff heic heif webp svg ico psd xcf raw cr2 "
                            "cr3 nef arw dng avif jxl");
        add(Kind::Video, "mp4 m4v mkv mov avi webm wmv flv mpg mpeg 3gp ogv mts vob");
        add(Kind::Audio, "mp3 m4a aac flac wav ogg oga opus wma aiff aif mid midi ape alac");
        add(Kind::Archives, "zip tar gz tgz bz2 tbz xz txz zst lz lzma 7z rar dmg iso img deb rpm pkg "
                            "jar war xip cab apk appimage snap flatpak");
        add(Kind::Code, "c h cc cpp cxx hh hpp hxx m mm swift py pyc js mjs ts tsx jsx rs go java kt "
                        "kts rb php pl pm sh bash zsh fish lua cs fs sql json yaml yml toml xml html "
                        "htm css scss ini cmake mk o a so class qml vue dart r jl hs ml el clj ipynb");
        return map;
    }();
    const qsizetype dot = name.lastIndexOf('.');
    if (dot <= 0 || dot + 1 >= name.size() || name.size() - dot > 16)
        return Kind::Other;
    char lower[16];
    const qsizetype length = name.size() - dot - 1;
    for (qsizetype i = 0; i < length; ++i) {
        const char c = name[dot + 1 + i];
        lower[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    return kinds.value(QByteArray::fromRawData(lower, length), Kind::Other);
}
