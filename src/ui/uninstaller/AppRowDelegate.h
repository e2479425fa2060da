#pragma once

#include <QStyledItemDelegate>

// Paints the Uninstaller's application rows from AppListModel: alternating backgrounds inside the
// list's inset and a rounded selection in the accent colour. `spinnerFrame` is advanced by the view
// while some size is still being measured.
class AppRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    void setSpinnerFrame(int frame) { m_spinnerFrame = frame; }

    static constexpr int listInset = 8;

private:
    int m_spinnerFrame = 0;
};
