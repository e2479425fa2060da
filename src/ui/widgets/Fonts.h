#pragma once

#include <QFont>

// The text styles of the screens, mapped onto the application font in one table. Sizes are in
// logical pixels, the way the screens give them in points.
namespace Fonts {

enum class TextStyle
{
    Body,
    Headline,
    Callout,
    Subheadline,
    Caption,
    Title1,
    Title2,
    Title3
};

QFont font(TextStyle style);
QFont font(TextStyle style, QFont::Weight weight);

} // namespace Fonts
