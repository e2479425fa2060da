/*
 * Draws a key of swatches and names that wraps to the widget's width. entries() builds the list
 * afresh from the file kinds and the set categories, and place() gives each entry its rectangle.
 * sizeHint(), heightForWidth() and the painting all go through place(), so the height reported for
 * a width is the height painted. The category list is the only state kept here, and changing it
 * renews the accessible text, the layout and the picture.
 */
#include "SpaceMapLegend.h"

#include "ui/spacemap/SpaceMapColors.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/Tints.h"

#include <QPainter>

namespace {

constexpr int kSwatch = 10;
constexpr int kSwatchGap = 5;
constexpr int kEntryGap = 14;
constexpr int kLineGap = 4;

} // namespace

SpaceMapLegend::SpaceMapLegend(QWidget *parent) : QWidget(parent)
{
    // place() measures with this font and the painter starts with it, so the measured widths fit
    // the drawn text.
    setFont(Fonts::font(Fonts::TextStyle::Caption));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(tr("Legend"));
    setAccessibleDescription(titles().join(QStringLiteral(", ")));
}

void SpaceMapLegend::setCategories(const QList<Category> &categories)
{
    if (categories == m_categories)
        return;
    m_categories = categories;
    setAccessibleDescription(titles().join(QStringLiteral(", ")));
    // More entries may need more lines, so the parent layout has to ask for the height again;
    // update() alone would repaint at the old size.
    updateGeometry();
    update();
}

QList<SpaceMapLegend::Entry> SpaceMapLegend::entries() const
{
    QList<Entry> result;
    const QList<SpaceTree::Kind> &kinds = SpaceMapColors::fileKinds();
    for (int i = 0; i < kinds.size(); ++i)
        result.append({SpaceMapColors::title(kinds.at(i)), std::nullopt, i});
    // With no category, -1 tells paintEvent() to use the folder colour.
    result.append({SpaceMapColors::title(SpaceTree::Kind::Folder), std::nullopt, -1});
    for (Category category : m_categories)
        //: A legend entry: what a category found, e.g. "Caches & Logs: ready to clean".
        result.append({tr("%1: ready to clean").arg(Categories::title(category)), category, -1});
    return result;
}

QStringList SpaceMapLegend::titles() const
{
    QStringList result;
    for (const Entry &entry : entries())
        result.append(entry.title);
    return result;
}

QList<QRect> SpaceMapLegend::place(int width) const
{
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = std::max(metrics.height(), kSwatch);
    QList<QRect> rects;
    int x = 0;
    int y = 0;
    for (const Entry &entry : entries()) {
        const int w = kSwatch + kSwatchGap + metrics.horizontalAdvance(entry.title);
        // At a width of 100, entries of 40 start at 0 and 54; the third would run from 108 to 148,
        // so it wraps. The test for x > 0 leaves an entry wider than the line at its start instead
        // of putting an empty line above it.
        if (x > 0 && x + w > width) {
            x = 0;
            y += lineHeight + kLineGap;
        }
        rects.append(QRect(x, y, w, lineHeight));
        x += w + kEntryGap;
    }
    return rects;
}

int SpaceMapLegend::heightForWidth(int width) const
{
    const QList<QRect> rects = place(width);
    // QRect::bottom() is the last row inside the rectangle, one less than the height wanted.
    return rects.isEmpty() ? 0 : rects.last().bottom() + 1;
}

QSize SpaceMapLegend::sizeHint() const
{
    // At this width the entries stay on one line, so the last one's right edge is the full width.
    const QList<QRect> rects = place(QWIDGETSIZE_MAX);
    return rects.isEmpty() ? QSize() : QSize(rects.last().right() + 1, rects.last().height());
}

QSize SpaceMapLegend::minimumSizeHint() const
{
    return {120, fontMetrics().height()};
}

void SpaceMapLegend::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    const QList<Entry> all = entries();
    // Both lists follow the order of entries(), so one index serves for both.
    const QList<QRect> rects = place(width());
    const QList<SpaceTree::Kind> &kinds = SpaceMapColors::fileKinds();
    for (int i = 0; i < all.size(); ++i) {
        const Entry &entry = all.at(i);
        const QRect r = rects.at(i);
        const QRect swatch(r.left(), r.center().y() - kSwatch / 2, kSwatch, kSwatch);
        if (entry.category) {
            const QColor tint = Tints::color(Categories::tint(*entry.category));
            // The hatch leaves the gaps between its lines unpainted, so the background goes in
            // first.
            painter.fillRect(swatch, pal.color(QPalette::Base));
            painter.fillRect(swatch, QBrush(tint, Qt::BDiagPattern));
            painter.setPen(QPen(tint, 2));
            // A pen of 2 is centred on its line: inset by 1 in a swatch from 0 to 10, it covers 0
            // to 2 and 8 to 10 and stays inside.
            painter.drawRect(swatch.adjusted(1, 1, -1, -1));
        } else {
            painter.fillRect(swatch, entry.kindIndex >= 0
                                         ? SpaceMapColors::kind(kinds.at(entry.kindIndex), pal)
                                         : SpaceMapColors::folder(pal));
            painter.setPen(Tints::separator(pal));
            // With a thin pen drawRect() reaches one pixel past the rectangle's size, hence the
            // smaller one.
            painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        }
        painter.setPen(Tints::secondary(pal));
        painter.drawText(r.adjusted(kSwatch + kSwatchGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         entry.title);
    }
}
