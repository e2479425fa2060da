#include "DuplicatesScanner.h"

#include "fs/FileSystem.h"
#include "fs/IoPool.h"
#include "fs/Orderings.h"
#include "fs/ParallelWalk.h"
#include "platform/Cancellation.h"
#include "scanners/ScanScope.h"
#include "trashcore/UniqueFd.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A set of copies' group: the copy that stays and how many there are.
const char *const kCopiesGroup = QT_TRANSLATE_N_NOOP("Scanners", "%1 · %n copies");

constexpr qint64 kMinimumSize = 1'000'000;
constexpr size_t kPartialBytes = 65'536;
constexpr size_t kChunkBytes = 1'048'576;
// Files compared side by side in one pass; bounds the descriptors a worker keeps open.
constexpr qsizetype kBatchFiles = 64;
// Different chunk contents kept at one step of a side-by-side pass; a file that differs from all of
// them goes on alone. Bounds a worker's memory to (kKeptChunks + 1) chunks whatever the file sizes.
constexpr int kKeptChunks = 4;
// Workers hashing whole files at once, each with up to (kKeptChunks + 1) chunk buffers.
constexpr size_t kFullDigestWorkers = 4;
// Workers reading first blocks at once: small reads, so more of them keep the disk busy.
constexpr size_t kPartialDigestWorkers = 8;

using Digest = std::optional<QByteArray>;

class Sha256
{
public:
    Sha256() : m_context(EVP_MD_CTX_new()) { EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr); }
    Sha256(const Sha256 &other) : m_context(EVP_MD_CTX_new())
    {
        EVP_MD_CTX_copy_ex(m_context, other.m_context);
    }
    Sha256(Sha256 &&other) noexcept : m_context(std::exchange(other.m_context, nullptr)) {}
    Sha256 &operator=(const Sha256 &) = delete;
    Sha256 &operator=(Sha256 &&other) noexcept
    {
        std::swap(m_context, other.m_context);
        return *this;
    }
    ~Sha256() { EVP_MD_CTX_free(m_context); }

    void update(const char *data, size_t size) { EVP_DigestUpdate(m_context, data, size); }
    // Finishes a copy, so this state can still be continued.
    QByteArray digest() const
    {
        Sha256 copy(*this);
        unsigned char out[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        EVP_DigestFinal_ex(copy.m_context, out, &size);
        return {reinterpret_cast<const char *>(out), int(size)};
    }

private:
    EVP_MD_CTX *m_context;
};

class InputFile
{
public:
    explicit InputFile(const Location &location)
        // Non-blocking, so a file swapped for a FIFO since the walk can't hang the scan, and not
        // following a final link, so the bytes read belong to the file the walk saw.
        : m_fd(::open(location.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK))
    {
        struct stat st;
        if (m_fd && (::fstat(m_fd.get(), &st) != 0 || !S_ISREG(st.st_mode)))
            close();
    }

    bool isOpen() const { return bool(m_fd); }
    int fd() const { return m_fd.get(); }
    void adviseSequential() const { ::posix_fadvise(m_fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL); }
    void close() { m_fd.reset(); }

private:
    UniqueFd m_fd;
};

// Read buffers of one hashing thread, allocated on first use.
class Buffers
{
public:
    char *partial()
    {
        if (!m_partial)
            m_partial = std::make_unique_for_overwrite<char[]>(kPartialBytes);
        return m_partial.get();
    }
    char *chunk(int slot)
    {
        if (!m_chunks[slot])
            m_chunks[slot] = std::make_unique_for_overwrite<char[]>(kChunkBytes);
        return m_chunks[slot].get();
    }

private:
    std::unique_ptr<char[]> m_partial;
    std::array<std::unique_ptr<char[]>, kKeptChunks + 1> m_chunks;
};

// The digest of the first kPartialBytes. A read error ends the hashing and the bytes read so far
// count: this digest only narrows the candidates, the full digest decides.
Digest partialDigest(const Location &file, const DuplicateContentReader &read, char *buffer)
{
    InputFile input(file);
    if (!input.isOpen())
        return std::nullopt;
    // All the bytes wanted, asked for at once rather than through the first reads' small read-ahead.
    ::posix_fadvise(input.fd(), 0, kPartialBytes, POSIX_FADV_WILLNEED);
    Sha256 sha;
    size_t hashed = 0;
    while (hashed < kPartialBytes) {
        if (CurrentTask::isCancelled())
            return std::nullopt;
        const ssize_t n = read(file, input.fd(), buffer, kPartialBytes - hashed);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        sha.update(buffer, size_t(n));
        hashed += size_t(n);
    }
    return sha.digest();
}

