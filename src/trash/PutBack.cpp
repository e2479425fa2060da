/*
 * Moves a batch's trashed items back to their original places and sorts every entry into restored,
 * failed or removed by a tool. runKept() locks the batch's journal, reads it and calls run(),
 * which puts back the user's own items first and then sends those moved with administrator rights
 * to the helper. Both paths report into one Gathered, which calls the settled callback as soon as
 * an entry is finished with, so the journal keeps up with the disk. Entries that may be tried
 * again are not settled and come back through `remaining`.
 */
#include "PutBack.h"

#include <QCoreApplication>

#include "trash/BatchHistory.h"
#include "trashhelper/TrashHelperProtocol.h"

#include <algorithm>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using Kind = TrashBatch::Entry::Kind;

// Translated when given: the translation is installed after the program starts.
QString notInTrash()
{
    return QCoreApplication::translate("PutBack", "it’s no longer in the Trash.");
}

QString placeTaken()
{
    return QCoreApplication::translate("PutBack", "something else is there now.");
}

QString helperFailed()
{
    return QCoreApplication::translate("PutBack", "It couldn’t be put back.");
}

QString failure(const TrashBatch::Entry &entry, const QString &reason)
{
    return entry.name + QStringLiteral(": ") + reason;
}

// The size is passed along, so a zero byte inside the text doesn't cut it short.
std::string bytes(const QByteArray &text)
{
    return {text.constData(), size_t(text.size())};
}

// What one run of putting back gathers, entry by entry (by index in the batch).
struct Gathered
{
    PutBackResult result;
    QList<std::pair<qsizetype, QString>> failures;
    QList<qsizetype> back;
    QList<qsizetype> kept;
    QList<qsizetype> removedByFlatpak;
    PutBack::Settled settled;

    void restored(qsizetype index, const TrashBatch::Entry &entry)
    {
        ++result.restoredCount;
        result.restoredBytes += entry.size;
        back.append(index);
        if (settled)
            settled(index);
    }
    // With `keep` the entry stays open for another try. Without it the entry is settled, since
    // trying again couldn't bring it back.
    void failed(qsizetype index, const QString &text, bool keep)
    {
        failures.append({index, text});
        if (keep)
            kept.append(index);
        else if (settled)
            settled(index);
    }
};

// The entry's item stands at its original place: it came back even if nobody said so.
bool isBack(const TrashBatch::Entry &entry)
{
    // Size and modification time are left out: a rename keeps device and inode, and an item edited
    // after its return is still the same item.
    const std::optional<FileIdentity> now = FileIdentity::of(entry.original);
    return now && now->device == entry.identity.device && now->inode == entry.identity.inode &&
           now->type == entry.identity.type;
}

