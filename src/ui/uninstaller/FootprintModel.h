#pragma once

#include "fs/CleanItem.h"

#include <QAbstractListModel>
#include <QPointer>

class UninstallerStore;

// The chosen application's files as one section: a header row, then one checkable row per item of
// the store's `files`, in order. An adapter over the store: rows follow `files`, check states follow
// `selection`, and checking a row goes to the store's setSelected.
class FootprintModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit FootprintModel(UninstallerStore *store, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    static bool isHeader(int row) { return row == 0; }
    // `row` must be an item row.
    const CleanItem &item(int row) const { return m_items.at(row - 1); }
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    // The row of the item at this location, or -1.
    int itemRow(const Location &location) const;

    static QString headerTitle();

private:
    void rebuild();

    QPointer<UninstallerStore> m_store;
    QList<CleanItem> m_items;
};
