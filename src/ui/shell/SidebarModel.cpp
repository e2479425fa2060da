/*
 * Holds the fixed list of sidebar entries and computes what each one shows from the store at the
 * moment it is asked. The constructor fills m_entries once, and rows are never added or removed
 * later, so dataChanged is the only change the model reports. row() turns an entry into a
 * SidebarRow, which data() hands to the delegate, while destination() and rowOf() translate
 * between row numbers and destinations for the view.
 */
#include "SidebarModel.h"

#include "core/CleanerStore.h"
#include "ui/widgets/Tints.h"

SidebarModel::SidebarModel(CleanerStore *store, QObject *parent) : QAbstractListModel(parent), m_store(store)
{
    m_entries.append({false, tr("Overview"), Destination::overview()});
    m_entries.append({false, tr("Space Map"), Destination::spaceMap()});
    m_entries.append({true, tr("Revav"), std::nullopt});
    for (Category c : Categories::allCases())
        m_entries.append({false, Categories::title(c), Destination::category(c)});
    m_entries.append({true, tr("Apps"), std::nullopt});
    m_entries.append({false, tr("Uninstaller"), Destination::uninstaller()});

    // One range covers the categories because the constructor appends them side by side in
    // allCases() order. With seven of them, after two rows and a header, that is rows 3 to 9.
    const auto categoriesChanged = [this] {
        const int first = rowOf(Destination::category(Categories::allCases().first()));
        const int last = rowOf(Destination::category(Categories::allCases().last()));
        Q_EMIT dataChanged(index(first), index(last));
    };
    connect(store, &CleanerStore::phasesChanged, this, categoriesChanged);
    connect(store, &CleanerStore::itemsChanged, this, categoriesChanged);
}

int SidebarModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

bool SidebarModel::isHeader(int row) const
{
    return row >= 0 && row < m_entries.size() && m_entries.at(row).header;
}

SidebarRow SidebarModel::row(int row) const
{
    SidebarRow result;
    if (row < 0 || row >= m_entries.size())
        return result;
    const Entry &entry = m_entries.at(row);
    result.title = entry.title;
    // Headers are the entries without a destination, so they leave here with just a title.
    if (!entry.destination)
        return result;
    switch (entry.destination->kind()) {
    case Destination::Kind::Overview:
        result.symbol = QStringLiteral("sparkles");
        result.tint = Tints::color(Tints::Named::Indigo);
        break;
    case Destination::Kind::SpaceMap:
        result.symbol = QStringLiteral("square.split.treemap");
        result.tint = Tints::color(Tints::Named::Teal);
        break;
    case Destination::Kind::Category: {
        const Category c = entry.destination->categoryValue();
        result.symbol = Categories::symbol(c);
        result.tint = Tints::color(Categories::tint(c));
        // The store is held by QPointer; once it is destroyed, category rows simply lose their
        // trailing element.
        if (m_store)
            result.trailing = SidebarRow::trailingFor(*m_store, c);
        break;
    }
    case Destination::Kind::Uninstaller:
        result.symbol = QStringLiteral("trash.fill");
        result.tint = Tints::color(Tints::Named::Red);
        break;
    }
    return result;
}

std::optional<Destination> SidebarModel::destination(int row) const
{
    if (row < 0 || row >= m_entries.size())
        return std::nullopt;
    return m_entries.at(row).destination;
}

// Headers hold an empty optional, which equals no destination, so they are never found. An absent
// destination gives -1, which SidebarView::setDestination takes as "select nothing".
int SidebarModel::rowOf(const Destination &destination) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).destination == destination)
            return i;
    return -1;
}

// Asks the store for the same two phases for which SidebarRow::trailingFor returns a spinner. The
// two must stay in step, or a spinner would stand still or the timer run with nothing to animate.
bool SidebarModel::hasProgress() const
{
    if (!m_store)
        return false;
    for (Category c : Categories::allCases()) {
        const CleanerStore::Phase phase = m_store->phase(c);
        if (phase == CleanerStore::Phase::Scanning || phase == CleanerStore::Phase::Cleaning)
            return true;
    }
    return false;
}

QVariant SidebarModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const int r = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        const SidebarRow value = row(r);
        // A screen reader hears the size after the title, as in "Title, size"; a spinner has no
        // text, so such a row reads as its title alone.
        if (role == Qt::AccessibleTextRole && value.trailing &&
            value.trailing->kind == SidebarRow::Trailing::Kind::Text)
            return value.title + QStringLiteral(", ") + value.trailing->text;
        return value.title;
    }
    case RowRole:
        return QVariant::fromValue(row(r));
    case IsHeaderRole:
        return isHeader(r);
    default:
        return {};
    }
}

Qt::ItemFlags SidebarModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A section header takes no part in the selection: a click on it changes nothing and the arrow
    // keys pass over it, as they do over every disabled row.
    if (isHeader(index.row()))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
