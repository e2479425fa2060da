/*
 * Keeps an append-only log of one batch of moves to the Trash and rebuilds the batch from it.
 * create() takes the lock and writes the header; intent(), outcome() and settled() then serialize
 * a payload with encode() and pass it to append(), which frames it. read() walks the frames in
 * file order, gathers one state per index in a map, and turns the map into the entries that may
 * still be put back. An index needs its intent before its outcome or settled mark, or read()
 * rejects the whole journal. Writer and reader must agree on field order and stream version.
 */
#include "BatchJournal.h"

#include "platform/SmallFile.h"
#include "trashcore/TrashRecord.h"

#include <QDataStream>
#include <QDir>
#include <QIODevice>
#include <QMap>

#include <functional>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Kind = TrashBatch::Entry::Kind;

constexpr quint32 kMagic = 0x51524a31; // "QRJ1"
constexpr quint16 kVersion = 1;
// A journal holds small records; one beyond this is damage, not a step.
constexpr quint32 kMaxRecord = 1 << 20;
constexpr qint64 kMaxJournal = qint64(256) << 20;
constexpr quint32 kMaxEntries = 10'000'000;
// Trash names tried when looking for an item whose outcome was never written: far more than one
// name ever collects in practice, few enough to stay quick on a Trash full of "name N" records.
constexpr int kMaxCandidates = 10'000;

// These values are stored as the first byte of every payload, so renumbering one makes existing
// journals unreadable.
enum class Type : quint8
{
    Header = 1,
    Intent = 2,
    Outcome = 3,
    Settled = 4
};

// Bitwise CRC-32 in its reflected form, starting from all ones and inverted at the end; the nine
// bytes "123456789" give 0xcbf43926.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        // Subtracting the low bit from zero gives all ones or all zeros, which mixes the
        // polynomial in exactly when a one is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The frame's byte order is fixed here rather than taken from the machine: 0x01020304 is stored as
// 04 03 02 01.
void putLittleEndian(QByteArray &out, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xff));
}

// The caller must have four bytes at `in`. Going from the last byte down puts the first one
// lowest, and the quint8 cast keeps bytes from 0x80 up from being sign-extended over the others.
quint32 getLittleEndian(const char *in)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(in[i]);
    return value;
}

// The stream version is pinned so that a newer Qt still writes the layout read() expects; read()
// sets the same one.
QByteArray encode(const std::function<void(QDataStream &)> &fill)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    fill(out);
    return payload;
}

// The order of the fields is the disk format and must stay the same as in the extraction operator
// below.
QDataStream &operator<<(QDataStream &out, const FileIdentity &identity)
{
    return out << identity.device << identity.inode << identity.type << identity.size
               << identity.modifiedNanoseconds;
}

QDataStream &operator>>(QDataStream &in, FileIdentity &identity)
{
    return in >> identity.device >> identity.inode >> identity.type >> identity.size >>
           identity.modifiedNanoseconds;
}

// Accepts only a name that stays a direct child of the folder it is joined to, so "a/b", "." and
// ".." fail.
bool isFileName(const QByteArray &name)
{
    return !name.isEmpty() && !name.contains('/') && name != "." && name != "..";
}

bool isItemPath(const Location &location)
{
    return location.native().startsWith('/') && isFileName(location.nativeFileName());
}

