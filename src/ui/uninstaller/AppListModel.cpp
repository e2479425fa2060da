/*
 * Turns the store's applications into list rows narrowed by a filter. rebuild() copies the
 * matching applications into m_rows; the constructor, setFilter() and the store's appsChanged all
 * lead to it. Sizes are not copied: they are looked up in the store when data() asks, so a new
 * size needs a dataChanged but no reset. The store is held weakly, and once it is gone a rebuild
 * leaves the list empty.
 */
#include "AppListModel.h"

#include "platform/Formatters.h"
#include "ui/uninstaller/AppIcons.h"
#include "uninstaller/UninstallerStore.h"

AppListModel::AppListModel(UninstallerStore *store, QObject *parent)
    : QAbstractListModel(parent), m_store(store)
{
    if (store) {
        connect(store, &UninstallerStore::appsChanged, this, &AppListModel::rebuild);
        connect(store, &UninstallerStore::sizesChanged, this, [this] {
            // With no rows the last index would be index(-1), which is invalid, so an empty list
            // emits nothing.
            if (!m_rows.isEmpty())
                Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1),
                                   {SizeRole, Qt::AccessibleTextRole});
        });
    }
    // A row shows its app's own icon once it has been decoded.
    connect(&AppIcons::instance(), &AppIcons::iconReady, this, [this](const Location &bundle) {
        const int r = row(bundle);
        if (r >= 0)
            Q_EMIT dataChanged(index(r), index(r), {Qt::DecorationRole});
    });
    rebuild();
}

void AppListModel::setFilter(const QString &filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    rebuild();
}

bool AppListModel::matches(const InstalledApp &app, const QString &filter)
{
    return filter.isEmpty() || app.name.contains(filter, Qt::CaseInsensitive);
}

void AppListModel::rebuild()
{
    QList<InstalledApp> rows;
    if (m_store)
        for (const InstalledApp &app : m_store->apps())
            if (matches(app, m_filter))
                rows.append(app);
    // A reset makes views drop their selection, so a result equal to the present rows, order
    // included, leaves the model alone.
    if (rows == m_rows)
        return;
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int AppListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

std::optional<qint64> AppListModel::size(int row) const
{
    if (!m_store)
        return std::nullopt;
    // No entry means not measured yet, while a stored 0 is a real size; looking up with constFind
    // keeps the two apart.
    const auto it = m_store->sizes().constFind(m_rows.at(row).url);
    if (it == m_store->sizes().cend())
        return std::nullopt;
    return *it;
}

int AppListModel::row(const Location &url) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).url == url)
            return i;
    return -1;
}

bool AppListModel::hasPendingSizes() const
{
    if (!m_store)
        return false;
    for (const InstalledApp &app : m_rows)
        if (!m_store->sizes().contains(app.url))
            return true;
    return false;
}

QVariant AppListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const InstalledApp &app = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return app.name;
    case Qt::AccessibleTextRole: {
        // Reads "Writer" until the size is known, then the name, a comma and the formatted size.
        const std::optional<qint64> bytes = size(index.row());
        return bytes ? app.name + QStringLiteral(", ") + Format::byteCount(*bytes) : app.name;
    }
    case AppRole:
        return QVariant::fromValue(app);
    case SizeRole: {
        const std::optional<qint64> bytes = size(index.row());
        return bytes ? QVariant(*bytes) : QVariant();
    }
    default:
        return {};
    }
}
