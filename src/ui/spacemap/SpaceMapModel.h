#pragma once

#include "fs/SpaceTree.h"

#include <QAbstractTableModel>

#include <memory>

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

    // A new tree resets the rows; the same folder of a grown tree keeps the list where it is.
    void setFolder(std::shared_ptr<const SpaceTree> tree, SpaceTree::Index folder);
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
    std::shared_ptr<const SpaceTree> m_tree;
    SpaceTree::Index m_folder = SpaceTree::kNone;
};
