#pragma once

#include "fs/CleanItem.h"
#include "platform/Location.h"

#include <QList>

#include <algorithm>

// The stable orderings scanners sort their results by.
namespace Orderings {

// Lists of items (one per future group): larger sum of sizes first.
void largestTotalFirst(QList<QList<CleanItem>> &groups);
// Earlier creation date first; unknown dates last.
void oldestFirst(QList<Location> &files);
// Items: greater `group` text first (plain comparison); equal groups: larger size first.
void groupDescendingThenLargest(QList<CleanItem> &items);

// Duplicate sets given as (size of one copy, copies): larger size × (copies − 1) first.
template <typename Set, typename SizeOf, typename CountOf>
void mostReclaimableFirst(QList<Set> &sets, SizeOf sizeOf, CountOf countOf)
{
    auto reclaimable = [&](const Set &s) { return qint64(sizeOf(s)) * (qint64(countOf(s)) - 1); };
    std::stable_sort(sets.begin(), sets.end(),
                     [&](const Set &a, const Set &b) { return reclaimable(a) > reclaimable(b); });
}

} // namespace Orderings
