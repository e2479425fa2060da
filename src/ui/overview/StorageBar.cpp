/*
 * Paints three segments from byte counts and turns clicks and keys into clicked(). setValues()
 * stores the target figures, but painting uses m_shownCleanable, which an animation moves towards
 * m_cleanable while the bar is visible. The used count must leave out the cleanable part, because
 * the segments are laid end to end; StorageCard passes it that way.
 */
#include "StorageBar.h"

#include "ui/widgets/FocusRing.h"
#include "ui/widgets/Tints.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

StorageBar::StorageBar(QWidget *parent) : QWidget(parent), m_animation(new QVariantAnimation(this))
{
    setFixedHeight(18);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tr("See where the space goes in the Space Map"));
    setAccessibleDescription(tr("Opens the Space Map"));
    m_animation->setDuration(350);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shownCleanable = value.toReal();
        update();
    });
}

void StorageBar::setValues(qint64 total, qint64 used, qint64 cleanable)
{
    const bool cleanableChanged = cleanable != m_cleanable;
    m_total = total;
    m_used = used;
    m_cleanable = cleanable;
    // A change during a running animation restarts from the amount shown at that moment, not from
    // the old target, so the segment doesn't jump. Both ends are qreal because QVariantAnimation
    // interpolates between values of one type.
    if (cleanableChanged && isVisible()) {
        m_animation->stop();
        m_animation->setStartValue(m_shownCleanable);
        m_animation->setEndValue(qreal(cleanable));
        m_animation->start();
    } else if (cleanableChanged) {
        m_shownCleanable = qreal(cleanable);
    }
    setAccessibleName(tr("Disk usage"));
    update();
}

std::pair<qreal, qreal> StorageBar::segmentWidths(qreal width, qint64 total, qint64 used, qint64 cleanable)
{
    if (total <= 0)
        return {0, 0};
    // In a bar 200 wide, a total of 1000 with 500 used and 100 cleanable gives 100 and 20.
    return {width * qreal(used) / qreal(total), width * qreal(cleanable) / qreal(total)};
}

void StorageBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar(rect());
    QPainterPath clip;
    clip.addRoundedRect(bar, 4, 4);
    painter.setClipPath(clip);

    const qreal gap = 1;
    const auto [usedWidth, cleanWidth] =
        segmentWidths(bar.width(), m_total, m_used, qint64(m_shownCleanable));
    qreal x = bar.left();
    if (usedWidth > 0) {
        painter.fillRect(QRectF(x, bar.top(), usedWidth, bar.height()), Tints::secondary(palette()));
        x += usedWidth + gap;
    }
    if (cleanWidth > 0) {
        painter.fillRect(QRectF(x, bar.top(), cleanWidth, bar.height()), Tints::accent(palette()));
        x += cleanWidth + gap;
    }
    // This segment takes what the others and their gaps leave: widths of 100 and 20 in a bar 200
    // wide leave 122 to 200. With both widths 0 it fills the whole bar.
    if (x < bar.right())
        painter.fillRect(QRectF(x, bar.top(), bar.right() - x, bar.height()), Tints::quaternary(palette()));
    if (FocusRing::controlHasFocus(this)) {
        painter.setClipping(false);
        FocusRing::paint(&painter, bar.adjusted(1, 1, -1, -1), FocusRing::color(palette()), 4);
    }
}

void StorageBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void StorageBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT clicked();
        break;
    default:
        // The base class ignores the key, so it passes on to the parents, for example an arrow key
        // that scrolls the view.
        QWidget::keyPressEvent(event);
    }
}
