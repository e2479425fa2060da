#pragma once

#include "ui/widgets/Fonts.h"

#include <QLabel>

// A label in one of the text styles, in the primary or the secondary text colour. The colour is
// taken from the palette again whenever the palette changes, so a dark palette stays readable.
class StyledLabel : public QLabel
{
    Q_OBJECT
public:
    enum class Tone
    {
        Primary,
        Secondary
    };

    StyledLabel(const QString &text, Fonts::TextStyle style, Tone tone = Tone::Primary,
                QWidget *parent = nullptr);
    StyledLabel(const QString &text, const QFont &font, Tone tone = Tone::Primary, QWidget *parent = nullptr);

    Tone tone() const { return m_tone; }
    void setTone(Tone tone);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTone();

    Tone m_tone;
    bool m_applying = false;
};
