/*
 * Supplies the ring's colour and drawing, and two separate tests for whether a list row or a
 * control should show it.
 */
#include "FocusRing.h"

#include "ui/widgets/Tints.h"

#include <QPainter>
#include <QStyleOptionViewItem>
#include <QWidget>

namespace FocusRing {

QColor color(const QPalette &palette)
{
    QColor ring = Tints::accent(palette);
    ring.setAlphaF(0.85);
    return ring;
}

void paint(QPainter *painter, const QRectF &rect, const QColor &color, qreal radius)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color, 2));
    painter->setBrush(Qt::NoBrush);
    // The 2-pixel pen reaches 1 pixel to either side of its path, so the inset keeps the ring
    // within `rect`.
    painter->drawRoundedRect(rect.adjusted(1, 1, -1, -1), radius, radius);
    painter->restore();
}

// Without a widget in the option, the answer is no ring.
bool rowHasFocus(const QStyleOptionViewItem &option)
{
    return (option.state & QStyle::State_HasFocus) && option.widget && option.widget->hasFocus();
}

bool controlHasFocus(const QWidget *control)
{
    return control->hasFocus() && control->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

} // namespace FocusRing
