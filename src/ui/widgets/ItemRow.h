#pragma once

#include "fs/CleanItem.h"

#include <QRect>

class QEvent;
class QPainter;
class QStyle;
class QStyleOptionViewItem;

// One item of a file list (a category's items, an application's files) as the list's delegate draws
// it (rows are painted, never widgets): a checkbox, the item's 24-point file icon, the name over the
// detail (both shortened in the middle) and the size in equal-width digits. The whole row toggles
// the item.
struct ItemRow
{
    // The lists' inset on both sides, inside which their delegates draw.
    static constexpr int listInset = 10;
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

    static QRect insetRect(const QRect &listRowRect);
    // A whole row of an inset list at `option.rect`: its background on every other row
    // (`striped`), the focus ring while the list has the focus, then the row.
    static void paintInList(QPainter *painter, const QStyleOptionViewItem &option, const CleanItem &item,
                            bool selected, bool striped);

    // A delegate's handling of a mouse or key event on a checkable row: a left click released
    // inside `target` or the space bar calls `toggle`; the press that a click starts with is taken
    // too. Returns whether the event was taken.
    template <typename Toggle> static bool handle(const QEvent *event, const QRect &target, Toggle toggle)
    {
        switch (respond(event, target)) {
        case Response::Toggle:
            toggle();
            return true;
        case Response::Consume:
            return true;
        case Response::Ignore:
            break;
        }
        return false;
    }

private:
    enum class Response
    {
        Ignore,
        Consume,
        Toggle
    };
    static Response respond(const QEvent *event, const QRect &target);
};
