#pragma once

#include "applications/InstalledApp.h"

#include <optional>

class QPainter;
class QPalette;
class QRect;

// One application of the Uninstaller's list as its delegate draws it (rows are painted, never
// widgets): the 28-point icon, the name on one line shortened in the middle, and the size in
// equal-width digits, or a mini spinner while the size is not known.
struct AppRow
{
    InstalledApp app;
    std::optional<qint64> size;

    static constexpr int iconSize = 28;
    static constexpr int spacing = 10;
    static constexpr int verticalPadding = 2;
    static constexpr int horizontalInset = 8;
    static constexpr int minimumSizeGap = 8;
    static constexpr int spinnerSize = 12;
    static constexpr int height = iconSize + 2 * verticalPadding + 4;

    // `selected` draws the texts in the selection's colours; `enabled` false fades the row.
    void paint(QPainter *painter, const QRect &rect, const QPalette &palette, bool selected, bool enabled,
               int spinnerFrame) const;
};
