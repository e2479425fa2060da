#pragma once

#include "core/CleanItem.h"

#include <QRect>

class QPainter;
class QStyle;
class QStyleOptionViewItem;

// One item of the category list as the list's delegate draws it (rows are painted, never widgets):
// a checkbox, the item's 24-point file icon, the name over the detail (both shortened in the
// middle) and the size in equal-width digits. The whole row toggles the item.
struct ItemRow
{
    static constexpr int spacing = 10;
    static constexpr int iconSize = 24;
    static constexpr int verticalPadding = 2;
    // The list's own cell margins, around the row's content.
    static constexpr int cellVerticalMargin = 3;
    static constexpr int cellHorizontalMargin = 8;
    static constexpr int minimumSizeGap = 12;

    static int height(bool hasDetail);
    static QRect checkboxRect(const QRect &rowRect, const QStyle *style);
    // `option` carries the palette, the state (enabled, focus) and the view for the style.
    static void paint(QPainter *painter, const QStyleOptionViewItem &option, const CleanItem &item,
                      bool selected);
};