enum class Fill
{
    Data,
    End,
    Failed
};

// Fills `buffer` with the next kChunkBytes of the file, or as many as are left. Failed on a read
// error or cancellation.
Fill fillChunk(const Location &file, int fd, const DuplicateContentReader &read, char *buffer, size_t &size)
{
    size = 0;
    while (size < kChunkBytes) {
        if (CurrentTask::isCancelled())
            return Fill::Failed;
        const ssize_t n = read(file, fd, buffer + size, kChunkBytes - size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fill::Failed;
        }
        if (n == 0)
            break;
        size += size_t(n);
    }
    return size == 0 ? Fill::End : Fill::Data;
}

// Files whose bytes so far are equal, with the SHA-256 state of those bytes.
struct Run
{
    Sha256 sha;
    std::vector<int> members;
};

// The SHA-256 of each whole file, or nothing for a file that can't be opened or read to its end (a
// failed read would otherwise leave two different files with the digest of the same prefix). The
// files are read side by side, one chunk at a time; files whose bytes agree so far share one hash
// state, so identical copies are hashed once, yet every file gets exactly the digest of its own bytes.
std::vector<Digest> fullDigests(const QList<Location> &files, const DuplicateContentReader &read,
                                Buffers &buffers)
{
    std::vector<Digest> digests(size_t(files.size()));
    std::vector<InputFile> inputs;
    inputs.reserve(size_t(files.size()));
    std::vector<Run> runs(1);
    for (int i = 0; i < int(files.size()); ++i) {
        inputs.emplace_back(files[i]);
        if (inputs.back().isOpen()) {
            inputs.back().adviseSequential();
            runs.front().members.push_back(i);
        }
    }

    struct Variant
    {
        int slot;
        size_t size;
        std::vector<int> members;
    };
    while (!runs.empty()) {
        std::vector<Run> next;
        for (const Run &run : runs) {
            std::vector<Variant> variants;
            std::vector<int> ended;
            for (int member : run.members) {
                // The next free slot; it becomes the variant's own when the chunk is a new variant.
                const int scratch = int(variants.size());
                char *buffer = buffers.chunk(scratch);
                size_t size = 0;
                const Fill fill = fillChunk(files[member], inputs[member].fd(), read, buffer, size);
                if (fill == Fill::Failed) {
                    inputs[member].close();
                    continue;
                }
                if (fill == Fill::End) {
                    ended.push_back(member);
                    continue;
                }
                const auto same = std::find_if(variants.begin(), variants.end(), [&](const Variant &v) {
                    return v.size == size && std::memcmp(buffers.chunk(v.slot), buffer, size) == 0;
                });
                if (same != variants.end()) {
                    same->members.push_back(member);
                } else if (scratch < kKeptChunks) {
                    variants.push_back(Variant{scratch, size, {member}});
                } else {
                    Run alone{Sha256(run.sha), {member}};
                    alone.sha.update(buffer, size);
                    next.push_back(std::move(alone));
                }
            }
            if (!ended.empty()) {
                const QByteArray digest = run.sha.digest();
                for (int member : ended) {
                    digests[size_t(member)] = digest;
                    inputs[member].close();
                }
            }
            for (Variant &variant : variants) {
                Run continued{Sha256(run.sha), std::move(variant.members)};
                continued.sha.update(buffers.chunk(variant.slot), variant.size);
                next.push_back(std::move(continued));
            }
        }
        runs = std::move(next);
    }
    return digests;
}

// Runs work(i, buffers) for every i below `count` on up to `workers` workers of the I/O pool, the
// calling thread included. Each has buffers of its own and sees the calling task's cancellation.
template <typename Work> void parallelFor(size_t count, size_t workers, Work work)
{
    std::atomic_size_t next{0};
    auto drain = [&](int) {
        Buffers buffers;
        for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;)
            work(i, buffers);
    };
    IoPool::Batch batch;
    for (size_t w = 1; w < std::min(count, workers); ++w)
        batch.post(drain);
    drain(0);
    batch.wait();
}

// Indexes grouped by key, groups in the order their keys first appear; entries without a key are
// left out.
template <typename Key>
QList<QList<int>> groupedInOrder(const QList<int> &indexes, const std::vector<std::optional<Key>> &keys)
{
    QHash<Key, qsizetype> position;
    QList<QList<int>> groups;
    for (int index : indexes) {
        const std::optional<Key> &key = keys[size_t(index)];
        if (!key)
            continue;
        const qsizetype at = position.value(*key, groups.size());
        if (at == groups.size()) {
            position.insert(*key, at);
            groups.append(QList<int>());
        }
        groups[at].append(index);
    }
    return groups;
}

