/*
 * Keeps a list of locations in the preferences as path strings. Nothing is cached: add and remove
 * each load the whole list, edit it and write it back only if it changed. The touches test works
 * on the list it is given and reads no preferences.
 */
#include "KeepList.h"

#include "core/ScanSettings.h"
#include "platform/Preferences.h"

#include <QStringList>

#include <algorithm>

namespace {

// Anything that is not an absolute path names nothing and is passed over.
Location decode(const QString &entry)
{
    const Location item = parseStoredPath(entry);
    return item.native().startsWith('/') ? item : Location();
}

void store(const QList<Location> &items)
{
    QStringList entries;
    for (const Location &item : items)
        entries.append(storedPath(item));
    if (entries.isEmpty())
        Preferences::instance().remove(PreferenceKeys::keptItems);
    else
        Preferences::instance().setValue(PreferenceKeys::keptItems, entries);
}

} // namespace

namespace KeepList {

// Bad entries and duplicates are dropped only from the returned list; they leave the preferences
// when add or remove next writes.
QList<Location> load()
{
    QList<Location> items;
    for (const QString &entry : Preferences::instance().value(PreferenceKeys::keptItems).toStringList()) {
        const Location item = decode(entry);
        if (!item.isEmpty() && !items.contains(item))
            items.append(item);
    }
    return items;
}

bool add(const QList<Location> &items)
{
    QList<Location> kept = load();
    const qsizetype before = kept.size();
    // The list grows during the loop, so a location repeated within items is added once.
    for (const Location &item : items)
        if (!item.isEmpty() && !kept.contains(item))
            kept.append(item);
    if (kept.size() == before)
        return false;
    store(kept);
    return true;
}

bool remove(const QList<Location> &items)
{
    QList<Location> kept = load();
    const qsizetype removed = kept.removeIf([&items](const Location &item) { return items.contains(item); });
    if (removed == 0)
        return false;
    store(kept);
    return true;
}

// Checks both directions: with /a/b left alone, /a/b/c lies inside it, and /a counts too because
// it holds /a/b.
bool touches(const Location &item, const QList<Location> &leftAlone)
{
    return std::any_of(leftAlone.cbegin(), leftAlone.cend(), [&item](const Location &other) {
        return item.isInside(other) || other.isInside(item);
    });
}

} // namespace KeepList
