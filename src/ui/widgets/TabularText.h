#pragma once

#include <QFont>
#include <QString>

class QPainter;
class QRect;

// Text whose digits all take the width of the widest digit, so sizes in a column or a bar that
// changes do not jitter. Qt 6.4 cannot ask a font for its tabular figures, and some desktop fonts
// have proportional ones, so the digits are placed in equal cells here.
namespace TabularText {

int width(const QFont &font, const QString &text);
// Draws `text` in the painter's current pen, aligned in `rect` (horizontal alignment honoured;
// always centred vertically).
void paint(QPainter *painter, const QRect &rect, Qt::Alignment alignment, const QString &text);

} // namespace TabularText
