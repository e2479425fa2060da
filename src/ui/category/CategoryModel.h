#pragma once

#include "core/Category.h"
#include "core/ItemGroup.h"

#include <QAbstractListModel>
#include <QPointer>

#include <optional>

class CleanerStore;

// The category screen's list as one flat run of rows: the Trash row (Downloads only, once the Trash
// size is known and at least 1 byte), then for each group its header followed by its items. An
// adapter over the store: rows are re-formed from the store's groups when the category's items, the
// shown Trash size or the filter change, and only then (other categories' scans leave it alone); a
// selection change only repaints the check states. Checking a row or a header goes to the store's
// setSelected.
class CategoryModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum class Kind
    {
        Trash,
        Header,
        Item
    };
    enum Role
    {
        KindRole = Qt::UserRole + 1,
        // Bytes: the item's size, the group's total or the Trash size.
        SizeRole,
        // The item's detail text (items only).
        DetailRole,
    };

    CategoryModel(CleanerStore *store, Category category, QObject *parent = nullptr);

    Category category() const { return m_category; }
    QString filter() const { return m_filter; }
    void setFilter(const QString &filter);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Direct access for the delegate, which paints thousands of rows and should not box every field
    // into a QVariant. `row` must be valid; item() and group() only for rows of those kinds.
    Kind kind(int row) const { return m_rows.at(row).kind; }
    // An item's place in its group, for the alternating backgrounds.
    int positionInGroup(int row) const { return m_rows.at(row).item; }
    const CleanItem &item(int row) const;
    const ItemGroup &group(int row) const;
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);

    const QList<ItemGroup> &groups() const { return m_groups; }
    // How many of the category's selected items the filter hides (all of them still go to the
    // Trash); 0 without a filter.
    int hiddenSelectedCount() const;
    std::optional<qint64> shownTrashSize() const { return m_trashSize; }
    // The row of the header of the group with this id, or of the item at this location; -1 if none.
    int headerRow(const QString &groupID) const;
    int itemRow(const Location &location) const;

private:
    struct Row
    {
        Kind kind;
        int group = -1;
        int item = -1;
    };

    void rebuild();
    std::optional<qint64> trashSizeToShow() const;
    void refreshChecks();
    void recomputeGroupStates();

    QPointer<CleanerStore> m_store;
    Category m_category;
    QString m_filter;
    QList<ItemGroup> m_groups;
    QList<Row> m_rows;
    QList<bool> m_groupAllSelected;
    std::optional<qint64> m_trashSize;
};