// Entries moved with administrator rights to one Trash, in one run of the helper (one password
// dialog).
void putBackWithHelper(const TrashBatch &batch, const QList<qsizetype> &sent,
                       const AdministratorHelper::Run &runHelper, Gathered &gathered)
{
    // `sent` must not be empty, and its entries must share one Trash, because the folder is taken
    // from the first.
    TrashHelperProtocol::Request request;
    request.direction = TrashHelperProtocol::Direction::BackFromTrash;
    request.trashFolder = bytes(batch.entries.at(sent.first()).record.trash.native());
    // Answers carry no index here; they are matched to items by position, so the request keeps the
    // order of `sent`.
    for (qsizetype index : sent) {
        const TrashBatch::Entry &entry = batch.entries.at(index);
        request.items.push_back({bytes(entry.original.native()), entry.identity.device, entry.identity.inode,
                                 TrashHelperProtocol::typeLetter(entry.identity.type),
                                 bytes(entry.record.name)});
    }
    const std::string encoded = TrashHelperProtocol::encodeRequest(request);
    const ProcessResult run = runHelper(QByteArray(encoded.data(), qsizetype(encoded.size())));
    // This reason is used only for entries without an answer; an answered entry gets its text from
    // its own status.
    QString reason = helperFailed();
    if (!run.started)
        reason = run.startError;
    else if (run.exitStatus == AdministratorHelper::kDismissed)
        reason = AdministratorHelper::cancelledReason();
    // Decoded even when the run failed, because a helper that stopped halfway may have answered
    // for the items it finished.
    const std::vector<TrashHelperProtocol::Answer> answers = TrashHelperProtocol::decodeAnswers(
        std::string_view(run.standardOutput.constData(), size_t(run.standardOutput.size())),
        TrashHelperProtocol::Direction::BackFromTrash);

    using Status = TrashHelperProtocol::Answer::Status;
    for (qsizetype i = 0; i < sent.size(); ++i) {
        const qsizetype index = sent.at(i);
        const TrashBatch::Entry &entry = batch.entries.at(index);
        // With five items sent and three answers, the last two are checked on disk: one already at
        // its original place counts as restored, the other fails with the common reason and is
        // kept.
        if (size_t(i) >= answers.size()) {
            if (isBack(entry))
                gathered.restored(index, entry);
            else
                gathered.failed(index, failure(entry, reason), true);
            continue;
        }
        const TrashHelperProtocol::Answer &answer = answers[size_t(i)];
        switch (answer.status) {
        case Status::Restored:
            gathered.restored(index, entry);
            break;
        case Status::NotInTrash:
            gathered.failed(index, failure(entry, notInTrash()), false);
            break;
        case Status::PlaceTaken:
            gathered.failed(index, failure(entry, placeTaken()), true);
            break;
        // Neither status means the item came back, so the entry is kept with the helper's own
        // text.
        case Status::Moved:
        case Status::Refused:
            gathered.failed(index, failure(entry, QString::fromUtf8(answer.text)), true);
            break;
        }
    }
}

} // namespace

