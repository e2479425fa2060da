#pragma once

#include "fs/SpaceTree.h"

#include <QRect>

#include <span>
#include <vector>

// The squarified treemap (Bruls, Huizing and van Wijk): rows along the shorter side of the free
// rectangle, each row grown while its worst aspect ratio improves. Edges are placed at rounded exact
// positions, so every rectangle is within a pixel per edge of its share and neighbours neither
// overlap nor leave gaps. Items too small to see are gathered in one explicit rest rectangle rather
// than dropped.
namespace Treemap {

struct Layout
{
    std::vector<QRect> rects; // for the items [0, rects.size())
    // The items from rects.size() on, together; null when they hold nothing. Thinner than the
    // minimum side (or empty) only where making it visible would gather an item bigger than itself.
    QRect rest;
};

// `sizes` largest first. Every item's rectangle is at least `minSide` pixels on each side.
Layout squarify(std::span<const qint64> sizes, const QRect &area, int minSide = 3);

struct Options
{
    int minSide = 3;
    // Folders at least this wide and high show their children inside, under a header.
    int frameMinSide = 40;
    int headerHeight = 16;
    int maxDepth = 8; // levels below the folder laid out
};

struct Tile
{
    SpaceTree::Index node = SpaceTree::kNone; // for the rest: the folder whose rest it is
    QRect rect;
    int depth = 0; // 0 for the folder's own children
    // For a rest tile: how many children it gathers and their bytes; 0 for a node's tile.
    quint32 restCount = 0;
    qint64 restBytes = 0;
    // Where a folder's children are laid out; null when they aren't shown.
    QRect inner;

    bool isRest() const { return restCount > 0; }
};

// The tiles of `folder`'s children in `area`, and of theirs inside every folder tile big enough for
// them, a folder before what it holds.
std::vector<Tile> layout(const SpaceTree &tree, SpaceTree::Index folder, const QRect &area,
                         const Options &options = {});

// The deepest tile at `point`, or -1.
qsizetype hitTest(const std::vector<Tile> &tiles, const QPoint &point);

} // namespace Treemap
