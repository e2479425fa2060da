#pragma once

#include "core/Category.h"

#include <QColor>
#include <QPalette>

// The named system colours of the screens, in one place. Tints are fixed colours in the style of the
// macOS system palette; the semantic colours (accent, secondary text, fills) come from the palette
// so a dark palette stays readable.
namespace Tints {

enum class Named
{
    Red,
    Orange,
    Yellow,
    Green,
    Teal,
    Blue,
    Indigo,
    Purple,
    Gray
};

QColor color(Named named);
QColor color(Tint tint);

// The accent: the palette's highlight.
QColor accent(const QPalette &palette);
// Secondary text: the palette's placeholder text where it reads well on every background the
// screens use, else the text colour faded only as far as it keeps that contrast. Themes and
// hand-made dark palettes often leave the placeholder colour of a light palette behind.
QColor secondary(const QPalette &palette);
// Faint fills such as the free part of the storage bar.
QColor quaternary(const QPalette &palette);
// Hairline borders of cards and dividers, faint but seen on either palette.
QColor separator(const QPalette &palette);
// The edge of a control that has no fill of its own, such as an unchecked check box.
QColor controlBorder(const QPalette &palette);
// Secondary text on an opaque `background` of the palette's own making, such as a disabled
// button, as an opaque colour.
QColor secondaryOn(const QPalette &palette, const QColor &background);
// The background of grouped content on the window's content colour.
QColor cardBackground(const QPalette &palette);
// The sidebar's background, a little darker than the content.
QColor sidebarBackground(const QPalette &palette);

bool isDark(const QPalette &palette);

// The contrast ratio of the two colours as the Web Content Accessibility Guidelines define it
// (1 to 21); a translucent foreground is first laid over the opaque background.
double contrast(const QColor &foreground, const QColor &background);
// `top` laid over `bottom`, opaque.
QColor over(const QColor &top, const QColor &bottom);
// The backgrounds text is drawn on: content, window, cards and the sidebar.
QList<QColor> backgrounds(const QPalette &palette);

// Text needs this contrast against its background; edges of controls need controlContrast, and
// dividers lineContrast.
constexpr double textContrast = 4.5;
constexpr double controlContrast = 3.0;
constexpr double lineContrast = 1.4;

} // namespace Tints
