/*
 * Provides the scan command, which scans one category and prints what was found as JSON or text.
 * runScan creates a fresh CleanerStore, lets Cli::scanAndWait fill it, and reads items, groups,
 * selection and sizes only after that call has returned, because the scan delivers its results
 * through the event loop.
 */
#include "cli/CommandLine.h"
#include "cli/ItemJson.h"
#include "cli/StoreWaits.h"

#include "core/CleanerStore.h"
#include "platform/Formatters.h"

#include <QCoreApplication>

namespace {

// The filter narrows only the groups. The items, the found size and the selection cover the whole
// category, so with --filter the summary line can count more than the groups printed below it.
int runScan(const Arguments &args)
{
    if (args.positional.size() != 1)
        throw UsageError{QStringLiteral("'revav scan' takes exactly one CATEGORY")};
    const Category category = ItemJson::parseCategory(args.positional.first());
    const QString filter = args.value(QStringLiteral("--filter")).value_or(QString());

    CleanerStore store;
    Cli::scanAndWait(store, category);
    const QList<CleanItem> items = store.items(category);
    const QList<ItemGroup> groups = store.groups(category, filter);
    if (args.json) {
        QJsonObject object{{QStringLiteral("category"), Categories::rawValue(category)},
                           {QStringLiteral("items"), ItemJson::items(items)},
                           {QStringLiteral("groups"), ItemJson::groups(groups)},
                           {QStringLiteral("selection"), ItemJson::locations(store.selectedItems(category))},
                           {QStringLiteral("trashSize"), ItemJson::optionalSize(store.trashSize())}};
        // The Trash size is reported for downloads alone. Other categories get null instead of
        // losing the key, so the object has the same keys whatever the category.
        if (category != Category::Downloads)
            object[QStringLiteral("trashSize")] = QJsonValue(QJsonValue::Null);
        Cli::printJson(object);
        return ExitDone;
    }
    Cli::printLine(QStringLiteral("%1: %2, %3, %4 selected (%5)")
                       .arg(Categories::title(category), Cli::items(items.size()),
                            Format::byteCount(store.foundSize(category)),
                            Format::count(store.selectedCount(category)),
                            Format::byteCount(store.selectedSize(category))));
    ItemJson::printGroups(groups, store.selection());
    if (category == Category::Downloads)
        Cli::printLine(QStringLiteral("Trash: %1")
                           .arg(store.trashSize() ? Format::byteCount(*store.trashSize())
                                                  : QStringLiteral("size unknown")));
    return ExitDone;
}

} // namespace

QList<Command> scanCommands()
{
    // --filter stands in the list of options that carry a value, matching the args.value() call in
    // runScan.
    return {
        {QStringLiteral("scan"),
         QStringLiteral("scan CATEGORY [--filter TEXT]  scan one category (caches, leftovers, largeFiles, "
                        "developer, duplicates, downloads)"),
         {},
         {QStringLiteral("--filter")},
         runScan}};
}
