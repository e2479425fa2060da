/*
 * Runs the `clean` command. The category is scanned into a CleanerStore, the selection is widened
 * on request, and the run then splits: without --yes it reports what would move and returns, with
 * it the store cleans its selection while an event loop waits for the result. Both branches work
 * from the same selection and the same list of apps to quit, so the preview describes what a run
 * with --yes would attempt. Output is JSON or text, and the exit status reflects failures.
 */
#include "cli/CommandLine.h"
#include "cli/ItemJson.h"
#include "cli/StoreWaits.h"

#include "core/CleanerStore.h"
#include "fs/FileSystem.h"
#include "platform/Formatters.h"

#include <QEventLoop>

namespace {

const QString kAll = QStringLiteral("--all");
const QString kQuit = QStringLiteral("--quit");
const QString kYes = QStringLiteral("--yes");

// Runs the store's own clean and waits on the event loop, which the quit wait and the hand-back
// from the Trash thread need. Nothing selected is a clean that moved nothing.
CleanResult cleanAndWait(CleanerStore &store, Category category, const QList<RunningApplication> &quitting)
{
    // Has to come before the loop, which ends solely when the store reports a result.
    if (store.selectedCount(category) == 0)
        return CleanResult{category, 0, 0, {}};
    QEventLoop loop;
    // The signal can also announce that there is no result, so the loop goes on until one is
    // present. That check is what makes the dereference of lastResult() after exec() valid.
    QObject::connect(&store, &CleanerStore::lastResultChanged, &loop, [&] {
        if (store.lastResult())
            loop.quit();
    });
    if (!quitting.isEmpty())
        Cli::progress(QStringLiteral("Quitting %1…")
                          .arg(Cli::counted(quitting.size(), QStringLiteral("app"), QStringLiteral("apps"))));
    Cli::progress(QStringLiteral("Moving %1 to the Trash…").arg(Cli::items(store.selectedCount(category))));
    store.clean(category, quitting);
    loop.exec();
    return *store.lastResult();
}

QString applicationName(const RunningApplication &application)
{
    // A missing name and an empty one are treated alike, so the list of apps has no blank entry.
    const QString name = application.localizedName.value_or(QString());
    return name.isEmpty() ? QStringLiteral("An app") : name;
}

int runClean(const Arguments &args)
{
    if (args.positional.size() != 1)
        throw UsageError{QStringLiteral("'revav clean' takes exactly one CATEGORY")};
    const Category category = ItemJson::parseCategory(args.positional.first());

    CleanerStore store;
    Cli::scanAndWait(store, category);
    // Widened before the selection is read, so the listing, the apps to quit and the move all see
    // the same items.
    if (args.has(kAll))
        store.selectAll(category);
    const QList<CleanItem> selected = store.selectedItems(category);
    // Without --quit the list stays empty, and the clean is then asked to quit no app.
    const QList<RunningApplication> quitting =
        args.has(kQuit) ? store.appsUsingSelection(category) : QList<RunningApplication>();

    // The preview returns from inside this block, before cleanAndWait() can be reached. In JSON,
    // "result" is null here and an object after a real clean, so a script can tell the two apart
    // by that key.
    if (!args.has(kYes)) {
        if (args.json) {
            Cli::printJson({{QStringLiteral("result"), QJsonValue(QJsonValue::Null)},
                            {QStringLiteral("trashSize"), ItemJson::optionalSize(store.trashSize())},
                            {QStringLiteral("wouldMove"), ItemJson::locations(selected)}});
            return ExitDone;
        }
        Cli::printLine(QStringLiteral("Would move %1 (%2) to the Trash:")
                           .arg(Cli::items(selected.size()), Format::byteCount(totalSize(selected))));
        for (const CleanItem &item : selected)
            Cli::printLine(
                QStringLiteral("  %1\t%2").arg(Format::byteCount(item.size), Cli::field(item.id.path())));
        if (!quitting.isEmpty()) {
            QStringList names;
            for (const RunningApplication &application : quitting)
                names.append(applicationName(application));
            Cli::printLine(QStringLiteral("Would quit first: %1").arg(Format::list(names)));
        }
        // With nothing selected the heading already says that zero items would move, and advice to
        // add --yes would be pointless.
        if (!selected.isEmpty())
            Cli::printLine(QStringLiteral("Nothing was moved; add --yes to move them."));
        return ExitDone;
    }

    const CleanResult result = cleanAndWait(store, category, quitting);
    if (args.json) {
        QJsonArray failures;
        for (const QString &failure : result.failures)
            failures.append(failure);
        // Byte counts go into JSON as doubles, which hold whole numbers exactly up to 2^53.
        Cli::printJson({{QStringLiteral("result"),
                         QJsonObject{{QStringLiteral("category"), Categories::rawValue(category)},
                                     {QStringLiteral("movedCount"), result.movedCount},
                                     {QStringLiteral("movedBytes"), double(result.movedBytes)},
                                     {QStringLiteral("failures"), failures}}},
                        {QStringLiteral("trashSize"), ItemJson::optionalSize(store.trashSize())}});
    } else {
        Cli::printLine(QStringLiteral("Moved %1 (%2) to the Trash.")
                           .arg(Cli::items(result.movedCount), Format::byteCount(result.movedBytes)));
        for (const QString &failure : result.failures)
            Cli::printLine(QStringLiteral("  ") + failure);
        if (store.trashSize())
            Cli::printLine(QStringLiteral("Trash: %1").arg(Format::byteCount(*store.trashSize())));
    }
    // One failure is enough for exit status 1, even when other items were moved: nine moved and
    // one failed still counts as failed.
    return result.failures.isEmpty() ? ExitDone : ExitFailed;
}

} // namespace

QList<Command> cleanCommands()
{
    return {{QStringLiteral("clean"),
             QStringLiteral(
                 "clean CATEGORY [--all] [--quit] [--yes]  move the suggested (or all) items to the Trash; "
                 "--quit quits the apps using them first; without --yes only lists them"),
             {kAll, kQuit, kYes},
             {},
             runClean}};
}
