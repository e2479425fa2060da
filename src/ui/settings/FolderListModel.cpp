/*
 * Presents a list of locations as a flat two-column table, replaced as a whole through a model
 * reset.
 */
#include "FolderListModel.h"

#include "fs/FileSystem.h"
#include "ui/widgets/ItemIcons.h"

void FolderListModel::setFolders(const QList<Location> &folders)
{
    // Skipping an equal list spares the view a reset, which would drop its selection and row
    // widgets.
    if (folders == m_folders)
        return;
    beginResetModel();
    m_folders = folders;
    endResetModel();
}

int FolderListModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent yields zero.
    return parent.isValid() ? 0 : int(m_folders.size());
}

int FolderListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant FolderListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_folders.size() || index.column() != PathColumn)
        return {};
    const Location &folder = m_folders.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return FileSystem::displayPath(folder);
    case Qt::DecorationRole:
        return itemIcon(folder);
    case LocationRole:
        return QVariant::fromValue(folder);
    default:
        return {};
    }
}
