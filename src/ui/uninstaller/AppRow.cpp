/*
 * Paints one application row straight onto a painter, without child widgets. The icon takes the
 * left edge and the size or spinner the right one, and the name gets what is left between them.
 * That is why the right side is drawn first: its width decides where the name must be shortened.
 */
#include "AppRow.h"

#include "platform/Formatters.h"
#include "ui/uninstaller/AppIcons.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/ProgressSpinner.h"
#include "ui/widgets/TabularText.h"
#include "ui/widgets/Tints.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

void AppRow::paint(QPainter *painter, const QRect &rect, const QPalette &palette, bool selected, bool enabled,
                   int spinnerFrame) const
{
    const QRect content = rect.adjusted(horizontalInset, verticalPadding, -horizontalInset, -verticalPadding);
    // In a row 36 high at y 0 the content spans 2 to 33 and its centre rounds down to 17; 17 - 14
    // + 1 puts the icon at 4, leaving 4 pixels above and below.
    const QRect iconRect(content.left(), content.center().y() - iconSize / 2 + 1, iconSize, iconSize);
    AppIcons::instance().paint(painter, iconRect, app, enabled);

    const QPalette::ColorGroup group = enabled ? QPalette::Normal : QPalette::Disabled;
    const QColor primary = palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    QColor secondary = selected ? palette.color(group, QPalette::HighlightedText) : Tints::secondary(palette);
    if (selected)
        secondary.setAlphaF(0.85);
    // The fades multiply: a selected row that is disabled ends at 0.85 * 0.6 = 0.51.
    if (!enabled)
        secondary.setAlphaF(secondary.alphaF() * 0.6F);

    // QRect::right() is the last pixel inside, so one more gives the edge that widths are
    // subtracted from.
    int right = content.right() + 1;
    if (size) {
        const QFont callout = Fonts::font(Fonts::TextStyle::Callout);
        const QString text = Format::byteCount(*size);
        const int width = TabularText::width(callout, text);
        painter->setFont(callout);
        painter->setPen(secondary);
        TabularText::paint(painter, QRect(right - width, content.top(), width, content.height()),
                           Qt::AlignRight, text);
        right -= width;
    } else {
        const QRectF spinner(right - spinnerSize, content.center().y() - spinnerSize / 2.0 + 0.5, spinnerSize,
                             spinnerSize);
        ProgressSpinner::paint(painter, spinner, spinnerFrame, secondary);
        right -= spinnerSize;
    }

    const int left = iconRect.right() + 1 + spacing;
    // A row 220 wide with a spinner gives 212 - 12 - 8 - 46 = 146 for the name; a very narrow row
    // gives 0 instead of a negative width.
    const int width = std::max(0, right - minimumSizeGap - left);
    const QFont body = Fonts::font(Fonts::TextStyle::Body);
    const QFontMetrics metrics(body);
    painter->setFont(body);
    painter->setPen(primary);
    painter->drawText(QRect(left, content.top(), width, content.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(app.name, Qt::ElideMiddle, width));
}
