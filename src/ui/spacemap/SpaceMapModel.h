#pragma once

#include "core/Category.h"
#include "fs/SpaceTree.h"

#include <QAbstractTableModel>

#include <memory>
#include <optional>

class MapFindings;

// The children of the map's folder as a table, largest first: name, size and share of the folder.
// The list beside the map and its accessible twin.
class SpaceMapModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        NameColumn,
        SizeColumn,
        ShareColumn,
        ColumnCount
    };
    static constexpr int NodeRole = Qt::UserRole + 1;

    explicit SpaceMapModel(QObject *parent = nullptr);

    void setFolder(std::shared_ptr<const SpaceTree> tree, SpaceTree::Index folder,
                   std::shared_ptr<const MapFindings> findings);
    // What the categories found changed: the rows' tints and descriptions follow.
    void setFindings(std::shared_ptr<const MapFindings> findings);
    SpaceTree::Index folder() const { return m_folder; }
    SpaceTree::Index node(int row) const;
    int rowOf(SpaceTree::Index node) const;
    // "12 %", "<1 %": the share of the folder, whole percents.
    static QString share(qint64 part, qint64 whole);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::optional<Category> foundBy(SpaceTree::Index node) const;
    // The category that found something inside the folder `node`, for a row not found itself.
    std::optional<Category> holding(SpaceTree::Index node) const;

    std::shared_ptr<const SpaceTree> m_tree;
    SpaceTree::Index m_folder = SpaceTree::kNone;
    std::shared_ptr<const MapFindings> m_findings;
};
