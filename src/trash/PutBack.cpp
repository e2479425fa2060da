#include "PutBack.h"

#include <algorithm>

namespace {

QString failure(const TrashBatch::Entry &entry, const QString &reason)
{
    return entry.name + QStringLiteral(": ") + reason;
}

} // namespace

namespace PutBack {

PutBackResult run(const TrashBatch &batch, QList<TrashBatch::Entry> *remaining)
{
    using Kind = TrashBatch::Entry::Kind;
    using Status = PlatformTrash::PutBackStatus;
    PutBackResult result;
    QList<std::pair<qsizetype, QString>> failures;
    QList<qsizetype> kept;
    // Last moved, first back: a folder that went after a file inside it is in place before the file.
    for (qsizetype i = batch.entries.size() - 1; i >= 0; --i) {
        const TrashBatch::Entry &entry = batch.entries.at(i);
        switch (entry.kind) {
        case Kind::Flatpak:
            failures.append({i, entry.name + QStringLiteral(" was removed by Flatpak; install it again to use it.")});
            continue;
        case Kind::Administrator:
            failures.append({i, failure(entry, QStringLiteral("it was moved with administrator rights, so it "
                                                              "can’t be put back from here."))});
            kept.append(i);
            continue;
        case Kind::Trashed:
            break;
        }
        const PlatformTrash::PutBackResult back = PlatformTrash::putBack(entry.record, entry.identity, entry.original);
        switch (back.status) {
        case Status::Restored:
            ++result.restoredCount;
            result.restoredBytes += entry.size;
            result.restored.prepend(entry.original);
            break;
        case Status::NotInTrash:
            failures.append({i, failure(entry, QStringLiteral("it’s no longer in the Trash."))});
            break;
        case Status::PlaceTaken:
            failures.append({i, failure(entry, QStringLiteral("something else is there now."))});
            kept.append(i);
            break;
        case Status::Failed:
            failures.append({i, failure(entry, back.errorDescription)});
            kept.append(i);
            break;
        }
    }
    std::sort(failures.begin(), failures.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[index, text] : std::as_const(failures))
        result.failures.append(text);
    if (remaining) {
        std::sort(kept.begin(), kept.end());
        remaining->clear();
        for (qsizetype index : std::as_const(kept))
            remaining->append(batch.entries.at(index));
    }
    return result;
}

std::optional<PutBackResult> runLastBatch(const QByteArray &id)
{
    std::optional<TrashBatch> batch = LastBatch::read();
    if (!batch || batch->entries.isEmpty() || (!id.isEmpty() && batch->id != id))
        return std::nullopt;
    QList<TrashBatch::Entry> remaining;
    const PutBackResult result = run(*batch, &remaining);
    if (remaining.isEmpty()) {
        LastBatch::remove();
    } else {
        batch->entries = remaining;
        LastBatch::write(*batch);
    }
    return result;
}

} // namespace PutBack
