/*
 * Keeps one trash batch in a single file under the user's state folder, so that it can be read
 * back by a later run. The data goes through QDataStream as a header (magic number, version,
 * origin, subject, id, entry count) followed by the entries. `write` replaces the file as a whole,
 * and `read` answers a batch only when the header, each entry and the end of the file pass its
 * checks. One bad entry discards the batch rather than giving a partial one.
 */
#include "TrashBatch.h"

#include "platform/SystemPaths.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUuid>

namespace {

constexpr quint32 kMagic = 0x51524231; // "QRB1"
constexpr quint16 kVersion = 1;
// More than any clean lists; a count beyond it is a damaged file, not a batch.
constexpr quint32 kMaxEntries = 10'000'000;

bool isFileName(const QByteArray &name)
{
    // A name that passes stays a single entry of its folder when joined to it: "a/b" or ".." would
    // lead somewhere else.
    return !name.isEmpty() && !name.contains('/') && name != "." && name != "..";
}

bool isValid(const TrashBatch::Entry &entry)
{
    if (!entry.original.native().startsWith('/') || !isFileName(entry.original.nativeFileName()))
        return false;
    switch (entry.kind) {
    case TrashBatch::Entry::Kind::Administrator:
        // Kept by an earlier version without its place in the Trash.
        if (entry.record.trash.isEmpty() && entry.record.name.isEmpty())
            return true;
        [[fallthrough]];
    case TrashBatch::Entry::Kind::Trashed:
        return entry.record.trash.native().startsWith('/') && isFileName(entry.record.name);
    case TrashBatch::Entry::Kind::Flatpak:
        return true;
    }
    return false;
}

} // namespace

namespace LastBatch {

Location file()
{
    return UserPaths::stateHome().child(QByteArrayLiteral("quelm-revav/last-batch"));
}

std::optional<TrashBatch> read()
{
    QFile input(file().path());
    if (!input.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&input);
    // Pinned to the same version as in `write`, so the encoding of strings and byte arrays doesn't
    // change with the Qt library in use.
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    quint8 origin = 0;
    quint32 count = 0;
    TrashBatch batch;
    in >> magic >> version >> origin >> batch.subject >> batch.id >> count;
    // The origin is compared as a number before it is cast, so the enum never holds a value it
    // doesn't define.
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion ||
        origin > quint8(TrashBatch::Origin::Uninstall) || count > kMaxEntries)
        return std::nullopt;
    batch.origin = TrashBatch::Origin(origin);
    // Nothing is allocated from `count` in advance; a count larger than the data ends at the first
    // entry the stream can't fill.
    for (quint32 i = 0; i < count; ++i) {
        TrashBatch::Entry entry;
        quint8 kind = 0;
        QByteArray original;
        QByteArray trash;
        in >> kind >> original >> entry.name >> entry.size >> trash >> entry.record.name >>
            entry.identity.device >> entry.identity.inode >> entry.identity.type >> entry.identity.size >>
            entry.identity.modifiedNanoseconds;
        if (in.status() != QDataStream::Ok || kind > quint8(TrashBatch::Entry::Kind::Flatpak))
            return std::nullopt;
        entry.kind = TrashBatch::Entry::Kind(kind);
        entry.original = Location::fromNative(original);
        entry.record.trash = Location::fromNative(trash);
        if (!isValid(entry))
            return std::nullopt;
        batch.entries.append(entry);
    }
    // Bytes left after the last counted entry mean that the count and the content disagree.
    if (!in.atEnd())
        return std::nullopt;
    return batch;
}

bool write(const TrashBatch &batch)
{
    const Location target = file();
    if (!QDir().mkpath(target.parent().path()))
        return false;
    // QSaveFile writes to a temporary file and swaps it in on commit, so a failed write leaves the
    // previous batch as it was.
    QSaveFile output(target.path());
    if (!output.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&output);
    out.setVersion(QDataStream::Qt_6_0);
    // `read` takes the fields in this order and with these widths; a change here needs the same
    // change there and a new kVersion.
    out << kMagic << kVersion << quint8(batch.origin) << batch.subject << batch.id
        << quint32(batch.entries.size());
    for (const TrashBatch::Entry &entry : batch.entries)
        out << quint8(entry.kind) << entry.original.native() << entry.name << entry.size
            << entry.record.trash.native() << entry.record.name << entry.identity.device
            << entry.identity.inode << entry.identity.type << entry.identity.size
            << entry.identity.modifiedNanoseconds;
    // The commit is skipped after a stream error, and the unfinished temporary file is then
    // dropped.
    return out.status() == QDataStream::Ok && output.commit();
}

void remove()
{
    QFile::remove(file().path());
}

QByteArray newID()
{
    return QUuid::createUuid().toRfc4122();
}

} // namespace LastBatch
