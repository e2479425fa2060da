/*
 * Runs SpaceMapStore over real folders and compares its tree with the files that were made. A walk
 * reports back while the event loop runs, so the tests start one with show() or measure() and then
 * wait for a phase. Together they cover a finished map being kept for its place, a cancelled walk
 * falling silent, and a place that doesn't exist.
 */
#include "core/SpaceMapStore.h"
#include "fs/FileSystem.h"
#include "support/TestDir.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Waiting this way keeps handling events, which the store needs in order to move on. It gives up
// after 20 seconds and returns false, so callers wrap it in QVERIFY.
bool waitForPhase(SpaceMapStore &store, SpaceMapStore::Phase phase)
{
    return QTest::qWaitFor([&] { return store.phase() == phase; }, 20000);
}

} // namespace

class TestSpaceMapStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void measuresShowsAgainAndMeasuresAgain()
    {
        TestDir dir;
        for (int i = 0; i < 20; ++i)
            for (int j = 0; j < 20; ++j)
                dir.makeSizedFile(QStringLiteral("a/d%1/f%2.txt").arg(i).arg(j), 700 * (j + 1), j);
        dir.makeSizedFile("b/one.bin", 50'000, 1);
        SpaceMapStore store;
        // With no minimum time between partial maps, even a walk this short has the chance to send
        // some.
        store.setPartialInterval(0);
        QSignalSpy trees(&store, &SpaceMapStore::treeChanged);
        store.show(dir.path("a"));
        QCOMPARE(store.phase(), SpaceMapStore::Phase::Measuring);
        QVERIFY(waitForPhase(store, SpaceMapStore::Phase::Done));
        // Partial maps came before the whole one.
        QVERIFY(trees.size() > 2);
        const std::shared_ptr<const SpaceTree> a = store.tree();
        QCOMPARE(a->size(a->root()), FileSystem::totalAllocatedSize(dir.path("a")));
        // The root, 20 folders and 20 times 20 files make 421 nodes.
        QCOMPARE(a->nodeCount(), size_t(1 + 20 + 400));

        store.show(dir.path("b"));
        QVERIFY(waitForPhase(store, SpaceMapStore::Phase::Done));
        QCOMPARE(store.tree()->nodeCount(), size_t(2));

        // Coming back shows the last map at once, without measuring.
        store.show(dir.path("a"));
        QCOMPARE(store.phase(), SpaceMapStore::Phase::Done);
        // This compares pointers: the same tree object comes back, not an equal one from a second
        // walk.
        QCOMPARE(store.tree(), a);

        dir.makeSizedFile("a/new.bin", 90'000, 2);
        // Unlike show(), measure() walks again even though a map is kept, which is how the new
        // file gets in.
        store.measure();
        QCOMPARE(store.phase(), SpaceMapStore::Phase::Measuring);
        QVERIFY(waitForPhase(store, SpaceMapStore::Phase::Done));
        QCOMPARE(store.tree()->size(store.tree()->root()), FileSystem::totalAllocatedSize(dir.path("a")));
        QVERIFY(store.tree()->find(dir.path("a/new.bin")) != SpaceTree::kNone);
    }

    void cancelKeepsWhatWasMeasured()
    {
        TestDir dir;
        // The remainder spreads 200 files over 40 folders, 5 in each; the node count below relies
        // on that.
        for (int i = 0; i < 200; ++i)
            dir.makeFile(QStringLiteral("c/d%1/f").arg(i % 40) + QString::number(i));
        SpaceMapStore store;
        store.show(dir.path("c"));
        store.cancel();
        // No map was complete yet, so the store goes back to Idle. The cancel at the end of this
        // test follows a finished map and gives Cancelled.
        QVERIFY(store.phase() == SpaceMapStore::Phase::Idle);
        const std::shared_ptr<const SpaceTree> before = store.tree();
        QSignalSpy trees(&store, &SpaceMapStore::treeChanged);
        // The event loop has to run here, or late messages would just stay queued and the check
        // would prove nothing.
        QTest::qWait(300);
        // Whatever the stopped walk still sends is dropped.
        QCOMPARE(trees.size(), 0);
        QCOMPARE(store.tree(), before);
        store.measure();
        QVERIFY(waitForPhase(store, SpaceMapStore::Phase::Done));
        QCOMPARE(store.tree()->nodeCount(), size_t(1 + 40 + 200));
        store.measure();
        store.cancel();
        QCOMPARE(store.phase(), SpaceMapStore::Phase::Cancelled);
        QVERIFY(store.tree());
    }

    void missingPlace()
    {
        TestDir dir;
        SpaceMapStore store;
        store.show(dir.path("nowhere"));
        QVERIFY(waitForPhase(store, SpaceMapStore::Phase::Done));
        // A missing place still finishes, with a tree that exists and is empty, so a caller
        // waiting for Done isn't left hanging.
        QVERIFY(store.tree() && store.tree()->isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSpaceMapStore)
#include "tst_spacemapstore.moc"
