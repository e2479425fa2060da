#pragma once

#include <QStyledItemDelegate>

// Paints the rows of the category list (group headers, items, the space under the Trash row's
// widget) and turns clicks and the space bar into check changes: anywhere on an item row, on a
// header's checkbox or its label.
class ItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    // The Trash row's widget sits inside the list's inset like the painted rows.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    // The height the Trash row's widget gets.
    void setTrashRowHeight(int height) { m_trashRowHeight = height; }

private:
    int m_itemHeight;
    int m_itemHeightWithDetail;
    int m_trashRowHeight = 48;
};
