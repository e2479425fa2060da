/*
 * Fills and outlines a rounded rectangle with colours read from the palette at each paint; the
 * base class draws no frame.
 */
#include "CardFrame.h"

#include "ui/widgets/Tints.h"

#include <QPainter>
#include <QPainterPath>

CardFrame::CardFrame(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_StyledBackground, false);
}

void CardFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, the 1-pixel pen covers whole pixels and stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, cornerRadius, cornerRadius);
    painter.fillPath(shape, Tints::cardBackground(palette()));
    painter.setPen(QPen(Tints::separator(palette()), 1));
    painter.drawPath(shape);
}
