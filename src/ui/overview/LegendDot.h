#pragma once

#include <QColor>
#include <QWidget>

class StyledLabel;
class TabularLabel;

// One legend entry under the storage bar: a dot in the segment's colour, a title and a value.
class LegendDot : public QWidget
{
    Q_OBJECT
public:
    enum class Swatch
    {
        Secondary,
        Accent,
        Quaternary
    };

    LegendDot(Swatch swatch, const QString &title, QWidget *parent = nullptr);

    QString title() const;
    QString value() const;
    void setValue(const QString &value);

private:
    StyledLabel *m_title;
    TabularLabel *m_value;
};
