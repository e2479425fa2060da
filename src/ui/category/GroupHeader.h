#pragma once

#include "core/ItemGroup.h"

#include <QRect>

class QPainter;
class QStyle;
class QStyleOptionViewItem;

// The header of one group in the category list, drawn by the list's delegate: a checkbox labelled
// with the group's title and the group's total size in equal-width digits. The box is checked only
// when every item of the group is selected; there is no mixed state.
struct GroupHeader
{
    static constexpr int height = 34;
    // Room above the header that separates it from the previous section.
    static constexpr int topGap = 8;
    static constexpr int horizontalMargin = 8;
    static constexpr int labelSpacing = 6;

    // The checkbox with its label: the part of the header that toggles the group.
    static QRect toggleRect(const QRect &rowRect, const QString &title, const QStyle *style);
    static void paint(QPainter *painter, const QStyleOptionViewItem &option, const ItemGroup &group,
                      bool checked);
};
