/*
 * Draws a ring of spokes whose strongest one steps clockwise with each timer tick. Showing the
 * widget starts the timer and hiding it stops the timer. A tick advances the frame and asks for a
 * repaint, which passes the frame to the static drawing function.
 */
#include "ProgressSpinner.h"

#include "ui/widgets/Tints.h"

#include <QPainter>
#include <QTimerEvent>

#include <cmath>

ProgressSpinner::ProgressSpinner(int size, QWidget *parent) : QWidget(parent), m_size(size)
{
    setFixedSize(size, size);
    setAccessibleName(tr("In progress"));
}

void ProgressSpinner::paint(QPainter *painter, const QRectF &rect, int frame, const QColor &color)
{
    const qreal side = std::min(rect.width(), rect.height());
    const QPointF centre = rect.center();
    const qreal outer = side / 2;
    const qreal inner = outer * 0.48;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen;
    pen.setWidthF(std::max(1.4, side / 9.0));
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < frameCount; ++i) {
        // The spoke at the current frame is the darkest; the ones behind it fade out.
        const int age = (frame - i + frameCount) % frameCount;
        QColor c = color;
        // At frame 0, spoke 0 has age 0 and full alpha, spoke 11 has age 1, and spoke 1 has age 11
        // and a quarter of the alpha.
        c.setAlphaF(color.alphaF() * (1.0F - 0.75F * float(age) / float(frameCount - 1)));
        pen.setColor(c);
        painter->setPen(pen);
        const qreal angle = 2 * M_PI * i / frameCount - M_PI / 2;
        const QPointF dir(std::cos(angle), std::sin(angle));
        // Without this the round caps would stick out of the square. With a side of 16 the pen is
        // 1.78 wide and the spokes run from 3.84 to 7.11 off the centre.
        const qreal capRoom = pen.widthF() / 2;
        painter->drawLine(centre + dir * inner, centre + dir * (outer - capRoom));
    }
    painter->restore();
}

void ProgressSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(&painter, QRectF(rect()), m_frame, Tints::secondary(palette()));
}

void ProgressSpinner::timerEvent(QTimerEvent *event)
{
    // Other timers' events are left to the base class.
    if (event->timerId() != m_timer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    m_frame = (m_frame + 1) % frameCount;
    update();
}

void ProgressSpinner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_timer.start(frameIntervalMs, this);
}

void ProgressSpinner::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}
