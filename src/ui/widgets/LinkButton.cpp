#include "LinkButton.h"

#include "ui/widgets/FocusRing.h"
#include "ui/widgets/Tints.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

LinkButton::LinkButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAutoDefault(false);
    applyStyle();
}

void LinkButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !m_applying)
        applyStyle();
}

void LinkButton::applyStyle()
{
    m_applying = true;
    // The surroundings' palette: the style sheet below rewrites this button's own text and
    // background colours, which must not feed back into the next one.
    const QPalette p = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    QColor disabled = Tints::secondary(p);
    disabled.setAlphaF(0.6);
    setStyleSheet(
        QStringLiteral("QPushButton { border: none; padding: 0; background: transparent; color: %1; }"
                       "QPushButton:disabled { color: %2; }"
                       "QPushButton:hover { text-decoration: underline; }")
            .arg(Tints::accent(p).name(QColor::HexArgb), disabled.name(QColor::HexArgb)));
    m_applying = false;
}

void LinkButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    // Without a bezel the style shows no focus; reached by Tab, the link needs a mark of its own.
    if (FocusRing::controlHasFocus(this)) {
        QPainter painter(this);
        FocusRing::paint(&painter, rect(), FocusRing::color(palette()), 4);
    }
}
