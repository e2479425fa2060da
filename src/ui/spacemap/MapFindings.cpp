/*
 * Places found items on the nodes of a space tree and answers questions about them by climbing
 * parent links. The constructor fills two tables, one of the found nodes and one of the folders
 * above them. Of the queries, only categoryInside() reads the second; the others climb from a node
 * until they meet a match, their limit or the root. The tree isn't kept, so callers must pass the
 * one the findings were built from, or the indexes would point at other nodes.
 */
#include "MapFindings.h"

MapFindings::MapFindings(const SpaceTree &tree, const QHash<Category, QList<CleanItem>> &items)
{
    if (tree.isEmpty())
        return;
    const Location &root = tree.rootLocation();
    for (Category category : Categories::allCases()) {
        for (const CleanItem &item : items.value(category)) {
            if (!item.id.isInside(root))
                continue;
            const SpaceTree::Index node = tree.find(item.id);
            // Items the tree doesn't hold are skipped, and a node listed twice keeps the category
            // that came first.
            if (node == SpaceTree::kNone || m_found.contains(node))
                continue;
            m_found.insert(node, category);
            // A folder already holding something holds it for all its parents too.
            for (SpaceTree::Index at = tree.parent(node); at != SpaceTree::kNone && !m_holding.contains(at);
                 at = tree.parent(at))
                m_holding.insert(at, category);
        }
    }
}

std::optional<Category> MapFindings::categoryOf(const SpaceTree &tree, SpaceTree::Index node,
                                                SpaceTree::Index top) const
{
    if (m_found.isEmpty())
        return std::nullopt;
    for (SpaceTree::Index at = node; at != SpaceTree::kNone; at = tree.parent(at)) {
        // The node is tested before the limit, so `top` itself can match; with `node` equal to
        // `top` just that one is looked at.
        if (const auto it = m_found.constFind(at); it != m_found.cend())
            return *it;
        if (at == top)
            break;
    }
    return std::nullopt;
}

std::optional<Category> MapFindings::categoryInside(SpaceTree::Index node) const
{
    if (const auto it = m_holding.constFind(node); it != m_holding.cend())
        return *it;
    return std::nullopt;
}

bool MapFindings::isBelow(const SpaceTree &tree, SpaceTree::Index node, SpaceTree::Index folder) const
{
    // The climb starts at the node itself, so a folder counts as below itself.
    for (SpaceTree::Index at = node; at != SpaceTree::kNone; at = tree.parent(at))
        if (at == folder)
            return true;
    return false;
}

qint64 MapFindings::bytesBelow(const SpaceTree &tree, SpaceTree::Index folder) const
{
    // Found in or above the folder: all of it is.
    if (categoryOf(tree, folder, tree.root()))
        return tree.size(folder);
    qint64 bytes = 0;
    // Say the folder holds a found x of 100 bytes with a found y of 40 inside it: x adds 100, y is
    // skipped because the climb from its parent meets x, and the sum is 100, not 140.
    for (auto it = m_found.cbegin(); it != m_found.cend(); ++it) {
        const SpaceTree::Index node = it.key();
        if (node == folder || !isBelow(tree, node, folder))
            continue;
        // Inside another found node below the folder: counted with that one.
        if (tree.parent(node) != folder && categoryOf(tree, tree.parent(node), folder))
            continue;
        bytes += tree.size(node);
    }
    return bytes;
}

QList<Category> MapFindings::categoriesBelow(const SpaceTree &tree, SpaceTree::Index folder) const
{
    QList<Category> categories;
    // The hash has no useful order, so the outer loop over the categories sets the order of the
    // result.
    for (Category category : Categories::allCases()) {
        for (auto it = m_found.cbegin(); it != m_found.cend(); ++it) {
            if (it.value() == category && isBelow(tree, it.key(), folder)) {
                categories.append(category);
                break;
            }
        }
    }
    // Empty means neither the folder nor anything below it was found, which leaves a found folder
    // above it.
    if (categories.isEmpty())
        if (const std::optional<Category> above = categoryOf(tree, folder, tree.root()))
            categories.append(*above);
    return categories;
}
