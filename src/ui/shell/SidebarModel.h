#pragma once

#include "core/Destination.h"
#include "ui/shell/SidebarRow.h"

#include <QAbstractListModel>
#include <QPointer>

#include <optional>

class CleanerStore;

// The sidebar's rows: Overview, Space Map, the "Revav" section with the seven categories, the "Apps" section
// with the Uninstaller. Section headers are rows that cannot be selected. Listens to the store and reports
// the category rows changed when phases or items do.
class SidebarModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role
    {
        RowRole = Qt::UserRole + 1,
        IsHeaderRole
    };

    explicit SidebarModel(CleanerStore *store, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    bool isHeader(int row) const;
    // The row as it is drawn now; header rows carry only their title.
    SidebarRow row(int row) const;
    std::optional<Destination> destination(int row) const;
    int rowOf(const Destination &destination) const;
    // True while any row shows a spinner.
    bool hasProgress() const;

private:
    struct Entry
    {
        bool header = false;
        QString title;
        std::optional<Destination> destination;
    };

    QPointer<CleanerStore> m_store;
    QList<Entry> m_entries;
};

Q_DECLARE_METATYPE(SidebarRow)