struct Candidate
{
    Location location;
    qint64 size;           // logical
    qint64 allocated;      // on disk
    FileIdentity identity; // as walked, before its contents were read
};

struct Found
{
    ParallelWalk::Order order;
    Candidate candidate;
    dev_t device;
};

// The files below `folder` big enough to compare, in the order of a sequential walk. False when the
// task was cancelled.
bool findCandidates(const Location &folder, std::vector<Found> &files)
{
    std::array<std::vector<Found>, IoPool::kWorkers> perWorker;
    ScanScope::walk(folder, {.skipHidden = true, .skipPackageDescendants = true},
                    [&](const WalkEntry &entry, const ParallelWalk::Order &order, int worker) {
                        if (entry.isRegularFile() && entry.logicalSize() >= kMinimumSize &&
                            entry.allocatedSize() > 0)
                            perWorker[size_t(worker)].push_back(
                                Found{order,
                                      {entry.location(), entry.logicalSize(), entry.allocatedSize(),
                                       FileIdentity::fromStat(entry.stat())},
                                      entry.stat().st_dev});
                        return true;
                    });
    if (CurrentTask::isCancelled())
        return false;
    files.clear();
    for (std::vector<Found> &some : perWorker)
        std::move(some.begin(), some.end(), std::back_inserter(files));
    std::sort(files.begin(), files.end(), [](const Found &a, const Found &b) { return a.order < b.order; });
    return true;
}

struct DuplicateSet
{
    qint64 size;
    QList<int> files;
};

// The kept copy's path as text. A path that is not UTF-8 would lose bytes in that conversion and two
// sets could end up with one group ID, so such a path is given as its percent-encoded file URL.
QString groupID(const Location &kept)
{
    QString path = kept.path();
    if (path.toUtf8() == kept.native())
        return path;
    return QStringLiteral("file://") + QString::fromLatin1(kept.native().toPercentEncoding("/"));
}

} // namespace

QList<CleanItem> scanDuplicates(const QList<Location> &folders)
{
    return scanDuplicates(folders, QList<Location>());
}

QList<CleanItem> scanDuplicates(const QList<Location> &folders, const DuplicateContentReader &read)
{
    return scanDuplicates(folders, QList<Location>(), read);
}

QList<CleanItem> scanDuplicates(const QList<Location> &folders, const QList<Location> &referenceFolders)
{
    return scanDuplicates(
        folders, referenceFolders,
        [](const Location &, int fd, char *buffer, size_t count) { return ::read(fd, buffer, count); });
}

