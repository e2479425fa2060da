#pragma once

#include <QWidget>

// A one-pixel line between parts of a screen, drawn in the separator colour of the palette it has
// at the time, so it follows a palette change.
class Divider : public QWidget
{
    Q_OBJECT
public:
    explicit Divider(Qt::Orientation orientation, QWidget *parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation m_orientation;
};
