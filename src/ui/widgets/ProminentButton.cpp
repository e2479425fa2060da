#include "ProminentButton.h"

#include "ui/widgets/FocusRing.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/Tints.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

ProminentButton::ProminentButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setFont(Fonts::font(Fonts::TextStyle::Body, QFont::DemiBold));
    setMinimumHeight(30);
    setCursor(Qt::PointingHandCursor);
    applyStyle();
}

void ProminentButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !m_applying)
        applyStyle();
}

void ProminentButton::applyStyle()
{
    m_applying = true;
    // The surroundings' palette: the style sheet below rewrites this button's own text and
    // background colours, which must not feed back into the next one.
    const QPalette p = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    // The palette's accent, darkened where the title would not read on it.
    QColor accent = Tints::accent(p);
    const QColor title = p.color(QPalette::HighlightedText);
    for (int step = 0; step < 20 && Tints::contrast(title, accent) < Tints::textContrast + 0.1; ++step)
        accent = title.lightness() >= 128 ? accent.darker(104) : accent.lighter(104);
    // Opaque and worked out against the card or bar the button sits on, so its text keeps its
    // contrast whatever the palette.
    const QColor ground = Tints::over(Tints::cardBackground(p), p.color(QPalette::Base));
    const QColor disabledFill = Tints::over(Tints::quaternary(p), ground);
    const QColor disabledText = Tints::secondaryOn(p, disabledFill);
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 7px;"
                                 " padding: 5px 16px; }"
                                 "QPushButton:hover { background: %3; }"
                                 "QPushButton:pressed { background: %4; }"
                                 "QPushButton:disabled { background: %5; color: %6; }"
                                 "QPushButton:focus { outline: none; }")
                      .arg(accent.name(), title.name(), accent.lighter(108).name(), accent.darker(112).name(),
                           disabledFill.name(), disabledText.name()));
    m_applying = false;
}

void ProminentButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    // The style sheet draws no focus frame; on the accent fill the ring takes the title's colour.
    if (FocusRing::controlHasFocus(this)) {
        QPainter painter(this);
        FocusRing::paint(&painter, QRectF(rect()).adjusted(1, 1, -1, -1),
                         palette().color(QPalette::HighlightedText));
    }
}