QList<CleanItem> scanDuplicates(const QList<Location> &folders, const QList<Location> &referenceFolders,
                                const DuplicateContentReader &read)
{
    // Collect the candidates by logical size. A file counts once however often the walk reaches it:
    // through a folder listed twice, a folder inside another one, or another hard link to it.
    std::vector<Candidate> candidates;
    QHash<qint64, QList<int>> bySize;
    QList<qint64> sizesInOrder;
    QSet<std::pair<dev_t, ino_t>> taken;
    std::vector<Found> found;
    for (const Location &folder : folders + referenceFolders) {
        if (!findCandidates(folder, found))
            return {};
        for (Found &file : found) {
            const std::pair<dev_t, ino_t> identity(file.device, file.candidate.identity.inode);
            if (taken.contains(identity))
                continue;
            taken.insert(identity);
            QList<int> &bucket = bySize[file.candidate.size];
            if (bucket.isEmpty())
                sizesInOrder.append(file.candidate.size);
            bucket.append(int(candidates.size()));
            candidates.push_back(std::move(file.candidate));
        }
    }

    // Partial digests of every file that shares its size with another.
    QList<QList<int>> sizeBuckets;
    std::vector<int> partialWork;
    for (qint64 size : sizesInOrder) {
        const QList<int> &bucket = bySize[size];
        if (bucket.size() < 2)
            continue;
        sizeBuckets.append(bucket);
        partialWork.insert(partialWork.end(), bucket.begin(), bucket.end());
    }
    // Read in inode order, which on most file systems follows where the files lie on the disk; each
    // digest lands at its file's index, so the order of reading changes no result.
    std::sort(partialWork.begin(), partialWork.end(), [&](int a, int b) {
        return candidates[size_t(a)].identity.inode < candidates[size_t(b)].identity.inode;
    });
    std::vector<Digest> partial(candidates.size());
    parallelFor(partialWork.size(), kPartialDigestWorkers, [&](size_t i, Buffers &buffers) {
        const int file = partialWork[i];
        partial[size_t(file)] = partialDigest(candidates[file].location, read, buffers.partial());
    });

    // Full digests of every file that shares its partial digest with another, in batches; the
    // largest batches start first so the threads finish together.
    QList<QList<int>> partialBuckets; // in the order of the size buckets
    struct Batch
    {
        QList<int> files;
        qint64 work;
    };
    std::vector<Batch> batches;
    for (const QList<int> &bucket : std::as_const(sizeBuckets)) {
        for (const QList<int> &sameStart : groupedInOrder(bucket, partial)) {
            if (sameStart.size() < 2)
                continue;
            partialBuckets.append(sameStart);
            for (qsizetype from = 0; from < sameStart.size(); from += kBatchFiles) {
                const QList<int> files = sameStart.mid(from, kBatchFiles);
                batches.push_back(Batch{files, candidates[files.first()].size * files.size()});
            }
        }
    }
    std::stable_sort(batches.begin(), batches.end(),
                     [](const Batch &a, const Batch &b) { return a.work > b.work; });
    std::vector<Digest> full(candidates.size());
    parallelFor(batches.size(), kFullDigestWorkers, [&](size_t i, Buffers &buffers) {
        const Batch &batch = batches[i];
        QList<Location> locations;
        for (int file : batch.files)
            locations.append(candidates[file].location);
        const std::vector<Digest> digests = fullDigests(locations, read, buffers);
        for (qsizetype k = 0; k < batch.files.size(); ++k)
            full[size_t(batch.files[k])] = digests[size_t(k)];
    });

    QList<DuplicateSet> sets;
    for (const QList<int> &sameStart : std::as_const(partialBuckets))
        for (const QList<int> &same : groupedInOrder(sameStart, full))
            if (same.size() >= 2)
                sets.append(DuplicateSet{candidates[same.first()].size, same});
    Orderings::mostReclaimableFirst(
        sets, [](const DuplicateSet &s) { return s.size; },
        [](const DuplicateSet &s) { return s.files.size(); });

    // A copy is a reference copy by where it lies, however the walk reached it.
    const auto referenceFolderOf = [&referenceFolders](const Location &file) -> std::optional<Location> {
        for (const Location &folder : referenceFolders)
            if (file.isInside(folder))
                return folder;
        return std::nullopt;
    };
    QList<CleanItem> items;
    for (const DuplicateSet &set : std::as_const(sets)) {
        QList<Location> files;
        QList<Location> references;
        QHash<Location, const Candidate *> byLocation;
        for (int file : set.files) {
            const Location &location = candidates[file].location;
            (referenceFolderOf(location) ? references : files).append(location);
            byLocation.insert(location, &candidates[file]);
        }
        if (files.isEmpty() || (files.size() < 2 && references.isEmpty()))
            continue;
        Orderings::oldestFirst(files);
        Orderings::oldestFirst(references);
        // The copy that stays: the oldest reference copy, else the oldest copy.
        const Location &kept = references.isEmpty() ? files.first() : references.first();
        const QString group = QCoreApplication::translate("Scanners", kCopiesGroup, nullptr,
                                                          static_cast<int>(files.size() + references.size()))
                                  .arg(kept.fileName());
        for (qsizetype i = 0; i < files.size(); ++i) {
            CleanItem item;
            item.id = files[i];
            item.identity = byLocation.value(files[i])->identity;
            item.name = files[i].fileName();
            item.detail = FileSystem::displayPath(files[i].parent());
            if (!references.isEmpty()) {
                item.detail = QCoreApplication::translate("Scanners", "%1 · kept in %2", "two folders")
                                  .arg(item.detail, FileSystem::displayPath(*referenceFolderOf(kept)));
                item.referenceCopy = KeptCopy{kept, byLocation.value(kept)->identity};
            } else if (i == 0) {
                item.detail = QCoreApplication::translate("Scanners", "%1 · oldest copy, kept", "a folder")
                                  .arg(item.detail);
            }
            item.group = group;
            item.groupID = groupID(kept);
            item.size = byLocation.value(files[i])->allocated;
            item.selectedByDefault = !references.isEmpty() || i != 0;
            items.append(item);
        }
    }
    return items;
}
