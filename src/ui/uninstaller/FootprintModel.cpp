/*
 * Shows the store's files as checkable rows under a header. The header takes row 0, so the item at
 * position i sits in row i + 1, and the bounds below follow from that shift. Check states are not
 * kept here: isChecked() asks the store and setChecked() tells it, and the store's
 * selectionChanged then makes the views repaint.
 */
#include "FootprintModel.h"

#include "platform/Formatters.h"
#include "platform/Wording.h"
#include "ui/widgets/ItemIcons.h"
#include "uninstaller/UninstallerStore.h"

FootprintModel::FootprintModel(UninstallerStore *store, QObject *parent)
    : QAbstractListModel(parent), m_store(store)
{
    if (store) {
        connect(store, &UninstallerStore::filesChanged, this, &FootprintModel::rebuild);
        // Item rows run from 1 to the item count: three files are rows 1, 2 and 3. Without files
        // index(1) would be invalid, so nothing is emitted.
        connect(store, &UninstallerStore::selectionChanged, this, [this] {
            if (!m_items.isEmpty())
                Q_EMIT dataChanged(index(1), index(int(m_items.size())), {Qt::CheckStateRole});
        });
    }
    rebuild();
}

QString FootprintModel::headerTitle()
{
    return Wording::text(Wording::Text::AppFilesOnThisComputer);
}

void FootprintModel::rebuild()
{
    // The reset is unconditional, so each filesChanged makes the views fetch the rows anew, even
    // when the list is the same.
    beginResetModel();
    m_items = m_store ? m_store->files() : QList<CleanItem>();
    endResetModel();
}

int FootprintModel::rowCount(const QModelIndex &parent) const
{
    // The header counts too, so the model has one row even without files or a store.
    return parent.isValid() ? 0 : int(m_items.size()) + 1;
}

bool FootprintModel::isChecked(int row) const
{
    // The header test must come before item(), which would read position -1 for row 0.
    return m_store && !isHeader(row) && m_store->isSelected(item(row));
}

void FootprintModel::setChecked(int row, bool checked)
{
    if (m_store && !isHeader(row) && row <= m_items.size())
        m_store->setSelected({item(row)}, checked);
}

int FootprintModel::itemRow(const Location &location) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).id == location)
            return i + 1;
    return -1;
}

QVariant FootprintModel::data(const QModelIndex &index, int role) const
{
    // The last valid row equals the item count because of the header, hence > and not >=.
    if (!index.isValid() || index.row() > m_items.size())
        return {};
    const int row = index.row();
    if (isHeader(row))
        return role == Qt::DisplayRole || role == Qt::AccessibleTextRole ? QVariant(headerTitle())
                                                                         : QVariant();
    const CleanItem &file = item(row);
    switch (role) {
    case Qt::DisplayRole:
        return file.name;
    case Qt::ToolTipRole:
        return file.detail;
    case Qt::AccessibleTextRole:
        return tr("Select %1").arg(file.name);
    case Qt::AccessibleDescriptionRole:
        return file.detail + QStringLiteral(", ") + Format::byteCount(file.size);
    case Qt::DecorationRole:
        return itemIcon(file.id);
    case Qt::CheckStateRole:
        return isChecked(row) ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

bool FootprintModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || isHeader(index.row()) ||
        index.row() > m_items.size())
        return false;
    // Any state but Checked, PartiallyChecked included, unchecks the row. No dataChanged is
    // emitted here; it follows from the store's signal.
    setChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

Qt::ItemFlags FootprintModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (isHeader(index.row()))
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}
