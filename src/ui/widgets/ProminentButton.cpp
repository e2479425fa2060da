#include "ProminentButton.h"

#include "ui/widgets/FocusRing.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/Tints.h"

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
    const QPalette p = palette();
    const QColor accent = Tints::accent(p);
    QColor disabledFill = Tints::quaternary(p);
    QColor disabledText = Tints::secondary(p);
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 7px;"
                                 " padding: 5px 16px; }"
                                 "QPushButton:hover { background: %3; }"
                                 "QPushButton:pressed { background: %4; }"
                                 "QPushButton:disabled { background: %5; color: %6; }"
                                 "QPushButton:focus { outline: none; }")
                      .arg(accent.name(), p.color(QPalette::HighlightedText).name(),
                           accent.lighter(108).name(), accent.darker(112).name(),
                           disabledFill.name(QColor::HexArgb), disabledText.name(QColor::HexArgb)));
    m_applying = false;
}

void ProminentButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    // The style sheet draws no focus frame; on the accent fill the ring takes the title's colour.
    if (FocusRing::controlHasFocus(this)) {
        QPainter painter(this);
        FocusRing::paint(&painter, QRectF(rect()).adjusted(1, 1, -1, -1), palette().color(QPalette::HighlightedText));
    }
}
