#pragma once

#include "applications/InstalledApp.h"
#include "platform/Location.h"

#include <QAbstractListModel>
#include <QPointer>

#include <optional>

class UninstallerStore;

// The Uninstaller's application list: the store's applications whose name contains the filter
// (case-insensitive), in the store's order. An adapter over the store: the rows are re-formed when
// the list or the filter changes; arriving sizes only repaint.
class AppListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role
    {
        AppRole = Qt::UserRole + 1,
        // The bundle's size in bytes; invalid while it is not measured yet.
        SizeRole,
    };

    explicit AppListModel(UninstallerStore *store, QObject *parent = nullptr);

    QString filter() const { return m_filter; }
    void setFilter(const QString &filter);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const InstalledApp &app(int row) const { return m_rows.at(row); }
    std::optional<qint64> size(int row) const;
    // The row showing this application, or -1 when the filter hides it or it is not listed.
    int row(const Location &url) const;
    // True while some row still waits for its size.
    bool hasPendingSizes() const;

    static bool matches(const InstalledApp &app, const QString &filter);

private:
    void rebuild();

    QPointer<UninstallerStore> m_store;
    QString m_filter;
    QList<InstalledApp> m_rows;
};
