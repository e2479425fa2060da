#pragma once

#include "platform/Location.h"

#include <QAbstractTableModel>
#include <QList>

// The rows of one folder list in Settings: each folder's file icon and its path as the user reads
// it, and a second, empty column where the list puts the row's remove button. A plain adapter;
// FolderList decides what the list holds.
class FolderListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role
    {
        LocationRole = Qt::UserRole + 1
    };

    using QAbstractTableModel::QAbstractTableModel;

    static constexpr int PathColumn = 0;
    static constexpr int RemoveColumn = 1;

    void setFolders(const QList<Location> &folders);
    const QList<Location> &folders() const { return m_folders; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<Location> m_folders;
};
