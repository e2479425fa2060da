#pragma once

#include <QWidget>

class QVariantAnimation;

// The disk bar: used space the selection would not free (secondary colour), what it would free
// (accent), and the rest (a faint fill), 1 point apart in an 18-point rounded bar. Changes of
// `cleanable` animate. A click, or Space or Return when it has the keyboard, asks for the Space Map.
class StorageBar : public QWidget
{
    Q_OBJECT
public:
    explicit StorageBar(QWidget *parent = nullptr);

    void setValues(qint64 total, qint64 used, qint64 cleanable);
    qint64 total() const { return m_total; }
    qint64 used() const { return m_used; }
    qint64 cleanable() const { return m_cleanable; }

    // Widths of the first two segments for a bar `width` wide; both 0 when `total` is not positive.
    static std::pair<qreal, qreal> segmentWidths(qreal width, qint64 total, qint64 used, qint64 cleanable);

    QSize sizeHint() const override { return {200, 18}; }
    QSize minimumSizeHint() const override { return {40, 18}; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    qint64 m_total = 0;
    qint64 m_used = 0;
    qint64 m_cleanable = 0;
    qreal m_shownCleanable = 0;
    QVariantAnimation *m_animation;
};
