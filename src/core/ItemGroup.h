#pragma once

#include "core/Category.h"
#include "fs/CleanItem.h"

#include <QList>
#include <QString>

// A titled run of items shown under one header; formed on demand, never stored.
struct ItemGroup
{
    QString id;    // the groupID shared by its items
    QString title; // the group text of its first item
    QList<CleanItem> items;

    qint64 totalSize() const { return ::totalSize(items); }
    friend bool operator==(const ItemGroup &, const ItemGroup &) = default;
};

// Groups in first-seen order of their groupID; items filtered on name or detail (case-insensitive
// substring) and, except for duplicates, ordered largest first with ties kept in scanner order.
QList<ItemGroup> formGroups(Category category, const QList<CleanItem> &items, const QString &filter);

// The filter test the category screen and the store share.
bool itemMatches(const CleanItem &item, const QString &filter);
