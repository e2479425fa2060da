#pragma once

#include <QStyledItemDelegate>

// Paints the sidebar's rows and section headers from SidebarModel's RowRole, with a rounded
// selection in the accent colour. `spinnerFrame` is advanced by the view while a row shows progress.
class SidebarDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    void setSpinnerFrame(int frame) { m_spinnerFrame = frame; }

    // Each side of a row's rectangle left to its rounded selection.
    static constexpr int rowMargin = 2;

private:
    int m_spinnerFrame = 0;
};
