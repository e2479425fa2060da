/*
 * Measures and draws a line of text with each digit centred in a cell as wide as the font's widest
 * digit, while the stretches between digits keep their natural advances. Measuring and painting
 * share the same cell and total, so the two agree as long as the painter carries the font that was
 * measured.
 */
#include "TabularText.h"

#include <QFontMetricsF>
#include <QPainter>

namespace TabularText {

namespace {

qreal digitCell(const QFontMetricsF &metrics)
{
    qreal widest = 0;
    for (char c = '0'; c <= '9'; ++c)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(c)));
    return widest;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Stretches between digits are measured whole, and the pass at i == size() flushes the tail. For
// "12 GB" the passes at 0 and 1 each add an empty run and a cell, and the pass at 5 adds " GB".
qreal advance(const QFontMetricsF &metrics, qreal cell, const QString &text)
{
    qreal total = 0;
    int runStart = 0;
    for (int i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isDigit(text.at(i)))
            continue;
        total += metrics.horizontalAdvance(text.mid(runStart, i - runStart));
        if (i < text.size())
            total += cell;
        runStart = i + 1;
    }
    return total;
}

} // namespace

int width(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    // Rounded up, since truncating could give a width narrower than the text.
    return int(std::ceil(advance(metrics, digitCell(metrics), text)));
}

void paint(QPainter *painter, const QRect &rect, Qt::Alignment alignment, const QString &text)
{
    const QFontMetricsF metrics(painter->font());
    const qreal cell = digitCell(metrics);
    const qreal total = advance(metrics, cell, text);
    qreal x = rect.left();
    if (alignment & Qt::AlignRight)
        x = rect.left() + rect.width() - total;
    else if (alignment & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - total) / 2;
    const qreal baseline = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();

    // This walk has to mirror advance(), or aligned text drifts from the total that x was derived
    // from.
    int runStart = 0;
    for (int i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isDigit(text.at(i)))
            continue;
        const QString run = text.mid(runStart, i - runStart);
        if (!run.isEmpty()) {
            painter->drawText(QPointF(x, baseline), run);
            x += metrics.horizontalAdvance(run);
        }
        if (i < text.size()) {
            const QString digit(text.at(i));
            painter->drawText(QPointF(x + (cell - metrics.horizontalAdvance(digit)) / 2, baseline), digit);
            x += cell;
        }
        runStart = i + 1;
    }
}

} // namespace TabularText
