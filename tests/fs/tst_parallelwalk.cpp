#include "fs/IoPool.h"
#include "fs/ParallelWalk.h"
#include "fs/TreeWalker.h"
#include "platform/Cancellation.h"
#include "support/TestDir.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace {

struct Seen
{
    ParallelWalk::Order order;
    QByteArray path;
    int level;
    qint64 allocated;
};

// What the parallel walk reports, in the order its Order keys give.
QList<Seen> walkInParallel(const Location &root, TreeWalker::Options options, int maxLevel = 1 << 30)
{
    std::mutex mutex;
    QList<Seen> seen;
    ParallelWalk::run(root, options, [&](const WalkEntry &entry, const ParallelWalk::Order &order, int) {
        const std::lock_guard lock(mutex);
        seen.append(Seen{order, entry.location().native(), entry.level(), entry.allocatedSize()});
        return entry.level() < maxLevel;
    });
    std::sort(seen.begin(), seen.end(), [](const Seen &a, const Seen &b) { return a.order < b.order; });
    return seen;
}

QList<Seen> walkInSequence(const Location &root, TreeWalker::Options options, int maxLevel = 1 << 30)
{
    QList<Seen> seen;
    TreeWalker walker(root, options);
    while (const WalkEntry *entry = walker.next()) {
        seen.append(Seen{{}, entry->location().native(), entry->level(), entry->allocatedSize()});
        if (entry->level() >= maxLevel)
            walker.skipDescendants();
    }
    return seen;
}

} // namespace

class TestParallelWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The same entries with the same data as the sequential walk, and sorted by their order keys in
    // exactly its order, whatever the options: links (to files, to folders, looping) reported and
    // never entered, hidden entries and package contents left out as asked, folders not entered
    // when the visitor says so, more folders than wait to be handed over, and a chain deeper than
    // the walker keeps open.
    void sameEntriesInTheSequentialOrder_data()
    {
        QTest::addColumn<bool>("skipHidden");
        QTest::addColumn<bool>("skipPackages");
        QTest::addColumn<int>("maxLevel");
        QTest::newRow("everything") << false << false << (1 << 30);
        QTest::newRow("skip hidden and packages") << true << true << (1 << 30);
        QTest::newRow("two levels") << false << false << 2;
    }
    void sameEntriesInTheSequentialOrder()
    {
        QFETCH(bool, skipHidden);
        QFETCH(bool, skipPackages);
        QFETCH(int, maxLevel);
        TestDir dir;
        const Location root = dir.makeDir("p");
        dir.makeSizedFile("p/top.bin", 30'000, 1);
        dir.makeSizedFile("p/Foo.app/Contents/MacOS/foo", 20'000, 2);
        dir.makeSizedFile("p/.hidden/inside.bin", 10'000, 3);
        dir.makeFile("p/docs/.config/x", "x");
        dir.makeLink("p/docs/link-to-top", dir.path("p/top.bin").native());
        dir.makeLink("p/docs/link-to-folder", dir.path("p/Foo.app").native());
        dir.makeLink("p/docs/loop", "..");
        for (int i = 0; i < int(IoPool::kMaxWaiting) + 40; ++i)
            dir.makeSizedFile(QStringLiteral("p/wide/w%1/f").arg(i), 100 * i, i);
        QString deep = "p/deep";
        for (int i = 0; i < 3 * TreeWalker::kMaxOpenLevels; ++i) {
            deep += QStringLiteral("/l%1").arg(i);
            dir.makeSizedFile(deep + QStringLiteral("/f%1").arg(i), 500 * i, i);
            dir.makeFile(deep + QStringLiteral("/g%1").arg(i));
        }
        const TreeWalker::Options options{skipHidden, skipPackages, true};

        const QList<Seen> parallel = walkInParallel(root, options, maxLevel);
        const QList<Seen> sequential = walkInSequence(root, options, maxLevel);
        QCOMPARE(parallel.size(), sequential.size());
        for (qsizetype i = 0; i < sequential.size(); ++i) {
            QCOMPARE(parallel[i].path, sequential[i].path);
            QCOMPARE(parallel[i].level, sequential[i].level);
            QCOMPARE(parallel[i].allocated, sequential[i].allocated);
        }
        QVERIFY(!parallel.isEmpty());
    }

    // Far deeper than PATH_MAX: every file once, and at most the walker's few descriptors per worker.
    void deepTreesKeepDescriptorsBounded()
    {
        constexpr int depth = 5000;
        TestDir dir;
        const Location root = dir.makeDir("chain");
        const TestDir::NestedChain chain = TestDir::makeNestedChain(root, depth);
        const int baseline = TestDir::openDescriptors();
        std::mutex mutex;
        int most = 0;
        int files = 0;
        int folders = 0;
        qint64 allocated = 0;
        ParallelWalk::run(root, {}, [&](const WalkEntry &entry, const ParallelWalk::Order &, int) {
            const std::lock_guard lock(mutex);
            most = std::max(most, TestDir::openDescriptors() - baseline);
            if (entry.isDirectory())
                ++folders;
            else
                ++files;
            allocated += entry.allocatedSize();
            return true;
        });
        TestDir::removeNestedChain(root, depth);
        QCOMPARE(folders, depth);
        QCOMPARE(files, chain.files);
        QCOMPARE(allocated, chain.allocated);
        QVERIFY2(most <= IoPool::kWorkers * TreeWalker::kMaxOpenLevels + 1,
                 QByteArray::number(most).constData());
    }

    // Cancelling the calling task is seen on every thread: each finishes at most the entry it is at.
    void cancellationReachesEveryThread()
    {
        TestDir dir;
        for (int i = 0; i < 400; ++i)
            dir.makeFile(QStringLiteral("c/d%1/e%2/f").arg(i % 40).arg(i));
        CancellationFlag flag;
        const CurrentTask::Scope scope(flag);
        std::atomic_int visits{0};
        std::atomic_int afterCancel{0};
        ParallelWalk::run(dir.path("c"), {}, [&](const WalkEntry &, const ParallelWalk::Order &, int) {
            if (flag.isCancelled())
                ++afterCancel;
            else if (++visits == 50)
                flag.cancel();
            return true;
        });
        QVERIFY(visits >= 50);
        QVERIFY2(afterCancel < IoPool::kWorkers, QByteArray::number(afterCancel.load()).constData());

        // Outside any task nothing stops it.
        int all = 0;
        std::mutex mutex;
        std::thread([&] {
            ParallelWalk::run(dir.path("c"), {}, [&](const WalkEntry &, const ParallelWalk::Order &, int) {
                const std::lock_guard lock(mutex);
                ++all;
                return true;
            });
        }).join();
        QCOMPARE(all, 40 + 400 + 400);
    }
};

QTEST_GUILESS_MAIN(TestParallelWalk)
#include "tst_parallelwalk.moc"
