#pragma once

#include <QStyledItemDelegate>

// Paints the chosen application's files from FootprintModel (the section header, then ItemRows with
// alternating backgrounds inside the list's inset) and turns a click anywhere on a row, or the space
// bar, into a check change.
class FootprintDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FootprintDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    static constexpr int headerHeight = 30;

private:
    int m_itemHeight;
    int m_itemHeightWithDetail;
};
