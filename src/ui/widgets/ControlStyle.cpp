/*
 * Lets Fusion draw each primitive and then strokes a new edge over a check box indicator, leaving
 * the fill and tick as Fusion drew them.
 */
#include "ControlStyle.h"

#include "ui/widgets/Tints.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

ControlStyle::ControlStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void ControlStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element != PE_IndicatorCheckBox)
        return;
    // A keyboard focus ring is Fusion's and stays as it drew it.
    if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange))
        return;
    QColor edge = Tints::controlBorder(option->palette);
    // A disabled box keeps the hue at half the opacity.
    if (!(option->state & State_Enabled))
        edge.setAlphaF(edge.alphaF() * 0.5F);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel shift puts the pen on pixel centres: a 14-pixel box is stroked from 0.5 to
    // 13.5 and so covers exactly pixels 0 to 13.
    painter->translate(0.5, 0.5);
    painter->setPen(edge);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}
