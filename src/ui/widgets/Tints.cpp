/*
 * Turns a palette into the colours the widgets paint with: text, borders and dividers by measured
 * contrast, faint fills by a fixed alpha. For the measured ones the text colour is tried at rising
 * alpha, laid over each opaque background and compared by luminance, and the first alpha that
 * reaches the required ratio wins. Only the secondary text colour is remembered between calls.
 */
#include "Tints.h"

#include <QHash>

#include <cmath>

namespace Tints {

QColor color(Named named)
{
    switch (named) {
    case Named::Red:
        return {255, 59, 48};
    case Named::Orange:
        return {255, 149, 0};
    case Named::Yellow:
        return {255, 204, 0};
    case Named::Green:
        return {40, 205, 65};
    case Named::Teal:
        return {48, 176, 199};
    case Named::Blue:
        return {0, 122, 255};
    case Named::Indigo:
        return {88, 86, 214};
    case Named::Purple:
        return {175, 82, 222};
    case Named::Gray:
        return {142, 142, 147};
    }
    // Reached only by a value outside the enumerators.
    return {142, 142, 147};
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
    case Tint::Indigo:
        return color(Named::Indigo);
    }
    return color(Named::Gray);
}

bool isDark(const QPalette &palette)
{
    // Lightness runs from 0 to 255, so 128 splits it in the middle; the content background
    // decides, not the window colour.
    return palette.color(QPalette::Base).lightness() < 128;
}

QColor accent(const QPalette &palette)
{
    return palette.color(QPalette::Highlight);
}

namespace {

// Undoes the sRGB curve per channel before weighting, because the weights hold for linear light.
// Alpha is ignored, so translucent colours have to be flattened first, as contrast() does for its
// foreground.
double luminance(const QColor &color)
{
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

QColor textWithAlpha(const QPalette &palette, qreal alpha)
{
    QColor c = palette.color(QPalette::Text);
    c.setAlphaF(float(alpha));
    return c;
}

double worstContrast(const QColor &color, const QList<QColor> &backgrounds)
{
    // 21 is the highest ratio there is (white on black, 1.05 / 0.05), so it is a neutral start and
    // also the result for an empty list.
    double worst = 21;
    for (const QColor &background : backgrounds)
        worst = std::min(worst, contrast(color, background));
    return worst;
}

// The text colour at the least alpha from `alpha` up that keeps `needed` on every background; the
// text colour itself when none does.
QColor fadedText(const QPalette &palette, qreal alpha, double needed, const QList<QColor> &grounds)
{
    // Black text on white at alpha 0.1 reaches only about 1.25, so a needed 1.45 sends the loop on
    // in steps of 0.02.
    for (; alpha < 1; alpha += 0.02) {
        const QColor c = textWithAlpha(palette, alpha);
        if (worstContrast(c, grounds) >= needed)
            return c;
    }
    return palette.color(QPalette::Text);
}

QColor fadedText(const QPalette &palette, qreal alpha, double needed)
{
    return fadedText(palette, alpha, needed, backgrounds(palette));
}

// A little above the minimum, so anti-aliased strokes still reach it.
constexpr double wantedTextContrast = textContrast + 0.2;

} // namespace

double contrast(const QColor &foreground, const QColor &background)
{
    const double a = luminance(over(foreground, background));
    const double b = luminance(background);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor over(const QColor &top, const QColor &bottom)
{
    // The alpha of `bottom` is not read, so it has to be opaque. Black at 0.03 over white gives
    // 0.97 in each channel.
    const float a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + bottom.redF() * (1 - a),
                            top.greenF() * a + bottom.greenF() * (1 - a),
                            top.blueF() * a + bottom.blueF() * (1 - a));
}

QList<QColor> backgrounds(const QPalette &palette)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor window = palette.color(QPalette::Window);
    // Cards are translucent, so they are flattened on both grounds before being measured against.
    // The card and sidebar colours must not use the fadedText() that takes no grounds: it calls
    // this function and would recurse without end.
    return {base, window, over(cardBackground(palette), base), over(cardBackground(palette), window),
            sidebarBackground(palette)};
}

QColor secondary(const QPalette &palette)
{
    // Rows ask for it on every paint; a palette's key changes whenever one of its colours does.
    static QHash<qint64, QColor> known;
    // The table has no lock, so calls have to stay on one thread.
    if (const auto found = known.constFind(palette.cacheKey()); found != known.constEnd())
        return *found;
    // Emptying the whole table caps it at 65 entries; a palette that was dropped is simply worked
    // out again.
    if (known.size() > 64)
        known.clear();
    const QColor placeholder = palette.color(QPalette::PlaceholderText);
    const QColor chosen = worstContrast(placeholder, backgrounds(palette)) >= wantedTextContrast
                              ? placeholder
                              : fadedText(palette, 0.5, wantedTextContrast);
    known.insert(palette.cacheKey(), chosen);
    return chosen;
}

QColor quaternary(const QPalette &palette)
{
    return textWithAlpha(palette, isDark(palette) ? 0.16 : 0.1);
}

QColor separator(const QPalette &palette)
{
    return fadedText(palette, isDark(palette) ? 0.18 : 0.1, lineContrast + 0.05);
}

QColor controlBorder(const QPalette &palette)
{
    return fadedText(palette, 0.3, controlContrast + 0.1);
}

QColor secondaryOn(const QPalette &palette, const QColor &background)
{
    // Measured against this one background only, then flattened so the caller gets an opaque
    // colour.
    return over(fadedText(palette, 0.5, wantedTextContrast, {background}), background);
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
    const float t = isDark(palette) ? 0.08F : 0.07F;
    // White content with black text gives 0.93 in each channel; with a dark base and light text
    // the same mix lightens instead.
    return QColor::fromRgbF(base.redF() + (text.redF() - base.redF()) * t,
                            base.greenF() + (text.greenF() - base.greenF()) * t,
                            base.blueF() + (text.blueF() - base.blueF()) * t);
}

} // namespace Tints
