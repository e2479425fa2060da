#pragma once

#include "ui/widgets/StyledLabel.h"

#include <QWidget>

// Text wrapped at word boundaries onto at most `lines` lines, the last one ending in "…" when the
// text needs more; always as tall as `lines` lines, so neighbouring cards line up. The full text
// stays the accessible name, and the tooltip while it is shortened.
class WrappedLabel : public QWidget
{
    Q_OBJECT
public:
    WrappedLabel(const QString &text, Fonts::TextStyle style, StyledLabel::Tone tone, int lines,
                 QWidget *parent = nullptr);

    QString text() const { return m_text; }
    // The lines as shown at the current width.
    QStringList shownLines() const;
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QStringList layoutLines(int width, bool *elided) const;

    QString m_text;
    StyledLabel::Tone m_tone;
    int m_lines;
};
