/*
 * Keeps a label's text colour matched to its parent's palette: the constructor, a tone change and
 * a palette change all lead to one function that rebuilds the label's own palette.
 */
#include "StyledLabel.h"

#include "ui/widgets/Tints.h"

#include <QEvent>

StyledLabel::StyledLabel(const QString &text, Fonts::TextStyle style, Tone tone, QWidget *parent)
    : StyledLabel(text, Fonts::font(style), tone, parent)
{
}

StyledLabel::StyledLabel(const QString &text, const QFont &font, Tone tone, QWidget *parent)
    : QLabel(text, parent), m_tone(tone)
{
    setFont(font);
    setTextFormat(Qt::PlainText);
    applyTone();
}

void StyledLabel::setTone(Tone tone)
{
    if (m_tone == tone)
        return;
    m_tone = tone;
    applyTone();
}

void StyledLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !m_applying)
        applyTone();
}

void StyledLabel::applyTone()
{
    // setPalette() below can send a PaletteChange event straight back to changeEvent(); the flag
    // keeps that event from starting applyTone() again.
    m_applying = true;
    // Start from the inherited palette so only the text colour is ours.
    QPalette p = parentWidget() ? parentWidget()->palette() : palette();
    const QColor color = m_tone == Tone::Secondary ? Tints::secondary(p) : p.color(QPalette::WindowText);
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    setPalette(p);
    m_applying = false;
}
