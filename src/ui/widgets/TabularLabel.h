#pragma once

#include "ui/widgets/Fonts.h"

#include <QLabel>

// A one-line label whose digits have equal widths (see TabularText), in the primary or the secondary
// text colour of the palette. Keeps QLabel's text and accessibility.
class TabularLabel : public QLabel
{
    Q_OBJECT
public:
    enum class Tone
    {
        Primary,
        Secondary
    };

    explicit TabularLabel(const QFont &font, Tone tone = Tone::Primary, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Tone m_tone;
};
