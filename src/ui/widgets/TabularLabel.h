#pragma once

#include "ui/widgets/Fonts.h"
#include "ui/widgets/StyledLabel.h"

#include <QLabel>

// A one-line label whose digits have equal widths (see TabularText), in the primary or the secondary
// text colour of the palette. Keeps QLabel's text and accessibility.
class TabularLabel : public QLabel
{
    Q_OBJECT
public:
    using Tone = StyledLabel::Tone;

    explicit TabularLabel(const QFont &font, Tone tone = Tone::Primary, QWidget *parent = nullptr);

    Tone tone() const { return m_tone; }
    void setTone(Tone tone);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Tone m_tone;
};
