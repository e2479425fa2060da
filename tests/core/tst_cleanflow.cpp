#include "core/CleanerStore.h"
#include "fs/FileSystem.h"
#include "support/TestDir.h"
#include "trash/FixtureApps.h"
#include "trash/RunningApps.h"

#include <QSignalSpy>
#include <QTest>

// The clean on fixture homes: real scans, real Trash moves, real processes.
class TestCleanFlow : public QObject
{
    Q_OBJECT

private:
    static void waitForPhaseDone(CleanerStore &store, Category category)
    {
        QTRY_VERIFY_WITH_TIMEOUT(store.phase(category) == CleanerStore::Phase::Done, 30000);
    }

    static QSet<Location> ids(const QList<CleanItem> &items)
    {
        QSet<Location> result;
        for (const CleanItem &item : items)
            result.insert(item.id);
        return result;
    }

    static bool inTrash(const TestDir &dir, const QString &name)
    {
        return QFile::exists(dir.trashFiles() + u'/' + name) &&
               QFile::exists(dir.trashFiles() + QStringLiteral("/../info/") + name +
                             QStringLiteral(".trashinfo"));
    }

private Q_SLOTS:
    void movesTheSelectionAndGrowsTheTrash()
    {
        TestDir dir;
        const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-90);
        QList<Location> oldFiles;
        for (int bytes : {1, 2, 4}) {
            oldFiles.append(dir.makeSizedFile(QStringLiteral("Downloads/old-%1.zip").arg(bytes), bytes));
            TestDir::setTimes(oldFiles.last(), old);
        }
        const Location recent = dir.makeSizedFile(QStringLiteral("Downloads/recent.zip"), 8);
        dir.makeSizedFile(QStringLiteral(".local/share/Trash/files/earlier.txt"), 10);

        CleanerStore store;
        store.scan(Category::Downloads);
        waitForPhaseDone(store, Category::Downloads);
        QCOMPARE(store.selection(), QSet<Location>(oldFiles.cbegin(), oldFiles.cend()));
        QVERIFY(store.trashSize());
        const qint64 trashBefore = *store.trashSize();
        const qint64 selectedBytes = store.selectedSize(Category::Downloads);

        QSignalSpy phases(&store, &CleanerStore::phasesChanged);
        QSignalSpy disk(&store, &CleanerStore::diskChanged);
        store.clean(Category::Downloads, {});
        QCOMPARE(store.phase(Category::Downloads), CleanerStore::Phase::Cleaning);
        QVERIFY(!store.lastResult());
        waitForPhaseDone(store, Category::Downloads);

