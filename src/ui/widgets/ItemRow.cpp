/*
 * Measures, paints and interprets input for one row of a file list, holding no state of its own.
 * paintInList insets the row, lays down stripe and focus ring and hands over to paint, which
 * places checkbox and icon from the left and the size from the right, then gives the name and
 * detail what remains between them. The height is computed from the same fonts and margins as the
 * painting, so the two must change together.
 */
#include "ItemRow.h"

#include "platform/Formatters.h"
#include "ui/widgets/FocusRing.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/ItemIcons.h"
#include "ui/widgets/TabularText.h"
#include "ui/widgets/Tints.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>

namespace {

QRect contentRect(const QRect &rowRect)
{
    return rowRect.adjusted(
        ItemRow::cellHorizontalMargin, ItemRow::cellVerticalMargin + ItemRow::verticalPadding,
        -ItemRow::cellHorizontalMargin, -(ItemRow::cellVerticalMargin + ItemRow::verticalPadding));
}

} // namespace

// The taller of icon and text decides, plus 10 pixels of padding and margins. With a 16-pixel name
// and a 13-pixel detail the text takes 30 and the row 40; without the detail the 24-pixel icon
// wins and the row is 34.
int ItemRow::height(bool hasDetail)
{
    const int name = QFontMetrics(Fonts::font(Fonts::TextStyle::Body)).height();
    const int detail = hasDetail ? 1 + QFontMetrics(Fonts::font(Fonts::TextStyle::Caption)).height() : 0;
    return std::max(iconSize, name + detail) + 2 * (verticalPadding + cellVerticalMargin);
}

QRect ItemRow::checkboxRect(const QRect &rowRect, const QStyle *style)
{
    const QRect content = contentRect(rowRect);
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight);
    // QRect's centre rounds down for even heights, hence the 1 added back: content from 5 to 28
    // has its centre at 16, and a 14-pixel box starts at 10, leaving 5 pixels above and below.
    return {content.left(), content.center().y() - h / 2 + 1, w, h};
}

// Changes the painter's font and pen without restoring them; paintInList saves the painter around
// the call.
void ItemRow::paint(QPainter *painter, const QStyleOptionViewItem &option, const CleanItem &item,
                    bool selected)
{
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const QRect content = contentRect(option.rect);
    const bool enabled = option.state & QStyle::State_Enabled;
    const QPalette::ColorGroup colorGroup = enabled ? QPalette::Normal : QPalette::Disabled;

    QStyleOptionButton box;
    box.rect = checkboxRect(option.rect, style);
    box.palette = option.palette;
    // The row's focus is not passed on to the box, so the style draws no focus mark there beside
    // the ring around the row.
    box.state = (enabled ? QStyle::State_Enabled : QStyle::State_None) |
                (selected ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);

    // QRect::right() is the last pixel inside the rectangle, so 1 is added before the gap.
    int x = box.rect.right() + 1 + spacing;
    const QRect iconRect(x, content.center().y() - iconSize / 2 + 1, iconSize, iconSize);
    itemIcon(item.id).paint(painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
    x = iconRect.right() + 1 + spacing;

    const QFont body = Fonts::font(Fonts::TextStyle::Body);
    const QFont caption = Fonts::font(Fonts::TextStyle::Caption);
    const QString size = Format::byteCount(item.size);
    QColor secondary = Tints::secondary(option.palette);
    if (!enabled)
        secondary.setAlphaF(secondary.alphaF() * 0.6F);

    const int sizeWidth = TabularText::width(body, size);
    const QRect sizeRect(content.right() + 1 - sizeWidth, content.top(), sizeWidth, content.height());
    painter->setFont(body);
    painter->setPen(secondary);
    TabularText::paint(painter, sizeRect, Qt::AlignRight, size);

    // In a very narrow row the size keeps its full width and the text shrinks, to zero at the
    // least, never to a negative width.
    const int textWidth = std::max(0, sizeRect.left() - minimumSizeGap - x);
    const QFontMetrics bodyMetrics(body);
    const QFontMetrics captionMetrics(caption);
    const bool hasDetail = !item.detail.isEmpty();
    const int textHeight = bodyMetrics.height() + (hasDetail ? 1 + captionMetrics.height() : 0);
    int y = content.top() + (content.height() - textHeight) / 2;
    painter->setPen(option.palette.color(colorGroup, QPalette::Text));
    painter->drawText(QRect(x, y, textWidth, bodyMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      bodyMetrics.elidedText(item.name, Qt::ElideMiddle, textWidth));
    if (hasDetail) {
        y += bodyMetrics.height() + 1;
        painter->setFont(caption);
        painter->setPen(secondary);
        painter->drawText(QRect(x, y, textWidth, captionMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          captionMetrics.elidedText(item.detail, Qt::ElideMiddle, textWidth));
    }
}

QRect ItemRow::insetRect(const QRect &listRowRect)
{
    return listRowRect.adjusted(listInset, 0, -listInset, 0);
}

void ItemRow::paintInList(QPainter *painter, const QStyleOptionViewItem &option, const CleanItem &item,
                          bool selected, bool striped)
{
    QStyleOptionViewItem opt = option;
    opt.rect = insetRect(option.rect);
    painter->save();
    if (striped) {
        QPainterPath stripe;
        stripe.addRoundedRect(QRectF(opt.rect), 5, 5);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(stripe, Tints::cardBackground(option.palette));
        // Smoothing is meant for the stripe's corners and must not carry over to the checkbox and
        // text painted next.
        painter->setRenderHint(QPainter::Antialiasing, false);
    }
    // The ring goes over the stripe but under the row's content.
    if (FocusRing::rowHasFocus(option))
        FocusRing::paint(painter, opt.rect, FocusRing::color(option.palette));
    paint(painter, opt, item, selected);
    painter->restore();
}

// `target` matters only for the release: a press anywhere is consumed, and keys carry no position.
ItemRow::Response ItemRow::respond(const QEvent *event, const QRect &target)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        return mouse->button() == Qt::LeftButton && target.contains(mouse->position().toPoint())
                   ? Response::Toggle
                   : Response::Ignore;
    }
    case QEvent::MouseButtonPress:
    // The second press of a quick double click arrives as this event, followed by its own release,
    // so two fast clicks toggle twice.
    case QEvent::MouseButtonDblClick:
        return static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton ? Response::Consume
                                                                                   : Response::Ignore;
    case QEvent::KeyPress: {
        const int key = static_cast<const QKeyEvent *>(event)->key();
        return key == Qt::Key_Space || key == Qt::Key_Select ? Response::Toggle : Response::Ignore;
    }
    default:
        return Response::Ignore;
    }
}
