/*
 * Sorts lists in place, stably, so equal entries keep their earlier order. Where a key is costly
 * to get, it is computed once per entry and sorted along with it, and the list is then rebuilt
 * from the pairs.
 */
#include "Orderings.h"

#include "fs/FileSystem.h"

namespace Orderings {

void largestTotalFirst(QList<QList<CleanItem>> &groups)
{
    QList<std::pair<qint64, QList<CleanItem>>> keyed;
    keyed.reserve(groups.size());
    for (QList<CleanItem> &group : groups)
        keyed.append({totalSize(group), std::move(group)});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    groups.clear();
    for (auto &entry : keyed)
        groups.append(std::move(entry.second));
}

void oldestFirst(QList<Location> &files)
{
    QList<std::pair<std::optional<QDateTime>, Location>> keyed;
    keyed.reserve(files.size());
    for (const Location &file : files)
        keyed.append({FileSystem::creationDate(file), file});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        // Files without a date go last. Two of them compare as equal because this test comes
        // first, which keeps the ordering consistent for the sort.
        if (!a.first)
            return false;
        if (!b.first)
            return true;
        return *a.first < *b.first;
    });
    files.clear();
    for (const auto &entry : keyed)
        files.append(entry.second);
}

void groupDescendingThenLargest(QList<CleanItem> &items)
{
    std::stable_sort(items.begin(), items.end(), [](const CleanItem &a, const CleanItem &b) {
        // Group names run from high to low, so "B" comes before "A"; size decides only within a
        // group.
        if (a.group != b.group)
            return a.group > b.group;
        return a.size > b.size;
    });
}

} // namespace Orderings
