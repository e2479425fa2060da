#include "Tints.h"

namespace Tints {

QColor color(Named named)
{
    switch (named) {
    case Named::Red:
        return QColor(255, 59, 48);
    case Named::Orange:
        return QColor(255, 149, 0);
    case Named::Yellow:
        return QColor(255, 204, 0);
    case Named::Green:
        return QColor(40, 205, 65);
    case Named::Teal:
        return QColor(48, 176, 199);
    case Named::Blue:
        return QColor(0, 122, 255);
    case Named::Indigo:
        return QColor(88, 86, 214);
    case Named::Purple:
        return QColor(175, 82, 222);
    case Named::Gray:
        return QColor(142, 142, 147);
    }
    return QColor(142, 142, 147);
}

QColor color(Tint tint)
{
    switch (tint) {
    case Tint::Orange:
        return color(Named::Orange);
    case Tint::Purple:
        return color(Named::Purple);
    case Tint::Blue:
        return color(Named::Blue);
    case Tint::Gray:
        return color(Named::Gray);
    case Tint::Teal:
        return color(Named::Teal);
    case Tint::Green:
        return color(Named::Green);
    }
    return color(Named::Gray);
}

bool isDark(const QPalette &palette)
{
    return palette.color(QPalette::Base).lightness() < 128;
}

QColor accent(const QPalette &palette)
{
    return palette.color(QPalette::Highlight);
}

QColor secondary(const QPalette &palette)
{
    return palette.color(QPalette::PlaceholderText);
}

namespace {

QColor textWithAlpha(const QPalette &palette, qreal alpha)
{
    QColor c = palette.color(QPalette::Text);
    c.setAlphaF(alpha);
    return c;
}

} // namespace

QColor quaternary(const QPalette &palette)
{
    return textWithAlpha(palette, isDark(palette) ? 0.16 : 0.1);
}

QColor separator(const QPalette &palette)
{
    return textWithAlpha(palette, isDark(palette) ? 0.18 : 0.1);
}

QColor cardBackground(const QPalette &palette)
{
    return textWithAlpha(palette, isDark(palette) ? 0.06 : 0.03);
}

QColor sidebarBackground(const QPalette &palette)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    // A mix rather than the palette's window colour: some themes make that as light as the content.
    const qreal t = isDark(palette) ? 0.08 : 0.07;
    return QColor::fromRgbF(base.redF() + (text.redF() - base.redF()) * t,
                            base.greenF() + (text.greenF() - base.greenF()) * t,
                            base.blueF() + (text.blueF() - base.blueF()) * t);
}

} // namespace Tints
