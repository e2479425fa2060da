/*
 * Checks the treemap geometry in two stages: first the flat split of sorted sizes into rectangles,
 * then the nested tiles made from a measured folder tree. The flat tests need no disk: each row
 * gives sizes and an area, and the tiles plus an optional rest must fill that area exactly, in
 * proportion to bytes. The nested test writes real files, measures them into a tree, and replays
 * the tile list with a stack of enclosing folders, so it depends on parents coming before their
 * contents.
 */
#include "fs/Treemap.h"
#include "support/TestDir.h"

#include <QTest>

#include <algorithm>
#include <random>

namespace {

// Draws sizes between largest * ratio and largest, evenly over the exponent, so small values are
// as common as big ones: with 1e9 and 1e-6 they run from about a thousand to a billion. The fixed
// seed repeats the same sequence on every run, and the descending sort gives squarify its input
// order.
std::vector<qint64> spread(int count, qint64 largest, double ratio, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<qint64> sizes;
    for (int i = 0; i < count; ++i)
        sizes.push_back(
            std::max<qint64>(0, qint64(double(largest) * std::pow(ratio, double(random() % 1000) / 1000.0))));
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    return sizes;
}

qint64 pixels(const QRect &rect)
{
    // One side is widened before multiplying, so the product is computed in 64 bits. A null
    // rectangle has zero width and counts as no pixels.
    return qint64(rect.width()) * rect.height();
}

} // namespace

