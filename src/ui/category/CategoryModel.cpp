/*
 * Flattens the store's groups into rows and answers the view's questions about them. Rows hold
 * positions in m_groups rather than copies, so rebuild() replaces rows, groups, Trash size and
 * header states together inside one model reset. Check states belong to the store: a click goes
 * through setData() and setChecked() to the store, and its selectionChanged signal leads back to
 * refreshChecks(), which tells the view to repaint. A null store gives an empty model.
 */
#include "CategoryModel.h"

#include "core/CleanerStore.h"
#include "platform/Formatters.h"

CategoryModel::CategoryModel(CleanerStore *store, Category category, QObject *parent)
    : QAbstractListModel(parent), m_store(store), m_category(category)
{
    if (store) {
        connect(store, &CleanerStore::itemsChanged, this, [this](Category category) {
            if (category == m_category)
                rebuild();
        });
        // Comparing what would be shown, not the raw size, spares categories without a Trash row a
        // reset: for them both sides are empty.
        connect(store, &CleanerStore::trashSizeChanged, this, [this] {
            if (trashSizeToShow() != m_trashSize)
                rebuild();
        });
        connect(store, &CleanerStore::selectionChanged, this, &CategoryModel::refreshChecks);
    }
    rebuild();
}

// A reset costs the view its current row and its index widgets, so an unchanged filter must not
// cause one.
void CategoryModel::setFilter(const QString &filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    rebuild();
}

// An unknown size and a size of 0 both come back as no value, so a change from one to the other
// resets nothing.
std::optional<qint64> CategoryModel::trashSizeToShow() const
{
    if (!m_store || m_category != Category::Downloads)
        return std::nullopt;
    const std::optional<qint64> trash = m_store->trashSize();
    return trash && *trash >= 1 ? trash : std::nullopt;
}

// With the Trash row shown and groups of 3 and 2 items, count is 1 + 4 + 3 = 8: row 0 is the
// Trash, 1 a header, 2 to 4 its items, 5 the next header, 6 and 7 its items.
void CategoryModel::rebuild()
{
    beginResetModel();
    m_groups = m_store ? m_store->groups(m_category, m_filter) : QList<ItemGroup>();
    m_trashSize = trashSizeToShow();
    m_rows.clear();
    qsizetype count = m_trashSize ? 1 : 0;
    for (const ItemGroup &group : std::as_const(m_groups))
        count += 1 + group.items.size();
    m_rows.reserve(count);
    // The row's group and item stay -1, so group() and item() must not be called for it.
    if (m_trashSize)
        m_rows.append({Kind::Trash});
    for (int g = 0; g < m_groups.size(); ++g) {
        m_rows.append({Kind::Header, g});
        for (int i = 0; i < m_groups.at(g).items.size(); ++i)
            m_rows.append({Kind::Item, g, i});
    }
    // Has to come before the reset ends, because the view may then ask at once for header states,
    // which are looked up by the new group positions.
    recomputeGroupStates();
    endResetModel();
}

// A header counts as checked only when every item in its group, as filtered, is selected; a partly
// selected group shows as unchecked.
void CategoryModel::recomputeGroupStates()
{
    m_groupAllSelected.resize(m_groups.size());
    // With all of the category selected, or none of it, no item needs looking up: "Select All" on a
    // long list stays as quick as the clicks it answers.
    const qsizetype total = m_store ? m_store->items().value(m_category).size() : 0;
    // Without a store this is 0, so the function returns before the loop below, which uses m_store
    // unchecked.
    const int selected = m_store ? m_store->selectedCount(m_category) : 0;
    // Of 500 items, 0 selected fills the list with false and 500 with true; 120 selected needs the
    // loop.
    if (selected == 0 || (total > 0 && selected == total)) {
        m_groupAllSelected.fill(selected != 0);
        return;
    }
    for (int g = 0; g < m_groups.size(); ++g) {
        bool all = true;
        for (const CleanItem &item : m_groups.at(g).items) {
            if (!m_store->isSelected(item)) {
                all = false;
                break;
            }
        }
        m_groupAllSelected[g] = all;
    }
}

// Subtracts the selected items among the shown groups from the category's whole selection: 10
// selected with 4 of them shown gives 6 hidden. The result never drops below 0.
int CategoryModel::hiddenSelectedCount() const
{
    if (!m_store || m_filter.isEmpty())
        return 0;
    int shown = 0;
    for (const ItemGroup &group : m_groups)
        for (const CleanItem &item : group.items)
            shown += m_store->isSelected(item) ? 1 : 0;
    return std::max(0, m_store->selectedCount(m_category) - shown);
}

