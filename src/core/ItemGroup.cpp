/*
 * Buckets a flat item list by groupID in one pass, dropping items the filter rejects, then sorts
 * inside each bucket.
 */
#include "ItemGroup.h"

#include <QHash>

#include <algorithm>

bool itemMatches(const CleanItem &item, const QString &filter)
{
    return filter.isEmpty() || item.name.contains(filter, Qt::CaseInsensitive) ||
           item.detail.contains(filter, Qt::CaseInsensitive);
}

QList<ItemGroup> formGroups(Category category, const QList<CleanItem> &items, const QString &filter)
{
    QList<ItemGroup> groups;
    // Maps a groupID to an index, not a pointer, because appending to groups may move its
    // elements.
    QHash<QString, qsizetype> indexOfKey;
    for (const CleanItem &item : items) {
        if (!itemMatches(item, filter))
            continue;
        auto it = indexOfKey.find(item.groupID);
        if (it == indexOfKey.end()) {
            it = indexOfKey.insert(item.groupID, groups.size());
            groups.append(ItemGroup{item.groupID, item.group, {}});
        }
        groups[*it].items.append(item);
    }
    // Duplicates keep the incoming order, since the clean treats a set's first copy as the one to
    // keep.
    if (category != Category::Duplicates) {
        for (ItemGroup &group : groups)
            std::stable_sort(group.items.begin(), group.items.end(),
                             [](const CleanItem &a, const CleanItem &b) { return a.size > b.size; });
    }
    return groups;
}
