/*
 * Turns clean items and groups into the JSON and text that commands print, and category names into
 * values. An item is identified by its location throughout, in the form Cli::jsonLocation() gives
 * it, so entries from different arrays can be matched with each other. Sizes are written as
 * doubles, and an absent value as null.
 */
#include "ItemJson.h"

#include "cli/CommandLine.h"
#include "platform/Formatters.h"

namespace ItemJson {

QJsonObject item(const CleanItem &item)
{
    // "id" is a string or, for a path that isn't UTF-8, an array of byte values, so readers must
    // accept both. The date is converted to UTC first, which keeps the output independent of the
    // local time zone.
    return {{QStringLiteral("id"), Cli::jsonLocation(item.id)},
            {QStringLiteral("name"), item.name},
            {QStringLiteral("detail"), item.detail},
            {QStringLiteral("group"), item.group},
            {QStringLiteral("groupID"), item.groupID},
            {QStringLiteral("size"), double(item.size)},
            {QStringLiteral("date"),
             item.date ? QJsonValue(item.date->toUTC().toString(Qt::ISODate)) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("selectedByDefault"), item.selectedByDefault}};
}

QJsonArray items(const QList<CleanItem> &list)
{
    QJsonArray array;
    for (const CleanItem &i : list)
        array.append(item(i));
    return array;
}

QJsonArray locations(const QList<CleanItem> &list)
{
    QJsonArray array;
    for (const CleanItem &i : list)
        array.append(Cli::jsonLocation(i.id));
    return array;
}

QJsonArray groups(const QList<ItemGroup> &list)
{
    QJsonArray array;
    // A group carries just the locations of its items; they equal the "id" that item() writes, so
    // the details can be looked up there.
    for (const ItemGroup &group : list)
        array.append(QJsonObject{{QStringLiteral("id"), group.id},
                                 {QStringLiteral("title"), group.title},
                                 {QStringLiteral("totalSize"), double(group.totalSize())},
                                 {QStringLiteral("items"), locations(group.items)}});
    return array;
}

QJsonValue optionalSize(const std::optional<qint64> &size)
{
    // Null means the size is unknown, which a reader must not confuse with 0, a size that is
    // known.
    return size ? QJsonValue(double(*size)) : QJsonValue(QJsonValue::Null);
}

Category parseCategory(const QString &rawValue)
{
    if (const std::optional<Category> category = Categories::fromRawValue(rawValue))
        return *category;
    // The choices come from the list of categories itself, so a new one shows up in the message
    // without a change here.
    QStringList names;
    for (Category c : Categories::allCases())
        names.append(Categories::rawValue(c));
    throw UsageError{QStringLiteral("unknown category '%1'; choose one of %2")
                         .arg(rawValue, names.join(QStringLiteral(", ")))};
}

void printGroups(const QList<ItemGroup> &groups, const QSet<Location> &selection)
{
    for (const ItemGroup &group : groups) {
        Cli::printLine(QStringLiteral("%1  (%2)").arg(group.title, Format::byteCount(group.totalSize())));
        for (const CleanItem &i : group.items) {
            const QString mark = selection.contains(i.id) ? QStringLiteral("[x]") : QStringLiteral("[ ]");
            // All four values are filled in by one arg() call, so a "%1" inside a file name is
            // printed as it is and not taken for a placeholder. Sizes are padded on the left to
            // ten characters to line up the column.
            Cli::printLine(QStringLiteral("  %1 %2  %3  %4")
                               .arg(mark, Format::byteCount(i.size).rightJustified(10), i.name, i.detail));
        }
    }
}

} // namespace ItemJson