// Announces one range over all rows, limited to the check role, so the view keeps its current row
// and scroll offset. An empty model has no last row to name, hence the guard.
void CategoryModel::refreshChecks()
{
    recomputeGroupStates();
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {Qt::CheckStateRole});
}

// Rows have no children, so a valid parent must report 0.
int CategoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

// The reference points into m_groups and lasts only until the next rebuild(); copy what has to
// outlive it.
const CleanItem &CategoryModel::item(int row) const
{
    const Row &r = m_rows.at(row);
    return m_groups.at(r.group).items.at(r.item);
}

const ItemGroup &CategoryModel::group(int row) const
{
    return m_groups.at(m_rows.at(row).group);
}

// A header answers from the states worked out beforehand, while an item asks the store each time.
bool CategoryModel::isChecked(int row) const
{
    const Row &r = m_rows.at(row);
    switch (r.kind) {
    case Kind::Header:
        return m_groupAllSelected.at(r.group);
    case Kind::Item:
        return m_store && m_store->isSelected(item(row));
    case Kind::Trash:
        break;
    }
    return false;
}

void CategoryModel::setChecked(int row, bool checked)
{
    if (!m_store || row < 0 || row >= m_rows.size())
        return;
    switch (m_rows.at(row).kind) {
    // Passes on the group as filtered, so items the filter leaves out are not part of the call.
    case Kind::Header:
        m_store->setSelected(group(row).items, checked);
        break;
    case Kind::Item:
        m_store->setSelected({item(row)}, checked);
        break;
    case Kind::Trash:
        break;
    }
}

// KindRole is answered for every kind of row before the switch. A role that a kind doesn't handle
// gives an empty QVariant, which leaves the view to its default.
QVariant CategoryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const int row = index.row();
    const Row &r = m_rows.at(row);
    if (role == KindRole)
        return int(r.kind);
    switch (r.kind) {
    case Kind::Trash: {
        // Reading the size unchecked relies on rebuild(), which adds a Trash row only when
        // m_trashSize has a value.
        const QString text = tr("Your Trash is holding %1").arg(Format::byteCount(*m_trashSize));
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return text;
        case SizeRole:
            return *m_trashSize;
        default:
            return {};
        }
    }
    case Kind::Header: {
        const ItemGroup &g = m_groups.at(r.group);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return g.title;
        case Qt::AccessibleDescriptionRole:
            return Format::byteCount(g.totalSize());
        case Qt::CheckStateRole:
            return m_groupAllSelected.at(r.group) ? Qt::Checked : Qt::Unchecked;
        case SizeRole:
            return g.totalSize();
        default:
            return {};
        }
    }
    case Kind::Item: {
        const CleanItem &it = item(row);
        switch (role) {
        case Qt::DisplayRole:
            return it.name;
        // The row is the item's checkbox for assistive technology.
        case Qt::AccessibleTextRole:
            return tr("Select %1").arg(it.name);
        case Qt::AccessibleDescriptionRole:
            return it.detail.isEmpty() ? Format::byteCount(it.size)
                                       : it.detail + QStringLiteral(", ") + Format::byteCount(it.size);
        case Qt::ToolTipRole:
            return it.id.path();
        case Qt::CheckStateRole:
            return isChecked(row) ? Qt::Checked : Qt::Unchecked;
        case SizeRole:
            return it.size;
        case DetailRole:
            return it.detail;
        default:
            return {};
        }
    }
    }
    return {};
}

// Any value other than Qt::Checked unchecks, including a partial state. No dataChanged is emitted
// here: it follows from the store's selectionChanged signal by way of refreshChecks().
bool CategoryModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= m_rows.size() ||
        m_rows.at(index.row()).kind == Kind::Trash)
        return false;
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

// No row is ever selectable in Qt's sense; the check marks stand for the selection. The Trash row
// can't be checked either.
Qt::ItemFlags CategoryModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return Qt::NoItemFlags;
    if (m_rows.at(index.row()).kind == Kind::Trash)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
}

// The kind is tested first because group() would look up position -1 for the Trash row.
int CategoryModel::headerRow(const QString &groupID) const
{
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows.at(row).kind == Kind::Header && group(row).id == groupID)
            return row;
    return -1;
}

// Finds an item again by its location after a reset, when its old row number means nothing. It
// walks the rows from the top, so the cost grows with the list.
int CategoryModel::itemRow(const Location &location) const
{
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows.at(row).kind == Kind::Item && item(row).id == location)
            return row;
    return -1;
}
