#pragma once

#include <QBasicTimer>
#include <QWidget>

class QPainter;

// The small indeterminate progress indicator: twelve spokes fading around a circle. It turns only
// while shown. `paint` draws one frame for delegates, which animate with their own timer.
class ProgressSpinner : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressSpinner(int size = 16, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {m_size, m_size}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int frameCount = 12;
    static constexpr int frameIntervalMs = 80;
    static void paint(QPainter *painter, const QRectF &rect, int frame, const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_size;
    int m_frame = 0;
    QBasicTimer m_timer;
};
