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
// Secondary text: the palette's placeholder text.
QColor secondary(const QPalette &palette);
// Faint fills such as the free part of the storage bar.
QColor quaternary(const QPalette &palette);
// Hairline borders of cards and dividers.
QColor separator(const QPalette &palette);
// The background of grouped content on the window's content colour.
QColor cardBackground(const QPalette &palette);
// The sidebar's background, a little darker than the content.
QColor sidebarBackground(const QPalette &palette);

bool isDark(const QPalette &palette);

} // namespace Tints
