/*
 * Turns a folder's child sizes into nested rectangles. `layout()` starts `place()`, which has
 * `squarify()` divide one folder's area and then calls itself for each child big enough to be
 * framed. `squarify()` decides which items can be seen and runs `fill()` again with fewer of them
 * until the result is acceptable. The tile order this produces, folder before contents, is what
 * `hitTest()` depends on.
 */
#include "Treemap.h"

#include <algorithm>
#include <cmath>

namespace Treemap {

namespace {

// Rounds edges, not widths: spans 0 to 10.5 and 10.5 to 21 both put the shared edge at 11, giving
// widths 11 and 10 that still add up to 21.
QRect snapped(double left, double top, double right, double bottom)
{
    const int l = int(std::lround(left));
    const int t = int(std::lround(top));
    return {l, t, int(std::lround(right)) - l, int(std::lround(bottom)) - t};
}

// The extremes are enough, since the worst shape in a row belongs to its largest or smallest item.
// Two items of area 6 along a side of 4 make a row 3 thick, each 2 by 3, so the result is 1.5.
// `smallest` must be above zero.
double worstRatio(double rowArea, double largest, double smallest, double side)
{
    const double side2 = side * side;
    const double area2 = rowArea * rowArea;
    return std::max(side2 * largest / area2, area2 / (side2 * smallest));
}

// Lays out `sizes` (all above zero) to fill `area` exactly.
std::vector<QRect> fill(std::span<const qint64> sizes, const QRect &area)
{
    std::vector<QRect> rects;
    rects.reserve(sizes.size());
    double total = 0;
    for (const qint64 size : sizes)
        total += double(size);
    double left = area.left(), top = area.top();
    // Not `QRect::right()` and `bottom()`, which are one less than left plus width and top plus
    // height.
    const double right = area.left() + area.width(), bottom = area.top() + area.height();
    double remaining = total;
    size_t i = 0;
    while (i < sizes.size()) {
        const double width = right - left, height = bottom - top;
        // Recomputed for each row from what is left, so the remaining items fill the remaining
        // rectangle.
        const double perByte = width * height / remaining;
        const double side = std::min(width, height);
        double rowArea = double(sizes[i]) * perByte;
        double largest = rowArea, smallest = rowArea;
        double worst = worstRatio(rowArea, largest, smallest, side);
        // Sizes 6, 6, 4, 3, 2, 2, 1 in a 6 by 4 area start with a ratio of 2.67; the second 6
        // brings it to 1.5, but adding the 4 would make it 4. The row closes with two items and is
        // 3 wide.
        size_t end = i + 1;
        for (; end < sizes.size(); ++end) {
            const double item = double(sizes[end]) * perByte;
            const double ratio =
                worstRatio(rowArea + item, std::max(largest, item), std::min(smallest, item), side);
            if (ratio > worst)
                break;
            rowArea += item;
            largest = std::max(largest, item);
            smallest = std::min(smallest, item);
            worst = ratio;
        }
        double rowBytes = 0;
        for (size_t k = i; k < end; ++k)
            rowBytes += double(sizes[k]);
        const bool last = end == sizes.size();
        // Edges come from running sums, so neighbours share each edge exactly.
        double done = 0;
        // A wide rectangle gets a column at its left, a tall one a row along its top. The last row
        // and the last item in each row take the outer edge itself, so no rounding error leaves a
        // strip uncovered.
        if (width >= height) {
            const double edge = last ? right : left + rowArea / height;
            for (size_t k = i; k < end; ++k) {
                const double from = top + height * done / rowBytes;
                done += double(sizes[k]);
                const double to = k + 1 == end ? bottom : top + height * done / rowBytes;
                rects.push_back(snapped(left, from, edge, to));
            }
            left = edge;
        } else {
            const double edge = last ? bottom : top + rowArea / width;
            for (size_t k = i; k < end; ++k) {
                const double from = left + width * done / rowBytes;
                done += double(sizes[k]);
                const double to = k + 1 == end ? right : left + width * done / rowBytes;
                rects.push_back(snapped(from, top, to, edge));
            }
            top = edge;
        }
        remaining -= rowBytes;
        i = end;
    }
    return rects;
}

bool tooSmall(const QRect &rect, int minSide)
{
    return rect.width() < minSide || rect.height() < minSide;
}

} // namespace

// Relies on `sizes` being in descending order: the items shown are a prefix, and everything after
// it goes into the rest. Zero and negative sizes count as nothing.
Layout squarify(std::span<const qint64> sizes, const QRect &area, int minSide)
{
    Layout layout;
    if (area.isEmpty())
        return layout;
    double total = 0;
    size_t shown = 0;
    for (const qint64 size : sizes) {
        total += double(std::max<qint64>(size, 0));
        if (size > 0)
            ++shown;
    }
    if (total <= 0)
        return layout;
    // Items whose share of the area is under a minimum square can't be shown: start with them gathered.
    const double perByte = double(area.width()) * double(area.height()) / total;
    const double minArea = double(minSide) * double(minSide);
    // At one square pixel per byte and a `minSide` of 3, items under 9 bytes are gathered from the
    // start.
    while (shown > 0 && double(sizes[shown - 1]) * perByte < minArea)
        --shown;
    std::vector<qint64> items(sizes.begin(), sizes.begin() + qsizetype(shown));
    // Each retry lowers `shown`, so the loop ends, at the latest with the rest alone filling the
    // area.
    for (;;) {
        qint64 rest = 0;
        for (size_t k = shown; k < sizes.size(); ++k)
            rest += std::max<qint64>(sizes[k], 0);
        items.resize(shown);
        // The rest goes last whatever its size, so `rects.back()` is its rectangle. An empty one
        // is left out, as `fill()` needs sizes above zero.
        if (rest > 0)
            items.push_back(rest);
        std::vector<QRect> rects = fill(items, area);
        size_t firstTooSmall = shown;
        for (size_t k = 0; k < shown; ++k) {
            if (tooSmall(rects[k], minSide)) {
                firstTooSmall = k;
                break;
            }
        }
        if (firstTooSmall < shown) {
            // Gathers this item and all after it: if index 4 is the first too small, items 0 to 3
            // stay.
            shown = firstTooSmall;
            continue;
        }
        // A rest too thin to see takes in the smallest shown item, but never one bigger than the
        // whole rest: hiding a folder that fills most of the area behind "3 more" to make a sliver
        // visible loses far more than it shows. Such a rest stays as thin as its share, even empty.
        if (rest > 0 && shown > 0 && tooSmall(rects.back(), minSide) && sizes[shown - 1] <= rest) {
            --shown;
            continue;
        }
        if (rest > 0) {
            layout.rest = rects.back();
            rects.pop_back();
        }
        layout.rects = std::move(rects);
        return layout;
    }
}

namespace {

void place(const SpaceTree &tree, SpaceTree::Index folder, const QRect &area, int depth,
           const Options &options, std::vector<Tile> &tiles)
{
    const SpaceTree::Children children = tree.children(folder);
    std::vector<qint64> sizes(children.size());
    for (SpaceTree::Index i = 0; i < children.size(); ++i)
        sizes[i] = tree.size(children[i]);
    // `area` may refer to a tile inside `tiles`, as in the recursive call below. It must be read
    // before the first `push_back()`, which can move the vector's elements.
    const Layout layout = squarify(sizes, area, options.minSide);
    for (size_t i = 0; i < layout.rects.size(); ++i) {
        Tile tile;
        tile.node = children[SpaceTree::Index(i)];
        tile.rect = layout.rects[i];
        tile.depth = depth;
        const QRect &r = tile.rect;
        // With `maxDepth` 8, folders at depth 6 are the last to be framed, so the deepest tiles
        // are at depth 7.
        const bool framed = tree.isFolder(tile.node) && depth + 1 < options.maxDepth &&
                            r.width() >= options.frameMinSide && r.height() >= options.frameMinSide;
        // Leaves the header on top and one pixel on the other sides: 100 by 60 with a header of 16
        // gives 98 by 43.
        if (framed)
            tile.inner = r.adjusted(1, options.headerHeight, -1, -1);
        tiles.push_back(tile);
        if (framed)
            place(tree, tile.node, tiles.back().inner, depth + 1, options, tiles);
    }
    // A rest of zero width but some height is not null and still gets its tile.
    if (!layout.rest.isNull()) {
        Tile rest;
        rest.node = folder;
        rest.rect = layout.rest;
        rest.depth = depth;
        // Children of size zero are counted too.
        rest.restCount = children.size() - quint32(layout.rects.size());
        for (size_t k = layout.rects.size(); k < sizes.size(); ++k)
            rest.restBytes += sizes[k];
        tiles.push_back(rest);
    }
}

} // namespace

std::vector<Tile> layout(const SpaceTree &tree, SpaceTree::Index folder, const QRect &area,
                         const Options &options)
{
    std::vector<Tile> tiles;
    if (!tree.isEmpty() && folder < tree.nodeCount())
        place(tree, folder, area, 0, options, tiles);
    return tiles;
}

// On a folder's header or border no child tile matches, so the folder's own tile is found.
qsizetype hitTest(const std::vector<Tile> &tiles, const QPoint &point)
{
    // A folder comes before what it holds, so the last tile holding the point is the deepest.
    for (qsizetype i = qsizetype(tiles.size()) - 1; i >= 0; --i)
        if (tiles[size_t(i)].rect.contains(point))
            return i;
    return -1;
}

} // namespace Treemap
