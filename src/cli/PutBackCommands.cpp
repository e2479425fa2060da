#include "cli/CommandLine.h"

#include "platform/Formatters.h"
#include "trash/PutBack.h"
#include "trash/TrashBatch.h"

#include <QJsonArray>

namespace {

const QString kYes = QStringLiteral("--yes");

// Puts back the last clean or uninstall, which the app and this command share.
int runPutBack(const Arguments &args)
{
    if (!args.positional.isEmpty())
        throw UsageError{QStringLiteral("'revav putback' takes no arguments")};
    const std::optional<TrashBatch> batch = LastBatch::read();
    const QList<TrashBatch::Entry> entries = batch ? batch->entries : QList<TrashBatch::Entry>();

    if (!args.has(kYes) || entries.isEmpty()) {
        qint64 bytes = 0;
        QJsonArray wouldRestore;
        for (const TrashBatch::Entry &entry : entries) {
            wouldRestore.append(entry.original.path());
            bytes += entry.size;
        }
        if (args.json) {
            Cli::printJson({{QStringLiteral("result"), QJsonValue(QJsonValue::Null)},
                            {QStringLiteral("wouldRestore"), wouldRestore}});
        } else if (entries.isEmpty()) {
            Cli::printLine(QStringLiteral("Nothing to put back."));
        } else {
            Cli::printLine(QStringLiteral("Would put back %1 items (%2):")
                               .arg(Format::count(entries.size()), Format::byteCount(bytes)));
            for (const TrashBatch::Entry &entry : entries)
                Cli::printNativeLine("  " + Format::byteCount(entry.size).toUtf8() + '\t' + entry.original.native());
            Cli::printLine(QStringLiteral("Nothing was put back; add --yes to put them back."));
        }
        return entries.isEmpty() ? ExitUsage : ExitDone;
    }

    Cli::progress(QStringLiteral("Putting back %1 items…").arg(entries.size()));
    const std::optional<PutBackResult> result = PutBack::runLastBatch(batch->id);
    if (!result) // replaced or taken by someone else meanwhile
        return ExitUsage;
    if (args.json) {
        QJsonArray failures;
        for (const QString &failure : result->failures)
            failures.append(failure);
        Cli::printJson({{QStringLiteral("result"),
                         QJsonObject{{QStringLiteral("restoredCount"), result->restoredCount},
                                     {QStringLiteral("restoredBytes"), double(result->restoredBytes)},
                                     {QStringLiteral("failures"), failures}}}});
    } else {
        Cli::printLine(QStringLiteral("Put back %1 items (%2).")
                           .arg(Format::count(result->restoredCount), Format::byteCount(result->restoredBytes)));
        for (const QString &failure : result->failures)
            Cli::printLine(QStringLiteral("  ") + failure);
    }
    return result->failures.isEmpty() ? ExitDone : ExitFailed;
}

} // namespace

QList<Command> putBackCommands()
{
    return {{QStringLiteral("putback"),
             QStringLiteral("putback [--yes]  put back what the last clean or uninstall moved to the Trash; "
                            "without --yes only lists it"),
             {kYes},
             {},
             runPutBack}};
}
