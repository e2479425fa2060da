/*
 * Provides the putback command, which restores the newest batch of trashed items or lists the kept
 * ones. runPutBack is the entry point: it checks the arguments, hands --list to listBatches, and
 * otherwise asks BatchHistory for a single batch. Without --yes that batch is only previewed; with
 * it, the batch's id goes to PutBack and the outcome is printed. Each of these paths has a JSON
 * and a text form, and the exit code tells a caller whether something was there to restore and
 * whether all of it worked.
 */
#include "cli/CommandLine.h"

#include "platform/Formatters.h"
#include "trash/BatchHistory.h"
#include "trash/PutBack.h"

#include <QJsonArray>

namespace {

const QString kYes = QStringLiteral("--yes");
const QString kList = QStringLiteral("--list");

// The word used for the origin in JSON. Whatever isn't Clean becomes "uninstall", here and in
// what(), so a further origin would have to be added to both.
QString originName(TrashBatch::Origin origin)
{
    return origin == TrashBatch::Origin::Clean ? QStringLiteral("clean") : QStringLiteral("uninstall");
}

// "Clean: caches", "Uninstall: Writer".
QString what(const TrashBatch &batch)
{
    return (batch.origin == TrashBatch::Origin::Clean ? QStringLiteral("Clean: ")
                                                      : QStringLiteral("Uninstall: ")) +
           batch.subject;
}

// Prints the batches in the order BatchHistory::list() returns them; nothing is sorted here. An
// empty history is a success: JSON gets an empty "batches" array, text gets a sentence, and both
// return ExitDone. runPutBack differs, as it answers an empty history with ExitUsage.
int listBatches(const Arguments &args)
{
    const QList<BatchHistory::Kept> kept = BatchHistory::list();
    if (args.json) {
        QJsonArray batches;
        for (const BatchHistory::Kept &batch : kept) {
            const BatchJournal::Contents &contents = batch.contents;
            // The id is raw bytes written as hex digits, which are plain ASCII, so fromLatin1
            // loses nothing. Byte counts become doubles, which hold whole numbers exactly up to
            // 2^53, about 9 petabytes. The moved values come from the journal's contents and the
            // inTrash values from the history entry, so a batch of 5 items can show an
            // inTrashCount of 3.
            batches.append(
                QJsonObject{{QStringLiteral("id"), QString::fromLatin1(contents.batch.id.toHex())},
                            {QStringLiteral("created"), contents.created.toUTC().toString(Qt::ISODate)},
                            {QStringLiteral("origin"), originName(contents.batch.origin)},
                            {QStringLiteral("subject"), contents.batch.subject},
                            {QStringLiteral("itemCount"), contents.movedCount},
                            {QStringLiteral("bytes"), double(contents.movedBytes)},
                            {QStringLiteral("inTrashCount"), batch.inTrashCount},
                            {QStringLiteral("inTrashBytes"), double(batch.inTrashBytes)}});
        }
        Cli::printJson({{QStringLiteral("batches"), batches}});
        return ExitDone;
    }
    if (kept.isEmpty()) {
        Cli::printLine(QStringLiteral("Nothing to put back."));
        return ExitDone;
    }
    for (const BatchHistory::Kept &batch : kept) {
        const BatchJournal::Contents &contents = batch.contents;
        // One arg() call with several strings fills the placeholders in a single pass, so a
        // subject that happens to contain "%3" is printed as it stands. Chained arg() calls would
        // replace text inside it.
        Cli::printLine(QStringLiteral("%1\t%2\t%3 (%4), %5 in the Trash (%6)")
                           .arg(contents.created.toUTC().toString(Qt::ISODate),
                                Cli::field(what(contents.batch)), Cli::items(contents.movedCount),
                                Format::byteCount(contents.movedBytes), Format::count(batch.inTrashCount),
                                Format::byteCount(batch.inTrashBytes)));
    }
    return ExitDone;
}

// Puts back the newest batch of the history that still has items in the Trash; the next run puts
// back the one before it.
int runPutBack(const Arguments &args)
{
    if (!args.positional.isEmpty())
        throw UsageError{QStringLiteral("'revav putback' takes no arguments")};
    if (args.has(kList)) {
        // --yes asks for a change and --list makes none, so the pair is refused rather than one of
        // them being silently dropped.
        if (args.has(kYes))
            throw UsageError{QStringLiteral("'revav putback --list' only lists; it takes no --yes")};
        return listBatches(args);
    }
    // find() may return nothing, and entries is then empty. The code below tests entries alone: a
    // list that isn't empty proves that kept holds a value, which makes the later kept-> valid.
    const std::optional<BatchHistory::Kept> kept = BatchHistory::find();
    const QList<TrashBatch::Entry> entries = kept ? kept->contents.batch.entries : QList<TrashBatch::Entry>();

    // An empty list comes in here even with --yes, so PutBack is reached only with --yes and at
    // least one entry.
    if (!args.has(kYes) || entries.isEmpty()) {
        qint64 bytes = 0;
        QJsonArray wouldRestore;
        for (const TrashBatch::Entry &entry : entries) {
            wouldRestore.append(Cli::jsonLocation(entry.original));
            bytes += entry.size;
        }
        // A null "result" marks a preview; a finished run has an object there. The key is present
        // in both, so a reader can test it first.
        if (args.json) {
            Cli::printJson({{QStringLiteral("result"), QJsonValue(QJsonValue::Null)},
                            {QStringLiteral("wouldRestore"), wouldRestore}});
        } else if (entries.isEmpty()) {
            Cli::printLine(QStringLiteral("Nothing to put back."));
        } else {
            Cli::printLine(QStringLiteral("Would put back %1 (%2):")
                               .arg(Cli::items(entries.size()), Format::byteCount(bytes)));
            // The line is built as bytes from the path's native form, so a file name that isn't
            // valid UTF-8 doesn't have to pass through QString, where it could be altered.
            for (const TrashBatch::Entry &entry : entries)
                Cli::printNativeLine("  " + Format::byteCount(entry.size).toUtf8() + '\t' +
                                     Cli::nativeField(entry.original.native()));
            Cli::printLine(QStringLiteral("Nothing was put back; add --yes to put them back."));
        }
        // Nothing to put back is ExitUsage with or without --yes, so a script that repeats the
        // command to go back batch by batch can stop on the exit code.
        return entries.isEmpty() ? ExitUsage : ExitDone;
    }

    Cli::progress(QStringLiteral("Putting back %1…").arg(Cli::items(entries.size())));
    // Only the id is handed over, not the entries read above. The count just announced comes from
    // those entries, while the counts printed below come from the result.
    const std::optional<PutBackResult> result = PutBack::runKept(kept->contents.batch.id);
    if (!result) // put back by someone else meanwhile
        return ExitUsage;
    if (args.json) {
        QJsonArray failures;
        for (const QString &failure : result->failures)
            failures.append(failure);
        QJsonArray reinstall;
        for (const QString &name : result->reinstall)
            reinstall.append(name);
        Cli::printJson({{QStringLiteral("result"),
                         QJsonObject{{QStringLiteral("restoredCount"), result->restoredCount},
                                     {QStringLiteral("restoredBytes"), double(result->restoredBytes)},
                                     {QStringLiteral("failures"), failures},
                                     {QStringLiteral("reinstall"), reinstall}}}});
    } else {
        Cli::printLine(QStringLiteral("Put back %1 (%2).")
                           .arg(Cli::items(result->restoredCount), Format::byteCount(result->restoredBytes)));
        for (const QString &failure : result->failures)
            Cli::printLine(QStringLiteral("  ") + failure);
        for (const QString &name : result->reinstall)
            Cli::printLine(name + QStringLiteral(" itself can be installed again from its source."));
    }
    // A partial restore counts as failed: with 4 items back and one message in failures, both are
    // reported and the code is ExitFailed. Names in reinstall are only information and don't
    // change the code.
    return result->failures.isEmpty() ? ExitDone : ExitFailed;
}

} // namespace

QList<Command> putBackCommands()
{
    // The first brace list holds the switches read with has(), the second, empty here, the options
    // read with value(). The help text spells out the JSON keys that listBatches writes, so the
    // two must be changed together.
    return {
        {QStringLiteral("putback"),
         QStringLiteral(
             "putback [--yes]  put back the newest clean or uninstall still in the Trash (the next run "
             "the one before it); without --yes only lists it\n"
             "  revav putback --list  the kept batches, newest first: when, what, how many items and bytes, "
             "how many still in the Trash; with --json {\"batches\":[{\"id\",\"created\",\"origin\","
             "\"subject\",\"itemCount\",\"bytes\",\"inTrashCount\",\"inTrashBytes\"}]}"),
         {kYes, kList},
         {},
         runPutBack}};
}
