#pragma once

#include "core/Category.h"
#include "fs/CleanItem.h"
#include "fs/SpaceTree.h"

#include <QHash>
#include <QList>

// What the categories found, placed on one space map: the nodes they list, each with the category
// that lists it (the first in the categories' order when two do).
class MapFindings
{
public:
    MapFindings() = default;
    MapFindings(const SpaceTree &tree, const QHash<Category, QList<CleanItem>> &items);

    bool isEmpty() const { return m_found.isEmpty(); }
    // The category that found `node` or the folder holding it, looking no higher than `top`.
    std::optional<Category> categoryOf(const SpaceTree &tree, SpaceTree::Index node,
                                       SpaceTree::Index top) const;
    // The first category, in their order, that found something inside `node`, not counting `node`
    // itself: what marks a folder whose findings are too small to have tiles of their own.
    std::optional<Category> categoryInside(SpaceTree::Index node) const;
    // Bytes below `folder` (or `folder` itself) found by any category, each byte once: what lies in a
    // found folder counts with it.
    qint64 bytesBelow(const SpaceTree &tree, SpaceTree::Index folder) const;
    // The categories with something found below `folder`, in their order.
    QList<Category> categoriesBelow(const SpaceTree &tree, SpaceTree::Index folder) const;

private:
    bool isBelow(const SpaceTree &tree, SpaceTree::Index node, SpaceTree::Index folder) const;

    QHash<SpaceTree::Index, Category> m_found;
    // Every folder holding a found node, with the first category below it.
    QHash<SpaceTree::Index, Category> m_holding;
};
