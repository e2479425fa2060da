/*
 * Draws a sidebar line from the model's roles, laying down the selection background itself and
 * leaving the text, icon and trailing element to SidebarRow.
 */
#include "SidebarDelegate.h"

#include "ui/shell/SidebarModel.h"

#include <QPainter>
#include <QPainterPath>

void SidebarDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    const auto row = index.data(SidebarModel::RowRole).value<SidebarRow>();
    painter->save();
    if (index.data(SidebarModel::IsHeaderRole).toBool()) {
        SidebarRow::paintHeader(painter, option.rect, option.palette, row.title);
        painter->restore();
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    QPalette palette = option.palette;
    if (selected) {
        const bool active = option.state & QStyle::State_Active;
        QColor fill = palette.color(QPalette::Highlight);
        // An inactive window keeps the selection visible but quiet, as a sidebar does.
        if (!active) {
            // The fill becomes a faint wash of the text colour, so text drawn on it must switch
            // from the highlight's colour to the ordinary one; only the local palette copy
            // changes.
            fill = palette.color(QPalette::Text);
            fill.setAlphaF(0.12);
            palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
        }
        // A 200 by 28 row gets a 196 by 26 shape. The content is inset by the same rowMargin,
        // which SidebarView::preferredWidth adds back.
        QPainterPath shape;
        shape.addRoundedRect(QRectF(option.rect).adjusted(rowMargin, 1, -rowMargin, -1), 6, 6);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(shape, fill);
    }
    row.paint(painter, option.rect.adjusted(rowMargin, 0, -rowMargin, 0), palette, selected, m_spinnerFrame);
    painter->restore();
}

QSize SidebarDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int height = index.data(SidebarModel::IsHeaderRole).toBool() ? 30 : SidebarRow::height;
    return {option.rect.width(), height};
}