        QVERIFY(store.lastResult());
        QCOMPARE(*store.lastResult(), (CleanResult{Category::Downloads, 3, selectedBytes, {}}));
        QCOMPARE(*store.trashSize(), trashBefore + selectedBytes);
        QCOMPARE(ids(store.items(Category::Downloads)), QSet<Location>{recent});
        QVERIFY(store.selection().isEmpty());
        QCOMPARE(phases.size(), 2);
        QCOMPARE(disk.size(), 1);
        for (int bytes : {1, 2, 4})
            QVERIFY(inTrash(dir, QStringLiteral("old-%1.zip").arg(bytes)));
        QVERIFY(FileSystem::existsNoFollow(recent));
    }

    void emptySelectionChangesNothing()
    {
        TestDir dir;
        dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.a/blob"), 200000);
        dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.b/blob"), 200000);
        CleanerStore store;
        store.scan(Category::Caches);
        waitForPhaseDone(store, Category::Caches);
        QCOMPARE(store.items(Category::Caches).size(), 2);
        store.setSelected({store.items(Category::Caches).first()}, false);
        store.clean(Category::Caches, {});
        waitForPhaseDone(store, Category::Caches);
        QTRY_VERIFY(store.lastResult());
        const CleanResult first = *store.lastResult();
        QCOMPARE(first.movedCount, 1);

        QSignalSpy changed(&store, &CleanerStore::changed);
        store.clean(Category::Caches, {});
        store.clean(Category::Developer, {});
        QVERIFY(changed.isEmpty());
        QCOMPARE(store.phase(Category::Caches), CleanerStore::Phase::Done);
        QCOMPARE(store.phase(Category::Developer), CleanerStore::Phase::Idle);
        QCOMPARE(*store.lastResult(), first);
        QCOMPARE(store.items(Category::Caches).size(), 1);
    }

    void appsThatStayOpenKeepTheirFiles()
    {
        TestDir dir;
        const Location stubborn = FixtureApps::make(dir, QStringLiteral("/Applications/Stubborn.app"),
                                                    QStringLiteral("com.example.Stubborn"));
        const Location silent = FixtureApps::make(dir, QStringLiteral("/Applications/Silent.app"),
                                                  QStringLiteral("com.example.silent"));
        const Location polite = FixtureApps::make(dir, QStringLiteral("/Applications/Polite.app"),
                                                  QStringLiteral("com.example.polite"));
        const auto stubbornProcess = FixtureApps::start(stubborn, true);
        const auto silentProcess = FixtureApps::start(silent, true);
        const auto politeProcess = FixtureApps::start(polite);

        // One held by name, one by identifier.
        const Location stubbornCache = dir.makeDir(QStringLiteral("Library/Caches/Stubborn"));
        dir.makeSizedFile(QStringLiteral("Library/Caches/Stubborn/blob"), 200000);
        const Location silentCache = dir.makeDir(QStringLiteral("Library/Caches/com.example.silent"));
        dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.silent/blob"), 200000);
        const Location politeCache = dir.makeDir(QStringLiteral("Library/Caches/com.example.polite"));
        dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.polite/blob"), 200000);
        const Location vanishing = dir.makeDir(QStringLiteral("Library/Caches/vanishing"));
        dir.makeSizedFile(QStringLiteral("Library/Caches/vanishing/blob"), 200000);

        CleanerStore store;
        store.scan(Category::Caches);
        waitForPhaseDone(store, Category::Caches);
        QCOMPARE(store.selectedItems(Category::Caches).size(), 4);

        QList<RunningApplication> quitting = RunningApps::instances({QStringLiteral("com.example.stubborn"),
                                                                     QStringLiteral("com.example.silent"),
                                                                     QStringLiteral("com.example.polite")},
                                                                    {});
        QCOMPARE(quitting.size(), 3);
        // The guard's answer lists exactly these three, in the platform's order; an app without a name
        // is reported as "An app".
        for (RunningApplication &application : quitting)
            if (application.bundleIdentifier == QStringLiteral("com.example.silent"))
                application.localizedName.reset();
        QVERIFY(QDir(vanishing.path()).removeRecursively());

        store.clean(Category::Caches, quitting);
        QTRY_VERIFY_WITH_TIMEOUT(store.lastResult(), 30000);

        QStringList expected;
        for (const RunningApplication &application : quitting) {
            if (application.bundleIdentifier == QStringLiteral("com.example.Stubborn"))
                expected.append(QStringLiteral("Stubborn didn’t quit, so its files were left alone."));
            else if (application.bundleIdentifier == QStringLiteral("com.example.silent"))
                expected.append(QStringLiteral("An app didn’t quit, so its files were left alone."));
        }
        const QStringList failures = store.lastResult()->failures;
        QCOMPARE(failures.size(), 3);
        QCOMPARE(failures.mid(0, 2), expected);
        QVERIFY2(failures.at(2).startsWith(QLatin1String("vanishing: ")), qPrintable(failures.at(2)));
        QCOMPARE(store.lastResult()->movedCount, 1);

        QVERIFY(FileSystem::existsNoFollow(stubbornCache));
        QVERIFY(FileSystem::existsNoFollow(silentCache));
        QVERIFY(!FileSystem::existsNoFollow(politeCache));
        QVERIFY(inTrash(dir, QStringLiteral("com.example.polite")));
        QCOMPARE(ids(store.items(Category::Caches)), (QSet<Location>{stubbornCache, silentCache, vanishing}));
        QCOMPARE(store.selection(), (QSet<Location>{stubbornCache, silentCache, vanishing}));
        QCOMPARE(politeProcess->state(), QProcess::NotRunning);
    }

    void appsUsingTheSelection()
    {
        TestDir dir;
        const Location app = FixtureApps::make(dir, QStringLiteral("/Applications/Holder.app"),
                                               QStringLiteral("com.example.holder"));
        const auto process = FixtureApps::start(app);
        dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.holder/blob"), 200000);
        dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.other/blob"), 200000);
        CleanerStore store;
        store.scan(Category::Caches);
        waitForPhaseDone(store, Category::Caches);

        const auto holds = [&] {
            for (const RunningApplication &application : store.appsUsingSelection(Category::Caches))
                if (application.processIdentifier == pid_t(process->processId()))
                    return true;
            return false;
        };
        QVERIFY(holds());
        for (const CleanItem &item : store.items(Category::Caches))
            if (item.id.fileName() == QLatin1String("com.example.holder"))
                store.setSelected({item}, false);
        QVERIFY(!holds());
    }
};

QTEST_GUILESS_MAIN(TestCleanFlow)
#include "tst_cleanflow.moc"
