/*
 * Measures and paints one sidebar row: the icon tile at the left, the trailing text or spinner at
 * the right, and the title in what remains. trailingWidth feeds both titleRect, which places the
 * title, and preferredWidth, which works out the row width that title needs. paint uses the same
 * constants and fonts, so a change to the layout has to be made in all of these together.
 */
#include "SidebarRow.h"

#include "core/CleanerStore.h"
#include "platform/Formatters.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/IconTile.h"
#include "ui/widgets/ProgressSpinner.h"
#include "ui/widgets/TabularText.h"
#include "ui/widgets/Tints.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <cmath>

std::optional<SidebarRow::Trailing> SidebarRow::trailingFor(const CleanerStore &store, Category category)
{
    switch (store.phase(category)) {
    case CleanerStore::Phase::Scanning:
    case CleanerStore::Phase::Cleaning:
        return Trailing::progress();
    case CleanerStore::Phase::Idle:
        return std::nullopt;
    case CleanerStore::Phase::Done:
        // Only a finished scan goes on to the size below.
        break;
    }
    const qint64 found = store.foundSize(category);
    if (found <= 0)
        return std::nullopt;
    return Trailing::textValue(Format::byteCount(found));
}

// The gap counts only when there is something to set apart: a spinner takes 14 + 4 = 18, no
// trailing element takes 0.
int SidebarRow::trailingWidth() const
{
    if (!trailing)
        return 0;
    if (trailing->kind == Trailing::Kind::Progress)
        return spinnerSide + trailingGap;
    return TabularText::width(Fonts::font(Fonts::TextStyle::Caption), trailing->text) + trailingGap;
}

// In a 200-wide row starting at 0, the content runs from 10 to 189. The title starts at 10 + 20 +
// 8 = 38, and with a spinner it ends at 189 - 18 = 171, which leaves it 133. A row too narrow for
// a title gets width 0, not a negative one.
QRect SidebarRow::titleRect(const QRect &rect) const
{
    const QRect content = rect.adjusted(horizontalInset, 0, -horizontalInset, 0);
    const int left = content.left() + tileSize + spacing;
    const int right = content.right() - trailingWidth();
    return {left, content.top(), std::max(0, right - left), content.height()};
}

int SidebarRow::preferredWidth() const
{
    // The inverse of titleRect: QRect::right() is one short of left + width. Eliding compares the
    // title's exact width, which fractional glyph advances can put a fraction above the rounded one.
    const qreal titleWidth = QFontMetricsF(Fonts::font(Fonts::TextStyle::Body)).horizontalAdvance(title);
    // For a 133-wide title beside a spinner: 20 + 20 + 8 + 18 + 1 + 133 = 200, the row width that
    // titleRect started from.
    return 2 * horizontalInset + tileSize + spacing + trailingWidth() + 1 + int(std::ceil(titleWidth));
}

void SidebarRow::paint(QPainter *painter, const QRect &rect, const QPalette &palette, bool selected,
                       int spinnerFrame) const
{
    const QRect content = rect.adjusted(horizontalInset, 0, -horizontalInset, 0);
    const QRectF tileRect(content.left(), content.center().y() - tileSize / 2.0 + 0.5, tileSize, tileSize);
    IconTile::paint(painter, tileRect, symbol, tint);

    const QColor primary = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // On a selection the secondary text takes the highlight's text colour, slightly see-through,
    // because the usual grey is chosen for the plain background.
    QColor secondaryColor = selected ? palette.color(QPalette::HighlightedText) : Tints::secondary(palette);
    if (selected)
        secondaryColor.setAlphaF(0.85);

    const int right = content.right();
    if (trailing) {
        if (trailing->kind == Trailing::Kind::Progress) {
            // right is the last pixel inside the content, hence the + 1: with right at 189 the
            // 14-wide spinner starts at 176 and fills up to and including 189.
            const QRectF spinner(right - spinnerSide + 1, content.center().y() - spinnerSide / 2.0 + 0.5,
                                 spinnerSide, spinnerSide);
            ProgressSpinner::paint(painter, spinner, spinnerFrame, secondaryColor);
        } else {
            const QFont caption = Fonts::font(Fonts::TextStyle::Caption);
            const int width = TabularText::width(caption, trailing->text);
            painter->setFont(caption);
            painter->setPen(secondaryColor);
            TabularText::paint(painter, QRect(right - width + 1, content.top(), width, content.height()),
                               Qt::AlignRight, trailing->text);
        }
    }
    const QFont body = Fonts::font(Fonts::TextStyle::Body);
    painter->setFont(body);
    painter->setPen(primary);
    // This local hides the member of the same name, so the text itself is reached through
    // this->title.
    const QRect title = titleRect(rect);
    painter->drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(body).elidedText(this->title, Qt::ElideRight, title.width()));
}

void SidebarRow::paintHeader(QPainter *painter, const QRect &rect, const QPalette &palette,
                             const QString &title)
{
    const QFont font = Fonts::font(Fonts::TextStyle::Caption, QFont::DemiBold);
    painter->setFont(font);
    painter->setPen(Tints::secondary(palette));
    // Text sits at the bottom of the header, raised by 4, so the spare height separates it from
    // the section above.
    painter->drawText(rect.adjusted(horizontalInset, 0, -horizontalInset, -4),
                      Qt::AlignLeft | Qt::AlignBottom, title);
}
