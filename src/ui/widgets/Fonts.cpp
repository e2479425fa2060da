/*
 * Builds a font from the application font, replacing only its size and weight. The size comes from
 * the table in spec; the weight does too, unless the caller passes one, as in Title2 with
 * DemiBold, which gives 17 pixels in semi-bold.
 */
#include "Fonts.h"

#include <QApplication>

namespace Fonts {

namespace {

struct StyleSpec
{
    int pixelSize;
    QFont::Weight weight;
};

StyleSpec spec(TextStyle style)
{
    switch (style) {
    case TextStyle::Body:
        return {13, QFont::Normal};
    case TextStyle::Headline:
        return {13, QFont::Bold};
    case TextStyle::Callout:
        return {12, QFont::Normal};
    case TextStyle::Subheadline:
    case TextStyle::Caption:
        return {11, QFont::Normal};
    case TextStyle::Title1:
        return {22, QFont::Normal};
    case TextStyle::Title2:
        return {17, QFont::Normal};
    case TextStyle::Title3:
        return {15, QFont::Normal};
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn about an unhandled style.
    return {13, QFont::Normal};
}

} // namespace

QFont font(TextStyle style)
{
    return font(style, spec(style).weight);
}

QFont font(TextStyle style, QFont::Weight weight)
{
    QFont f = QApplication::font();
    f.setPixelSize(spec(style).pixelSize);
    f.setWeight(weight);
    return f;
}

} // namespace Fonts
