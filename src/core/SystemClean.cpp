/*
 * Cleans a batch in two passes: items with a package manager removal are handled one by one, while
 * plain files are collected and moved together in a single call. Both passes share one journal and
 * one running index, and write an intent before acting and then close it with an outcome or as
 * settled. Every item ends as moved, gone or a failure message. The journal file outlives the run
 * only if it recorded something that reached the Trash.
 */
#include "SystemClean.h"

#include <QCoreApplication>

#include "scanners/SystemJunkScanner.h"
#include "trash/BatchHistory.h"
#include "trash/BatchJournal.h"
#include "trash/TrashMover.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace SystemClean {

namespace {

using Kind = TrashBatch::Entry::Kind;

// Only ENOENT counts: an item that can't be examined for another reason, such as denied
// permission, is not taken as gone. A link whose target is missing still exists here, as lstat
// looks at the link itself.
bool isGone(const Location &location)
{
    struct stat st;
    return ::lstat(location.c_str(), &st) != 0 && errno == ENOENT;
}

// The package manager's removal; nothing when it removed the item, else the message.
std::optional<QString> remove(const CleanItem &item, const SystemJunk::Removal &removal,
                              ProcessRunner &runner)
{
    const ProcessResult result = runner.run(removal.program, removal.arguments);
    if (result.succeeded())
        return std::nullopt;
    const QString manager =
        removal.program == QLatin1String("flatpak") ? QStringLiteral("Flatpak") : removal.program;
    return QCoreApplication::translate("SystemClean", "%1 couldn’t be removed: %2")
        .arg(item.name, result.failureReason(manager));
}

} // namespace

Services Services::platform()
{
    return {&ProcessRunner::platform(),
            [](const QList<Trash::Item> &items) { return TrashMover().moveItems(items); }};
}

Result run(const QList<CleanItem> &batch, const TrashBatch &header, const Services &services)
{
    Result result;
    // Without a journal the clean still runs; each use below tests for it.
    std::optional<BatchJournal> journal = BatchJournal::create(BatchHistory::folder(), header);
    quint32 index = 0;

    QList<CleanItem> files;
    for (const CleanItem &item : batch) {
        // Asked before anything is journaled, so a busy item uses up no index and leaves no entry.
        if (const std::optional<QString> busy = SystemJunk::busyReason(item)) {
            result.failures.append(item.name + QStringLiteral(": ") + *busy);
            continue;
        }
        const std::optional<SystemJunk::Removal> removal = SystemJunk::packageManagerRemoval(item);
        if (!removal) {
            if (isGone(item.id))
                result.gone.append(item);
            else
                files.append(item);
            continue;
        }
        const Kind kind = removal->program == QLatin1String("snap") ? Kind::Snap : Kind::Flatpak;
        // Remembers whether the intent was written, so that no outcome or settlement is added for
        // an entry the journal lacks.
        const bool journaled =
            journal && journal->intent(index, {kind, item.id, item.name, item.size, {}, {}}, std::nullopt);
        if (const std::optional<QString> failure = remove(item, *removal, *services.runner)) {
            if (journaled)
                journal->settled(index);
            result.failures.append(*failure);
        } else {
            // The empty record says that nothing lies in the Trash. Such a removal doesn't set
            // `kept` either, so a batch of package removals alone returns no batch ID.
            if (journaled)
                journal->outcome(index, false, {}, {});
            result.moved.append(item);
        }
        // Advances whether or not the journal took the entry, so numbers never repeat: a busy
        // item, a Flatpak and two files give the Flatpak 0 and the files 1 and 2.
        ++index;
    }

    QList<Trash::Item> moving;
    QHash<Location, quint32> indices;
    for (const CleanItem &item : std::as_const(files)) {
        // The identity from the scan is preferred, as one read now would also match a file that
        // replaced the listed one.
        const std::optional<FileIdentity> listed = item.identity ? item.identity : FileIdentity::of(item.id);
        moving.append({item.id, listed});
        indices.insert(item.id, index);
        // All intents are written before the single move below, so an interruption during it finds
        // every file already named.
        if (journal)
            journal->intent(index, {Kind::Trashed, item.id, item.name, item.size, {}, {}}, listed);
        ++index;
    }
    const Trash::Outcome outcome = moving.isEmpty() ? Trash::Outcome{} : services.moveItems(moving);

    bool kept = false;
    QStringList failures = outcome.failures;
    for (const CleanItem &item : std::as_const(files)) {
        const quint32 at = indices.value(item.id);
        const auto record = outcome.records.constFind(item.id);
        if (outcome.moved.contains(item.id)) {
            result.moved.append(item);
            // The call stands left of the || on purpose: with `kept` first, a true value would
            // skip writing the outcomes of the later files.
            if (journal && record != outcome.records.cend())
                kept = journal->outcome(at, outcome.movedWithAdministratorRights.contains(item.id), *record,
                                        outcome.identities.value(item.id)) ||
                       kept;
            else if (journal)
                journal->settled(at);
            continue;
        }
        if (journal)
            journal->settled(at);
        // Its package manager cleaned it between the scan and the move: what the user asked for.
        if (isGone(item.id)) {
            result.gone.append(item);
            const QString prefix = item.id.fileName() + QStringLiteral(": ");
            // The mover reported the vanished file as a failure; one message starting with its
            // file name is taken out, so it isn't listed as both gone and failed.
            const auto said = std::find_if(failures.cbegin(), failures.cend(), [&](const QString &failure) {
                return failure.startsWith(prefix);
            });
            if (said != failures.cend())
                failures.erase(said);
        }
    }
    result.failures += failures;
    if (journal) {
        journal->sync();
        if (kept)
            result.batchID = header.id;
        else
            ::unlink(journal->file().c_str());
    }
    return result;
}

} // namespace SystemClean
