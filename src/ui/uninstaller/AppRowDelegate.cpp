/*
 * Draws the background of an application row, then hands the application and its current size to
 * AppRow for the contents. The colours are settled here on a copy of the palette, so AppRow needs
 * to know only whether the row is selected and enabled.
 */
#include "AppRowDelegate.h"

#include "ui/uninstaller/AppListModel.h"
#include "ui/uninstaller/AppRow.h"
#include "ui/widgets/Tints.h"

#include <QPainter>
#include <QPainterPath>

void AppRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    // The typed accessors app() and size() are needed, so an index of another model, a proxy
    // included, paints nothing.
    const auto *model = qobject_cast<const AppListModel *>(index.model());
    if (!model)
        return;
    const QRect rect = option.rect.adjusted(listInset, 0, -listInset, 0);
    const bool selected = option.state & QStyle::State_Selected;
    const bool enabled = option.state & QStyle::State_Enabled;
    QPalette palette = option.palette;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect), 5, 5);
    if (selected) {
        QColor fill = palette.color(QPalette::Highlight);
        // An unfocused list keeps its selection visible but quiet.
        if (!(option.state & QStyle::State_Active) || !option.widget || !option.widget->hasFocus()) {
            fill = palette.color(QPalette::Text);
            fill.setAlphaF(0.12);
            // AppRow writes selected rows in HighlightedText, which is meant for the strong accent
            // fill; over this faint one the ordinary text colour has to take its place.
            palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
        }
        painter->fillPath(shape, fill);
    } else if (index.row() % 2 == 1) {
        painter->fillPath(shape, Tints::cardBackground(palette));
    }
    painter->setRenderHint(QPainter::Antialiasing, false);
    AppRow{model->app(index.row()), model->size(index.row())}.paint(painter, rect, palette, selected, enabled,
                                                                    m_spinnerFrame);
    painter->restore();
}

QSize AppRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // 28 + 2 * 2 + 4 = 36 for every row, whatever its content.
    return {0, AppRow::height};
}