class TestTreemap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void squarifyInvariants_data()
    {
        QTest::addColumn<std::vector<qint64>>("sizes");
        QTest::addColumn<QRect>("area");

        QTest::newRow("one") << std::vector<qint64>{42} << QRect(0, 0, 300, 200);
        QTest::newRow("equal") << std::vector<qint64>(12, 1000) << QRect(10, 20, 640, 480);
        QTest::newRow("steps") << std::vector<qint64>{6, 6, 4, 3, 2, 2, 1} << QRect(0, 0, 600, 400);
        QTest::newRow("one huge, a long tail")
            << spread(2000, 1'000'000'000, 1e-6, 1) << QRect(0, 0, 1040, 600);
        QTest::newRow("zeros at the end") << std::vector<qint64>{900, 500, 0, 0} << QRect(0, 0, 200, 200);
        QTest::newRow("thin strip") << spread(300, 50'000, 0.01, 2) << QRect(5, 5, 2000, 9);
        QTest::newRow("tiny area") << spread(50, 100, 0.5, 3) << QRect(0, 0, 4, 4);
        QTest::newRow("one dominant, a sliver")
            << std::vector<qint64>{1'000'000, 40, 30} << QRect(0, 0, 300, 200);
        QTest::newRow("two dominant, a sliver")
            << std::vector<qint64>{600'000, 400'000, 10, 10, 10} << QRect(0, 0, 300, 200);
        // Multiplying 9e15 bytes by the 480,000 pixels of this area would overflow 64-bit
        // integers, so the row catches integer arithmetic in the scaling.
        QTest::newRow("terabytes") << std::vector<qint64>{qint64(9e15), qint64(3e15), 77}
                                   << QRect(0, 0, 800, 600);
    }
    void squarifyInvariants()
    {
        QFETCH(std::vector<qint64>, sizes);
        QFETCH(QRect, area);
        const int minSide = 3;
        const Treemap::Layout layout = Treemap::squarify(sizes, area, minSide);
        // The rest goes last, so index layout.rects.size() means the rest, and lower indexes match
        // the entries of sizes.
        std::vector<QRect> all = layout.rects;
        if (!layout.rest.isNull())
            all.push_back(layout.rest);
        QVERIFY(!all.empty());
        double total = 0;
        for (const qint64 size : sizes)
            total += double(size);
        // Pixels each byte is worth. In the "steps" row 240,000 pixels over 24 bytes give 10,000,
        // so the first item of 6 should get about 60,000.
        const double perByte = double(pixels(area)) / total;
        // The tiles stand for a prefix of sizes, so whatever follows that prefix must be in the
        // rest.
        qint64 restBytes = 0;
        for (size_t k = layout.rects.size(); k < sizes.size(); ++k)
            restBytes += sizes[k];
        // A rest may be thinner than the minimum only where the smallest shown item outweighs it.
        const bool thinRestAllowed = !layout.rects.empty() && sizes[layout.rects.size() - 1] > restBytes;
        qint64 covered = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            const QRect &r = all[i];
            const bool isRest = i == layout.rects.size();
            if (!r.isEmpty())
                QVERIFY(area.contains(r));
            // A lone tile takes the whole area whatever its shape, so the minimum applies only
            // when there are several. In the 4 by 4 row, two tiles of 3 by 3 could not fit side by
            // side.
            if (all.size() > 1 && !(isRest && thinRestAllowed))
                QVERIFY2(r.width() >= minSide && r.height() >= minSide,
                         qPrintable(QStringLiteral("tile %1").arg(i)));
            // No overlap here, containment above and the equal pixel total after the loop together
            // prove a tiling without gaps; none of the three would do it alone.
            for (size_t j = i + 1; j < all.size(); ++j)
                QVERIFY(!r.intersects(all[j]));
            covered += pixels(r);
            // Within a pixel per edge of the item's share.
            const double bytes = isRest ? double(restBytes) : double(sizes[i]);
            // Edges lie on whole pixels, so the allowed error grows with the sides: a 300 by 200
            // tile may be off by 501 pixels.
            QVERIFY2(std::abs(double(pixels(r)) - bytes * perByte) <= r.width() + r.height() + 1,
                     qPrintable(
                         QStringLiteral("tile %1: %2 px for %3").arg(i).arg(pixels(r)).arg(bytes * perByte)));
        }
        QCOMPARE(covered, ::pixels(area));
        // The same input must give the same tiles again.
        QCOMPARE(Treemap::squarify(sizes, area, minSide).rects, layout.rects);
    }

    void aSliverNeverHidesWhatIsBesideIt_data()
    {
        QTest::addColumn<std::vector<qint64>>("sizes");
        QTest::addColumn<size_t>("shown");

        // The small ones are too small to see, and so is their strip beside the big ones: the big
        // ones keep their tiles and the strip its share.
        QTest::newRow("one dominant") << std::vector<qint64>{1'000'000, 40, 30} << size_t(1);
        // The three small items together earn under 2 of the 60,000 pixels, far less than a strip
        // 3 pixels wide, yet both big tiles must survive.
        QTest::newRow("two dominant") << std::vector<qint64>{600'000, 400'000, 10, 10, 10} << size_t(2);
    }
    void aSliverNeverHidesWhatIsBesideIt()
    {
        QFETCH(std::vector<qint64>, sizes);
        QFETCH(size_t, shown);
        const Treemap::Layout layout = Treemap::squarify(sizes, QRect(0, 0, 300, 200), 3);
        QCOMPARE(layout.rects.size(), shown);
        QVERIFY(!layout.rest.isNull());
    }

    void nothingToLayOut()
    {
        QVERIFY(Treemap::squarify(std::vector<qint64>{}, QRect(0, 0, 100, 100)).rects.empty());
        // Sizes that add up to zero leave no scale to divide by, so neither tiles nor a rest may
        // come back.
        const Treemap::Layout zeros = Treemap::squarify(std::vector<qint64>{0, 0}, QRect(0, 0, 100, 100));
        QVERIFY(zeros.rects.empty() && zeros.rest.isNull());
        QVERIFY(Treemap::squarify(std::vector<qint64>{5}, QRect()).rects.empty());
    }

    void nestedTilesStayInsideTheirFolders()
    {
        TestDir dir;
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 8; ++j)
                dir.makeSizedFile(QStringLiteral("t/d%1/e%2/f.bin").arg(i).arg(j), 4096 * (i + 1) * (j + 2),
                                  i + j);
        for (int i = 0; i < 200; ++i)
            dir.makeSizedFile(QStringLiteral("t/small/s%1").arg(i), 10, i);
        dir.makeSizedFile("t/one.mkv", 400'000, 1);
        const SpaceTree tree = SpaceTree::measure(dir.path("t"));
        const QRect area(0, 0, 200, 120);
        const std::vector<Treemap::Tile> tiles = Treemap::layout(tree, tree.root(), area);
        QVERIFY(tiles.size() > 20);
        // The enclosing rectangle of each depth, as the tiles come (a folder before what it holds).
        std::vector<QRect> enclosing{area};
        // folders[d] is the folder whose contents appear at depth d, and enclosing[d] is the room
        // they have; the two grow and shrink together.
        std::vector<SpaceTree::Index> folders{tree.root()};
        bool sawRest = false;
        // Every child's bytes are in its tile or in its folder's rest tile.
        QHash<SpaceTree::Index, qint64> shown;
        for (size_t i = 0; i < tiles.size(); ++i) {
            const Treemap::Tile &tile = tiles[i];
            // A tile may go one level deeper only right after a tile with inner room. This check
            // also keeps the resize below to shrinking, which drops finished folders: after a tile
            // of depth 2, one of depth 0 cuts the stack back to the root.
            QVERIFY(size_t(tile.depth) < enclosing.size());
            enclosing.resize(size_t(tile.depth) + 1);
            folders.resize(size_t(tile.depth) + 1);
            QVERIFY(enclosing.back().contains(tile.rect));
            if (tile.isRest()) {
                sawRest = true;
                // A rest tile carries the folder whose children it gathers, not one of those
                // children.
                QCOMPARE(tile.node, folders.back());
                shown[tile.node] += tile.restBytes;
            } else {
                QCOMPARE(tree.parent(tile.node), folders.back());
                shown[folders.back()] += tree.size(tile.node);
                // Only tiles without inner room are probed, since nested tiles may cover the
                // centre of the others. A miss of -1 turns into a huge size_t and fails too.
                if (tile.inner.isNull())
                    QCOMPARE(size_t(Treemap::hitTest(tiles, tile.rect.center())), i);
            }
            if (!tile.inner.isNull()) {
                QVERIFY(tile.rect.contains(tile.inner));
                enclosing.push_back(tile.inner);
                folders.push_back(tile.node);
            }
        }
        QVERIFY(sawRest);
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            QCOMPARE(it.value(), tree.size(it.key()));
        QCOMPARE(Treemap::hitTest(tiles, QPoint(-1, -1)), -1);
    }
};

QTEST_GUILESS_MAIN(TestTreemap)
#include "tst_treemap.moc"
