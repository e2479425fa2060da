/*
 * Presents the direct children of one folder of a space tree as rows of name, size and share,
 * marked with the categories that found them. A row is an offset into the folder's run of child
 * indexes, so node() and rowOf() convert by position, and data() turns the row into a node before
 * it looks at the role. The tree and the findings are shared and read-only. setFolder() replaces
 * both in one reset; setFindings() replaces the findings alone, so these must belong to the tree
 * already set.
 */
#include "SpaceMapModel.h"

#include "fs/FileSystem.h"
#include "platform/Formatters.h"
#include "ui/spacemap/MapFindings.h"
#include "ui/spacemap/SpaceMapColors.h"
#include "ui/widgets/Tints.h"

#include <QGuiApplication>
#include <QPalette>

SpaceMapModel::SpaceMapModel(QObject *parent) : QAbstractTableModel(parent) {}

void SpaceMapModel::setFolder(std::shared_ptr<const SpaceTree> tree, SpaceTree::Index folder,
                              std::shared_ptr<const MapFindings> findings)
{
    // Views hold indexes into the old rows, so the members change only between the two reset
    // calls.
    beginResetModel();
    m_findings = std::move(findings);
    m_tree = std::move(tree);
    // A null or empty tree always gives kNone, whatever folder was passed. The row methods test
    // for it before they touch m_tree.
    m_folder = m_tree && !m_tree->isEmpty() ? folder : SpaceTree::kNone;
    endResetModel();
}

void SpaceMapModel::setFindings(std::shared_ptr<const MapFindings> findings)
{
    m_findings = std::move(findings);
    // The rows stay the same and only their colours and texts change, so this spares views a
    // reset, which would lose the selection. An empty model has no valid corner indexes to report.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

std::optional<Category> SpaceMapModel::foundBy(SpaceTree::Index node) const
{
    // Passing the node as its own limit asks about this node alone: a row inside a found folder
    // gets no category from it.
    return m_findings ? m_findings->categoryOf(*m_tree, node, node) : std::nullopt;
}

std::optional<Category> SpaceMapModel::holding(SpaceTree::Index node) const
{
    return m_findings ? m_findings->categoryInside(node) : std::nullopt;
}

SpaceTree::Index SpaceMapModel::node(int row) const
{
    // Rows out of range, such as the -1 of an invalid index, end here as kNone, which data()
    // answers with an empty value.
    if (m_folder == SpaceTree::kNone || row < 0 || row >= rowCount())
        return SpaceTree::kNone;
    return m_tree->children(m_folder)[SpaceTree::Index(row)];
}

int SpaceMapModel::rowOf(SpaceTree::Index node) const
{
    if (m_folder == SpaceTree::kNone || node == SpaceTree::kNone)
        return -1;
    const SpaceTree::Children children = m_tree->children(m_folder);
    // Children have consecutive indexes: with first 40 and count 3, node 42 is row 2 and node 43
    // belongs to another folder.
    if (node < children.first || node >= children.first + children.count)
        return -1;
    return int(node - children.first);
}

QString SpaceMapModel::share(qint64 part, qint64 whole)
{
    // A folder of 0 bytes has no meaningful share, and this also avoids dividing by zero.
    if (whole <= 0)
        return {};
    const double percent = 100.0 * double(part) / double(whole);
    // 3 of 1000 is 0.3 and reads "<1 %" instead of a misleading "0 %", which is left for a part of
    // 0. 125 of 1000 is 12.5 and rounds to 13.
    if (part > 0 && percent < 1)
        return tr("<1 %");
    return tr("%1 %").arg(qRound(percent));
}

int SpaceMapModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    if (parent.isValid() || m_folder == SpaceTree::kNone)
        return 0;
    return int(m_tree->children(m_folder).size());
}

int SpaceMapModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SpaceMapModel::data(const QModelIndex &index, int role) const
{
    const SpaceTree::Index n = node(index.row());
    if (n == SpaceTree::kNone)
        return {};
    const SpaceTree &tree = *m_tree;
    const qint64 size = tree.size(n);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NameColumn:
            return tree.name(n);
        case SizeColumn:
            return Format::byteCount(size);
        case ShareColumn:
            return share(size, tree.size(m_folder));
        default:
            return {};
        }
    case Qt::AccessibleTextRole:
        // The column isn't looked at, so every cell reads out the whole row. A node's own category
        // is asked for first: a found folder can also hold findings, and then all of it counts,
        // not some.
        if (const std::optional<Category> found = foundBy(n))
            //: The list row read aloud: name, size, share of the folder, kind, the category that found it.
            return tr("%1, %2, %3 of the folder, %4, ready to clean in %5")
                .arg(tree.name(n), Format::byteCount(size), share(size, tree.size(m_folder)),
                     SpaceMapColors::title(tree.kind(n)), Categories::title(*found));
        if (const std::optional<Category> inside = holding(n))
            //: The list row read aloud: name, size, share of the folder, kind, the category that found
            //: something inside it.
            return tr("%1, %2, %3 of the folder, %4, some of it ready to clean in %5")
                .arg(tree.name(n), Format::byteCount(size), share(size, tree.size(m_folder)),
                     SpaceMapColors::title(tree.kind(n)), Categories::title(*inside));
        //: The list row read aloud: name, size, share of the folder, kind.
        return tr("%1, %2, %3 of the folder, %4")
            .arg(tree.name(n), Format::byteCount(size), share(size, tree.size(m_folder)),
                 SpaceMapColors::title(tree.kind(n)));
    case Qt::DecorationRole:
        // The swatch of the tile: the tint of the category that found it, else its kind's colour.
        if (index.column() != NameColumn)
            return {};
        // A folder that only holds findings keeps the folder colour; its tooltip and spoken text
        // tell of them.
        if (const std::optional<Category> found = foundBy(n))
            return Tints::color(Categories::tint(*found));
        // The model has no widget to take a palette from, so it uses the application's.
        return tree.isFolder(n) ? SpaceMapColors::folder(QGuiApplication::palette())
                                : SpaceMapColors::kind(tree.kind(n), QGuiApplication::palette());
    case Qt::TextAlignmentRole:
        return index.column() == NameColumn ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                            : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ToolTipRole: {
        const QString path = FileSystem::displayPath(tree.location(n));
        if (const std::optional<Category> found = foundBy(n))
            //: A list row's tooltip: its path, then the category that found it.
            return tr("%1\nReady to clean in %2").arg(path, Categories::title(*found));
        if (const std::optional<Category> inside = holding(n))
            //: A list row's tooltip: its path, then the category that found something inside it.
            return tr("%1\nSome of it is ready to clean in %2").arg(path, Categories::title(*inside));
        return path;
    }
    case NodeRole:
        // Gives the tree index for any column, so a caller with a model index needs no row
        // arithmetic.
        return n;
    default:
        return {};
    }
}

QVariant SpaceMapModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows have no headers, and roles other than the text are left to the view's defaults.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NameColumn:
        return tr("Name");
    case SizeColumn:
        return tr("Size");
    case ShareColumn:
        return tr("Share");
    default:
        return {};
    }
}
