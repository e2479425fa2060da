/*
 * Replaces QLabel's own drawing with TabularText, for measuring as well as painting, so the size
 * hint and the painted text rely on the same helper.
 */
#include "TabularLabel.h"

#include "ui/widgets/TabularText.h"
#include "ui/widgets/Tints.h"

#include <QPainter>

TabularLabel::TabularLabel(const QFont &font, Tone tone, QWidget *parent) : QLabel(parent), m_tone(tone)
{
    setFont(font);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TabularLabel::setTone(Tone tone)
{
    if (tone == m_tone)
        return;
    m_tone = tone;
    // The tone affects only the colour, which is chosen at paint time, so a repaint is enough.
    update();
}

QSize TabularLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    return {TabularText::width(font(), text()) + m.left() + m.right(),
            fontMetrics().height() + m.top() + m.bottom()};
}

void TabularLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    QColor color =
        m_tone == Tone::Secondary ? Tints::secondary(palette()) : palette().color(QPalette::WindowText);
    // A disabled label takes the disabled text colour whatever its tone.
    if (!isEnabled())
        color = palette().color(QPalette::Disabled, QPalette::WindowText);
    painter.setPen(color);
    TabularText::paint(&painter, contentsRect(), alignment(), text());
}
