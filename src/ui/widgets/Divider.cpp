/*
 * Fixes only the thickness, as width when vertical and as height otherwise, leaving the length to
 * the layout, and fills the whole widget.
 */
#include "Divider.h"

#include "ui/widgets/Tints.h"

#include <QPainter>

Divider::Divider(Qt::Orientation orientation, QWidget *parent) : QWidget(parent), m_orientation(orientation)
{
    if (orientation == Qt::Vertical)
        setFixedWidth(1);
    else
        setFixedHeight(1);
}

void Divider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Tints::separator(palette()));
}
