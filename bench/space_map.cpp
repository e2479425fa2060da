// The space map's figures on a corpus (bench/make_corpus.py): when the first partial map is laid out,
// the whole map against the sizer `revav size` uses on the same tree (medians of alternating runs on
// a warm cache), the map's own memory per file, and drilling into the largest folder and back: the
// layouts alone, and with the screen's painting when the widgets are built.
//
//     bench/make_corpus.py /tmp/corpus --files 300000 --sparse
//     QT_QPA_PLATFORM=offscreen build/bench/bench_space_map /tmp/corpus [RUNS]
#include "fs/FileSystem.h"
#include "fs/SpaceTree.h"
#include "fs/Treemap.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#ifdef REVAV_BENCH_PAINT
#include "ui/spacemap/MapFindings.h"
#include "ui/spacemap/TreemapView.h"

#include <QApplication>
#include <QImage>
#endif

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
#ifdef REVAV_BENCH_PAINT
    // Painting needs the widgets; without a display, run it with QT_QPA_PLATFORM=offscreen.
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_space_map CORPUS [RUNS]\n");
        return 2;
    }
    const Location root = Location::fromNative(QByteArray(argv[1]));
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    const QRect area(0, 0, 1040 - 220, 680 - 120); // the map's part of the default window

    // Warm the cache.
    FileSystem::totalAllocatedSize(root);

    std::vector<double> sizeTimes, mapTimes, plainMapTimes, firstTiles;
    SpaceTree tree;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        const auto sizeRun = [&] {
            timer.start();
            FileSystem::totalAllocatedSize(root);
            sizeTimes.push_back(milliseconds(timer));
        };
        const auto mapRun = [&] {
            double first = -1;
            timer.start();
            tree = SpaceTree::measure(root, [&](SpaceTree &&partial) {
                if (first >= 0)
                    return;
                Treemap::layout(partial, partial.root(), area);
                first = milliseconds(timer);
            });
            mapTimes.push_back(milliseconds(timer));
            // A walk over before the first partial is due shows its whole map first.
            if (first < 0) {
                Treemap::layout(tree, tree.root(), area);
                first = milliseconds(timer);
            }
            firstTiles.push_back(first);
            timer.start();
            SpaceTree::measure(root);
            plainMapTimes.push_back(milliseconds(timer));
        };
        // Alternate which goes first, so neither profits from running second.
        if (i % 2) {
            mapRun();
            sizeRun();
        } else {
            sizeRun();
            mapRun();
        }
    }

    const quint64 files = tree.files(tree.root());
    std::printf("corpus            %s\n", root.c_str());
    std::printf("entries           %zu (%llu files)\n", tree.nodeCount(),
                static_cast<unsigned long long>(files));
    std::printf("revav size        %.1f ms (median of %d)\n", median(sizeTimes), runs);
    std::printf("whole map         %.1f ms (%.2f x revav size)\n", median(mapTimes),
                median(mapTimes) / median(sizeTimes));
    std::printf("map, no partials  %.1f ms (%.2f x revav size)\n", median(plainMapTimes),
                median(plainMapTimes) / median(sizeTimes));
    std::printf("first tiles       %.1f ms after the start\n", median(firstTiles));
    std::printf("map memory        %.1f MB, %.1f bytes per file, %.1f per entry\n",
                double(tree.memoryUsage()) / 1e6,
                double(tree.memoryUsage()) / double(std::max<quint64>(files, 1)),
                double(tree.memoryUsage()) / double(std::max<size_t>(tree.nodeCount(), 1)));

    // Into the largest folder and back out: the layouts a repaint needs.
    SpaceTree::Index largest = SpaceTree::kNone;
    const SpaceTree::Children children = tree.children(tree.root());
    for (SpaceTree::Index i = 0; i < children.size() && largest == SpaceTree::kNone; ++i)
        if (tree.isFolder(children[i]))
            largest = children[i];
    if (largest != SpaceTree::kNone) {
        std::vector<double> drills;
        size_t tiles = 0;
        for (int i = 0; i < 20; ++i) {
            QElapsedTimer timer;
            timer.start();
            tiles = Treemap::layout(tree, largest, area).size();
            const double in = milliseconds(timer);
            timer.start();
            Treemap::layout(tree, tree.root(), area);
            drills.push_back(std::max(in, milliseconds(timer)));
        }
        std::printf("drill in and out  %.2f ms per layout (%s, %zu tiles)\n", median(drills),
                    tree.nativeName(largest).toByteArray().constData(), tiles);
    }
#ifdef REVAV_BENCH_PAINT
    // What the screen does on drilling in and out: lay out and paint the whole map, at 1× and 2×.
    if (largest != SpaceTree::kNone) {
        auto shared = std::make_shared<const SpaceTree>(std::move(tree));
        const auto findings = std::make_shared<const MapFindings>();
        TreemapView view;
        view.resize(area.size());
        for (const qreal ratio : {1.0, 2.0}) {
            QImage image(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            std::vector<double> repaints;
            for (int i = 0; i < 20; ++i) {
                QElapsedTimer timer;
                timer.start();
                view.setMap(shared, largest, findings);
                view.render(&image, {}, {}, QWidget::DrawChildren);
                const double in = milliseconds(timer);
                timer.start();
                view.setMap(shared, shared->root(), findings);
                view.render(&image, {}, {}, QWidget::DrawChildren);
                repaints.push_back(std::max(in, milliseconds(timer)));
            }
            std::printf("drill repaint %.0fx  %.2f ms per layout and paint (%zu tiles at the top)\n", ratio,
                        median(repaints), view.tiles().size());
        }
    }
#endif
    return 0;
}
