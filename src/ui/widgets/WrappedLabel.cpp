/*
 * Lays its text out afresh for the current width whenever it is painted, resized or queried, so
 * the drawn lines, the elided state and the tooltip come from one routine. Height depends only on
 * the font and the line limit, never on how many lines the text fills.
 */
#include "WrappedLabel.h"

#include "ui/widgets/Tints.h"

#include <QPainter>
#include <QTextLayout>

WrappedLabel::WrappedLabel(const QString &text, Fonts::TextStyle style, StyledLabel::Tone tone, int lines,
                           QWidget *parent)
    : QWidget(parent), m_text(text), m_tone(tone), m_lines(std::max(1, lines))
{
    setFont(Fonts::font(style));
    setAccessibleName(text);
    // The fixed vertical policy holds the widget at the height sizeHint() gives, even when the
    // text is short.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize WrappedLabel::sizeHint() const
{
    // An even share of the one-line width: 300 pixels on 2 lines asks for 150. Word breaks rarely
    // split that evenly, so the last line may still be elided at this width.
    return {fontMetrics().horizontalAdvance(m_text) / m_lines, fontMetrics().lineSpacing() * m_lines};
}

QSize WrappedLabel::minimumSizeHint() const
{
    // Zero width lets a layout squeeze the label; layoutLines() then returns no lines and reports
    // nothing elided.
    return {0, fontMetrics().lineSpacing() * m_lines};
}

QStringList WrappedLabel::layoutLines(int width, bool *elided) const
{
    QStringList lines;
    *elided = false;
    if (width <= 0)
        return lines;
    QTextLayout layout(m_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before textLength() is read, as it decides how much text the
        // line takes.
        line.setLineWidth(width);
        if (lines.size() == m_lines - 1) {
            // The last line that fits takes the rest of the text, shortened when it is too long.
            const QString rest = m_text.mid(line.textStart());
            const QString shown = fontMetrics().elidedText(rest, Qt::ElideRight, width);
            *elided = shown != rest;
            lines.append(shown);
            break;
        }
        // Trimmed to drop the space left at the wrap point.
        lines.append(m_text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

QStringList WrappedLabel::shownLines() const
{
    bool elided = false;
    return layoutLines(contentsRect().width(), &elided);
}

bool WrappedLabel::isElided() const
{
    bool elided = false;
    layoutLines(contentsRect().width(), &elided);
    return elided;
}

void WrappedLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // An empty string removes the tooltip once the text fits again.
    setToolTip(isElided() ? m_text : QString());
}

void WrappedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    QColor color = m_tone == StyledLabel::Tone::Secondary ? Tints::secondary(palette())
                                                          : palette().color(QPalette::WindowText);
    painter.setPen(color);
    const QRect area = contentsRect();
    const int lineSpacing = fontMetrics().lineSpacing();
    int y = area.top();
    for (const QString &line : shownLines()) {
        painter.drawText(QRect(area.left(), y, area.width(), lineSpacing), Qt::AlignLeft | Qt::AlignVCenter,
                         line);
        y += lineSpacing;
    }
}