// A short write continues from where it stopped and an interrupted one is retried. A write of zero
// bytes counts as failure, which keeps the loop from spinning.
bool writeAll(int fd, const QByteArray &data)
{
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + written, size_t(data.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// A regular file opened without blocking on a FIFO and without following a final link.
UniqueFd openRegular(const Location &file, int flags)
{
    UniqueFd fd(::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat st;
    // The type is checked on the open descriptor, so it describes the very file that will be used
    // even if the path is replaced meanwhile.
    if (fd && (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)))
        return {};
    return fd;
}

// What read() knows about one index so far: the entry, the identity seen before the move, and
// which later records have turned up.
struct Intent
{
    TrashBatch::Entry entry;
    FileIdentity listed;
    bool hasOutcome = false;
    bool settled = false;
};

} // namespace

BatchJournal::BatchJournal(UniqueFd fd, Location file) : m_fd(std::move(fd)), m_file(std::move(file)) {}

std::optional<BatchJournal> BatchJournal::create(const Location &folder, const TrashBatch &batch)
{
    // The folders above it may be new as well.
    QDir().mkpath(folder.parent().path());
    // An existing folder is used as it is, with its own permissions.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    // Taken once, so the file name and the header carry the same time.
    const QDateTime created = QDateTime::currentDateTimeUtc();
    // Milliseconds, zero-padded, sort as text; the id keeps two journals of one millisecond apart.
    const QByteArray name = QByteArray::number(created.toMSecsSinceEpoch()).rightJustified(16, '0') + '-' +
                            batch.id.toHex() + ".journal";
    const Location file = folder.child(name);
    // O_EXCL makes an existing name an error, so a new header never lands in another batch's
    // journal.
    UniqueFd fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return std::nullopt;
    BatchJournal journal(std::move(fd), file);
    const bool written = journal.append(encode([&](QDataStream &out) {
        out << quint8(Type::Header) << kMagic << kVersion << quint8(batch.origin) << batch.subject << batch.id
            << qint64(created.toMSecsSinceEpoch());
    }));
    // A journal without a whole header can't be read, so it is removed instead of being left in
    // the folder.
    if (!written) {
        ::unlink(file.c_str());
        return std::nullopt;
    }
    // The journal must outlast a power cut as soon as anything moves under it.
    ::fsync(journal.m_fd.get());
    // Syncing the file alone doesn't make its name durable; the folder has to be synced too.
    if (const UniqueFd parent(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); parent)
        ::fsync(parent.get());
    return journal;
}

std::optional<BatchJournal> BatchJournal::resume(const Location &file)
{
    // O_APPEND puts new marks after the records already there.
    UniqueFd fd = openRegular(file, O_WRONLY | O_APPEND);
    if (!fd || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return std::nullopt;
    return BatchJournal(std::move(fd), file);
}

bool BatchJournal::isHeld(const Location &file)
{
    // A shared lock fails only while someone holds the exclusive one, so two callers asking at
    // once don't take each other for a writer. A file that can't be opened counts as not held.
    const UniqueFd fd = openRegular(file, O_RDONLY);
    return fd && ::flock(fd.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

bool BatchJournal::append(const QByteArray &payload)
{
    // Four bytes of length, four of checksum, then the payload. A settled mark has a 5-byte
    // payload (type and index), so it takes 13 bytes on disk.
    QByteArray frame;
    frame.reserve(payload.size() + 8);
    putLittleEndian(frame, quint32(payload.size()));
    putLittleEndian(frame, crc32(payload));
    frame += payload;
    // One write, so a kill leaves the whole record or a tail the reader drops.
    return writeAll(m_fd.get(), frame);
}

// A missing identity is written as a default one, so the record has the same fields either way.
bool BatchJournal::intent(quint32 index, const TrashBatch::Entry &entry,
                          const std::optional<FileIdentity> &listed)
{
    return append(encode([&](QDataStream &out) {
        out << quint8(Type::Intent) << index << quint8(entry.kind) << entry.original.native() << entry.name
            << entry.size << listed.value_or(FileIdentity());
    }));
}

// The administrator flag is stored here because the intent was written before the move; read()
// uses it to override the kind the intent gave.
bool BatchJournal::outcome(quint32 index, bool administrator, const PlatformTrash::Record &record,
                           const FileIdentity &identity)
{
    return append(encode([&](QDataStream &out) {
        out << quint8(Type::Outcome) << index << quint8(administrator) << record.trash.native() << record.name
            << record.deletionDate << identity;
    }));
}

// Repeating a mark is harmless, since read() only sets the same flag again.
bool BatchJournal::settled(quint32 index)
{
    return append(encode([&](QDataStream &out) { out << quint8(Type::Settled) << index; }));
}

// fdatasync is enough: it also flushes the file size, which is the metadata needed to read the
// appended records.
void BatchJournal::sync()
{
    ::fdatasync(m_fd.get());
}

// A frame that is cut short or fails its checksum ends the reading and keeps what came before. A
// frame that passes its checksum but makes no sense was not torn, so it rejects the whole journal.
std::optional<BatchJournal::Contents> BatchJournal::read(const Location &file, bool recoverPending)
{
    const std::optional<QByteArray> bytes = readSmallFile(file, kMaxJournal);
    if (!bytes)
        return std::nullopt;
    Contents contents;
    QMap<quint32, Intent> intents;
    bool hasHeader = false;
    qsizetype at = 0;
    while (bytes->size() - at >= 8) {
        const quint32 length = getLittleEndian(bytes->constData() + at);
        const quint32 checksum = getLittleEndian(bytes->constData() + at + 4);
        // The length comes from the file, so it is bounded before it is used, and compared by
        // subtraction so that the sum can't overflow.
        if (length > kMaxRecord || bytes->size() - at - 8 < qsizetype(length))
            break; // the torn tail of a write a kill cut short
        const QByteArray payload = bytes->mid(at + 8, length);
        if (crc32(payload) != checksum)
            break;
        at += 8 + length;

        QDataStream in(payload);
        in.setVersion(QDataStream::Qt_6_0);
        quint8 type = 0;
        in >> type;
        if (!hasHeader) {
            quint32 magic = 0;
            quint16 version = 0;
            quint8 origin = 0;
            qint64 created = 0;
            in >> magic >> version >> origin >> contents.batch.subject >> contents.batch.id >> created;
            // The stream status is looked at once, after all fields, because a short read leaves
            // it set. The origin is range-checked before the cast; BatchPutBack uses it as an
            // array index.
            if (in.status() != QDataStream::Ok || type != quint8(Type::Header) || magic != kMagic ||
                version != kVersion || origin > quint8(TrashBatch::Origin::Uninstall))
                return std::nullopt;
            contents.batch.origin = TrashBatch::Origin(origin);
            contents.created = QDateTime::fromMSecsSinceEpoch(created, Qt::UTC);
            hasHeader = true;
            continue;
        }
        quint32 index = 0;
        in >> index;
        switch (Type(type)) {
        case Type::Intent: {
            Intent intent;
            quint8 kind = 0;
            QByteArray original;
            in >> kind >> original >> intent.entry.name >> intent.entry.size >> intent.listed;
            intent.entry.original = Location::fromNative(original);
            // An index may be announced only once; a second intent would replace an entry whose
            // outcome may already be known.
            if (in.status() != QDataStream::Ok || kind > quint8(Kind::Snap) || index >= kMaxEntries ||
                intents.contains(index) || !isItemPath(intent.entry.original))
                return std::nullopt;
            intent.entry.kind = Kind(kind);
            intents.insert(index, intent);
            break;
        }
        case Type::Outcome: {
            const auto it = intents.find(index);
            quint8 administrator = 0;
            QByteArray trash;
            PlatformTrash::Record record;
            FileIdentity identity;
            in >> administrator >> trash >> record.name >> record.deletionDate >> identity;
            record.trash = Location::fromNative(trash);
            // An outcome needs its intent, and only the first is accepted.
            if (in.status() != QDataStream::Ok || it == intents.end() || it->hasOutcome)
                return std::nullopt;
            // Flatpak and the package manager keep nothing in the Trash; every other outcome names a
            // place in files/.
            if (!it->entry.removedByTool() &&
                (!record.trash.native().startsWith('/') || !isFileName(record.name)))
                return std::nullopt;
            if (administrator)
                it->entry.kind = Kind::Administrator;
            it->entry.record = record;
            it->entry.identity = identity;
            it->hasOutcome = true;
            break;
        }
        // A settled mark is valid without an outcome, as for a move that failed.
        case Type::Settled: {
            const auto it = intents.find(index);
            if (in.status() != QDataStream::Ok || it == intents.end())
                return std::nullopt;
            it->settled = true;
            break;
        }
        default: // a second header, or a record of a later version
            return std::nullopt;
        }
    }
    if (!hasHeader)
        return std::nullopt;

    // The map iterates by ascending index, so entries come out in index order whatever the order
    // of their outcomes.
    for (auto it = intents.begin(); it != intents.end(); ++it) {
        Intent &intent = *it;
        if (!intent.hasOutcome && !intent.entry.removedByTool()) {
            // Settled without an outcome means nothing reached the Trash, so the entry isn't
            // counted as moved either.
            if (intent.settled || !recoverPending)
                continue;
            const std::optional<PlatformTrash::Record> found = recover(intent.entry.original, intent.listed);
            if (!found)
                continue;
            intent.entry.record = *found;
            // No outcome recorded an identity, so the one seen before the move stands in;
            // recover() has just matched it.
            intent.entry.identity = intent.listed;
            // Only the administrator helper leaves items in the Trash that the user doesn't own.
            struct stat st;
            // lstat looks at the item itself, which may be a symbolic link owned by someone other
            // than its target's owner.
            if (::lstat(found->file().c_str(), &st) == 0 && st.st_uid != ::getuid())
                intent.entry.kind = Kind::Administrator;
        } else if (!intent.hasOutcome) {
            continue; // the tool was asked and the process ended before it answered
        }
        // Counted before the settled check, so the totals include items already put back: three
        // moved and one settled give a count of 3 but two entries.
        ++contents.movedCount;
        contents.movedBytes += intent.entry.size;
        if (intent.settled)
            continue;
        contents.batch.entries.append(intent.entry);
        // Skipped entries make positions and journal indexes differ. With indexes 0, 1, 2 and 1
        // settled, position 1 belongs to index 2, and later marks must use that 2.
        contents.indices.append(it.key());
    }
    return contents;
}

std::optional<PlatformTrash::Record> BatchJournal::recover(const Location &original,
                                                           const FileIdentity &listed)
{
    // Without an identity from before the move, an item with the right path couldn't be told from
    // an older one trashed from the same place.
    if (listed.type == 0)
        return std::nullopt;
    const Location trash = PlatformTrash::homeTrash();
    const Location info = trash.child(QByteArrayLiteral("info"));
    for (int attempt = 1; attempt <= kMaxCandidates; ++attempt) {
        const std::string name = TrashCore::candidateName(original.nativeFileName().toStdString(), attempt);
        const QByteArray candidate(name.data(), qsizetype(name.size()));
        const std::optional<QByteArray> text =
            readSmallFile(info.child(candidate + QByteArrayLiteral(".trashinfo")), qint64(64) * 1024);
        if (!text)
            return std::nullopt; // the move takes the first free name, so none lies beyond
        const std::optional<TrashCore::TrashRecord> record =
            TrashCore::parseRecord(std::string_view(text->constData(), size_t(text->size())));
        // An unreadable record or one for another path still occupies its name, so the search goes
        // on to the next.
        if (!record || QByteArray::fromStdString(record->path) != original.native())
            continue;
        const PlatformTrash::Record found{trash, candidate, QByteArray::fromStdString(record->deletionDate)};
        const std::optional<FileIdentity> item = FileIdentity::of(found.file());
        // The path alone doesn't decide: the same path may have been trashed several times, and
        // only the matching item belongs to this intent.
        if (item && listed.matches(*item))
            return found;
    }
    return std::nullopt;
}
