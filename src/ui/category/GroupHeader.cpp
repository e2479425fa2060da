/*
 * Draws a group's header row and computes the part of it that reacts to clicks. Both functions
 * start from contentRect() and titleFont(), so a change to the margins or the font moves the
 * drawing and the click area together. Nothing is stored: the group, its checked state and the
 * row's rectangle come from the caller on each call.
 */
#include "GroupHeader.h"

#include "platform/Formatters.h"
#include "ui/widgets/FocusRing.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/TabularText.h"
#include "ui/widgets/Tints.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>

namespace {

QRect contentRect(const QRect &rowRect)
{
    // A row at 0,0 of 400 by 34 gives content at 8,8 of 384 by 26; the gap is taken from the top
    // only.
    return rowRect.adjusted(GroupHeader::horizontalMargin, GroupHeader::topGap,
                            -GroupHeader::horizontalMargin, 0);
}

QFont titleFont()
{
    return Fonts::font(Fonts::TextStyle::Callout, QFont::DemiBold);
}

} // namespace

QRect GroupHeader::toggleRect(const QRect &rowRect, const QString &title, const QStyle *style)
{
    const QRect content = contentRect(rowRect);
    const int box = style->pixelMetric(QStyle::PM_IndicatorWidth);
    const int width = box + labelSpacing + QFontMetrics(titleFont()).horizontalAdvance(title);
    // The cap keeps a long title from stretching the click area past the content's right edge.
    return {content.left(), content.top(), std::min(width, content.width()), content.height()};
}

void GroupHeader::paint(QPainter *painter, const QStyleOptionViewItem &option, const ItemGroup &group,
                        bool checked)
{
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const QRect content = contentRect(option.rect);
    const bool enabled = option.state & QStyle::State_Enabled;
    QColor secondary = Tints::secondary(option.palette);
    if (!enabled)
        secondary.setAlphaF(secondary.alphaF() * 0.6F);

    QStyleOptionButton box;
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight);
    // QRect::center() rounds down, hence the + 1. With content from y 8 to 33 the center is 20, so
    // a box 16 high starts at 13 and ends at 28, leaving 5 pixels on both sides.
    box.rect = QRect(content.left(), content.center().y() - h / 2 + 1, w, h);
    box.palette = option.palette;
    box.state = (enabled ? QStyle::State_Enabled : QStyle::State_None) |
                (checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);

    // Space toggles the header the keyboard is on, so the keyboard's place must show.
    if (FocusRing::rowHasFocus(option))
        FocusRing::paint(painter, QRectF(content).adjusted(-4, 0, 4, 0), FocusRing::color(option.palette));

    const QString size = Format::byteCount(group.totalSize());
    const QFont font = titleFont();
    const int sizeWidth = TabularText::width(font, size);
    // QRect::right() is the last pixel inside, so + 1 gives the edge from which the width is
    // subtracted.
    const QRect sizeRect(content.right() + 1 - sizeWidth, content.top(), sizeWidth, content.height());
    painter->setFont(font);
    painter->setPen(secondary);
    TabularText::paint(painter, sizeRect, Qt::AlignRight, size);

    const int x = box.rect.right() + 1 + labelSpacing;
    // The size is measured first and the title gets what remains, less a gap of 12. In a very
    // narrow row that would go negative, so it stops at 0.
    const int titleWidth = std::max(0, sizeRect.left() - 12 - x);
    painter->setPen(option.palette.color(enabled ? QPalette::Normal : QPalette::Disabled, QPalette::Text));
    painter->drawText(QRect(x, content.top(), titleWidth, content.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(font).elidedText(group.title, Qt::ElideRight, titleWidth));
}
