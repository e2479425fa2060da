#pragma once

#include <QFrame>

// A group box in the current macOS manner: a rounded rectangle with a faint fill and a hairline
// border, holding its content at a given padding. Screens put their cards in one of these.
class CardFrame : public QFrame
{
    Q_OBJECT
public:
    explicit CardFrame(QWidget *parent = nullptr);

    static constexpr qreal cornerRadius = 10;

protected:
    void paintEvent(QPaintEvent *event) override;
};