namespace PutBack {

// `remaining` may be null; otherwise it is replaced with the entries worth another try, in batch
// order. `settled` may be empty, and gets positions in `batch`, not journal indexes.
PutBackResult run(const TrashBatch &batch, QList<TrashBatch::Entry> *remaining,
                  const AdministratorHelper::Run &runHelper, const Settled &settled)
{
    using Status = PlatformTrash::PutBackStatus;
    Gathered gathered;
    gathered.settled = settled;
    QList<qsizetype> administrator;
    // Last moved, first back: a folder that went after a file inside it is in place before the file.
    for (qsizetype i = batch.entries.size() - 1; i >= 0; --i) {
        const TrashBatch::Entry &entry = batch.entries.at(i);
        // Only a Trashed entry breaks out to the move below; the other kinds are dealt with here
        // or set aside and continue with the next entry.
        switch (entry.kind) {
        // Not a failure: the name goes into the list of what to reinstall, and the entry is
        // settled at once.
        case Kind::Flatpak:
            gathered.removedByFlatpak.append(i);
            if (gathered.settled)
                gathered.settled(i);
            continue;
        case Kind::Package:
            gathered.failed(i,
                            QCoreApplication::translate("PutBack",
                                                        "%1 was removed by the package manager; it can "
                                                        "be installed again with the package manager.")
                                .arg(entry.name),
                            false);
            continue;
        case Kind::Snap:
            gathered.failed(
                i,
                QCoreApplication::translate("PutBack", "%1 was removed by snapd and can’t be put back.")
                    .arg(entry.name),
                false);
            continue;
        case Kind::Administrator:
            // Without a record name nothing tells which item in the Trash is meant, so the helper
            // can't be asked for it.
            if (entry.record.name.isEmpty())
                gathered.failed(i,
                                failure(entry, QCoreApplication::translate(
                                                   "PutBack", "it was moved with administrator rights, so it "
                                                              "can’t be put back from here.")),
                                false);
            else
                administrator.append(i);
            continue;
        case Kind::Trashed:
            break;
        }
        // The identity goes along with the record, so the item is identified by more than its name
        // in the Trash.
        const PlatformTrash::PutBackItemResult back =
            PlatformTrash::putBack(entry.record, entry.identity, entry.original);
        switch (back.status) {
        case Status::Restored:
            gathered.restored(i, entry);
            break;
        case Status::NotInTrash:
            gathered.failed(i, failure(entry, notInTrash()), false);
            break;
        case Status::PlaceTaken:
            gathered.failed(i, failure(entry, placeTaken()), true);
            break;
        case Status::Failed:
            gathered.failed(i, failure(entry, back.errorDescription), true);
            break;
        }
    }
    // After the user's own items, so the folders those need are made as the user, not by root. The
    // helper takes one Trash per request; the moves with administrator rights all go to the home Trash.
    QHash<Location, QList<qsizetype>> byTrash;
    // Keeps the order in which each Trash was first met, since iterating a QHash has no fixed
    // order.
    QList<Location> trashes;
    for (qsizetype index : std::as_const(administrator)) {
        const Location &trash = batch.entries.at(index).record.trash;
        if (!byTrash.contains(trash))
            trashes.append(trash);
        byTrash[trash].append(index);
    }
    for (const Location &trash : std::as_const(trashes))
        putBackWithHelper(batch, byTrash.value(trash), runHelper, gathered);

    PutBackResult result = gathered.result;
    // Back to batch order. Entries are visited from the last to the first and the helper's come
    // after, so with four entries and 1 sent to the helper, failures could arrive as 3, 2, 0, 1.
    std::sort(gathered.failures.begin(), gathered.failures.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[index, text] : std::as_const(gathered.failures))
        result.failures.append(text);
    std::sort(gathered.removedByFlatpak.begin(), gathered.removedByFlatpak.end());
    for (qsizetype index : std::as_const(gathered.removedByFlatpak))
        result.reinstall.append(batch.entries.at(index).name);
    std::sort(gathered.back.begin(), gathered.back.end());
    for (qsizetype index : std::as_const(gathered.back))
        result.restored.append(batch.entries.at(index).original);
    // Sorted as well, so a later run over `remaining` again goes from last moved to first.
    if (remaining) {
        std::sort(gathered.kept.begin(), gathered.kept.end());
        remaining->clear();
        for (qsizetype index : std::as_const(gathered.kept))
            remaining->append(batch.entries.at(index));
    }
    return result;
}

// Returns nothing when the batch is unknown, held by a writer or has no entries left; a run in
// which every item failed still returns a result.
std::optional<PutBackResult> runKept(const QByteArray &id, const AdministratorHelper::Run &runHelper)
{
    const std::optional<BatchHistory::Kept> kept = BatchHistory::find(id);
    if (!kept || kept->held || kept->contents.batch.entries.isEmpty())
        return std::nullopt;
    // The earlier held check is only a snapshot. This lock decides, and it lasts until the
    // function returns because `journal` owns the descriptor.
    std::optional<BatchJournal> journal = BatchJournal::resume(kept->file);
    if (!journal)
        return std::nullopt;
    // Read again under the lock: another put back may have settled entries since the listing.
    const std::optional<BatchJournal::Contents> contents = BatchJournal::read(kept->file);
    if (!contents || contents->batch.entries.isEmpty())
        return std::nullopt;
    QList<TrashBatch::Entry> remaining;
    // run() counts positions in the batch just read, so each is translated to its journal index
    // before the mark is appended. Marking entry by entry means a kill midway leaves only
    // unfinished ones open.
    const PutBackResult result = run(contents->batch, &remaining, runHelper,
                                     [&](qsizetype index) { journal->settled(contents->indices.at(index)); });
    // Removed while the lock is still held, so no other put back can take up the journal in
    // between.
    if (remaining.isEmpty())
        ::unlink(journal->file().c_str());
    else
        journal->sync();
    return result;
}

} // namespace PutBack
