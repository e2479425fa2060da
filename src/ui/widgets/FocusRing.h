#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QPalette;
class QStyleOptionViewItem;
class QWidget;

// The keyboard's mark on the controls and rows that paint themselves (the style's own focus frame
// is switched off by their style sheets, and list rows have none): a rounded ring in the accent
// colour, or in a colour given where it sits on the accent.
namespace FocusRing {

QColor color(const QPalette &palette);
void paint(QPainter *painter, const QRectF &rect, const QColor &color, qreal radius = 5);
// A row of a list has the ring while it is the list's current row and the list has the keyboard.
bool rowHasFocus(const QStyleOptionViewItem &option);
// A control has it once the keyboard moved the focus in its window, as the style shows focus on
// its own controls: not after a click.
bool controlHasFocus(const QWidget *control);

} // namespace FocusRing
