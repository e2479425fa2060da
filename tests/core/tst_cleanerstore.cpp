/*
 * Checks how a CleanerStore moves through its phases and keeps item lists, selection and totals in
 * step. scan() starts work on other threads and returns at once; the results reach the store when
 * the main thread processes events, which waitUntilDone() does while it waits. A test therefore
 * builds its TestDir and files first, then the store, scans, waits and compares.
 * Preferences::instance() is shared by the tests and the store, and the limits and folders set
 * there decide what a scan finds.
 */
#include "core/CleanerStore.h"
#include "core/ScanSettings.h"
#include "platform/Preferences.h"
#include "support/TestDir.h"

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>

// The store driven through real scans of fixture homes.
class TestCleanerStore : public QObject
{
    Q_OBJECT

private:
    // The macro runs the event loop between its checks. A plain sleep would block the main thread,
    // and the results waiting for it would never arrive.
    static void waitUntilDone(CleanerStore &store, Category category)
    {
        QTRY_VERIFY_WITH_TIMEOUT(store.phase(category) == CleanerStore::Phase::Done, 20000);
    }

    // Comparing sets ignores the order of the items, but also hides one listed twice, so some
    // tests check the list's size as well.
    static QSet<Location> ids(const QList<CleanItem> &items)
    {
        QSet<Location> result;
        for (const CleanItem &item : items)
            result.insert(item.id);
        return result;
    }

    // Two installers in Downloads: one old (suggested), one new (not).
    static void makeDownloads(const TestDir &dir, Location *oldOne, Location *newOne)
    {
        *oldOne = dir.makeSizedFile(QStringLiteral("Downloads/Old.dmg"), 20000);
        *newOne = dir.makeSizedFile(QStringLiteral("Downloads/New.zip"), 20000);
        // 60 days is past the default minimum age of 30 days, while New.zip keeps the time of its
        // creation. The time is set after writing, as writing would renew it.
        TestDir::setTimes(*oldOne, QDateTime::currentDateTimeUtc().addDays(-60));
    }

private Q_SLOTS:
    void constructionStartsIdleWithDefaultsRegistered()
    {
        TestDir dir;
        dir.makeDir(QStringLiteral("Projects"));
        CleanerStore store;
        for (Category category : Categories::allCases())
            QCOMPARE(store.phase(category), CleanerStore::Phase::Idle);
        QVERIFY(store.items().isEmpty());
        QVERIFY(store.selection().isEmpty());
        // Both are empty at first: before a scan the Trash size is unknown, which isn't the same
        // as 0.
        QVERIFY(!store.lastResult());
        QVERIFY(!store.trashSize());
        QVERIFY(!store.isBusy());
        // Nothing in this test sets these values; they are read after the constructor has
        // registered them.
        QCOMPARE(Preferences::instance().integer(PreferenceKeys::largeFileMinMB), 250);
        QCOMPARE(Preferences::instance().string(PreferenceKeys::projectFolders),
                 dir.home() + QStringLiteral("/Projects"));
    }

    void rescanRestoresExactlyTheSuggestedSelection()
    {
        TestDir dir;
        Location oldOne, newOne;
        makeDownloads(dir, &oldOne, &newOne);
        CleanerStore store;
        store.scan(Category::Downloads);
        // The phase must change within scan() itself, as no event has been processed yet.
        QCOMPARE(store.phase(Category::Downloads), CleanerStore::Phase::Scanning);
        QVERIFY(store.isBusy());
        waitUntilDone(store, Category::Downloads);
        QCOMPARE(store.items(Category::Downloads).size(), 2);
        QCOMPARE(store.selection(), QSet<Location>{oldOne});

        const QList<CleanItem> items = store.items(Category::Downloads);
        store.selectAll(Category::Downloads);
        QCOMPARE(store.selectedItems(Category::Downloads).size(), 2);
        store.selectNone(Category::Downloads);
        QVERIFY(store.selectedItems(Category::Downloads).isEmpty());
        for (const CleanItem &item : items)
            if (item.id == newOne)
                store.setSelected({item}, true);
        // The selection is now the exact opposite of the suggestion, so the rescan can't pass by
        // leaving it as it was.
        QCOMPARE(store.selection(), QSet<Location>{newOne});

        store.scan(Category::Downloads);
        waitUntilDone(store, Category::Downloads);
        QCOMPARE(store.selection(), QSet<Location>{oldOne});
        QCOMPARE(store.foundSize(Category::Downloads),
                 TestDir::allocated(oldOne) + TestDir::allocated(newOne));
        QCOMPARE(store.selectedSize(Category::Downloads), TestDir::allocated(oldOne));
        QCOMPARE(store.totalSelectedSize(), TestDir::allocated(oldOne));
    }

    void locationListedTwiceIsSelectedInBothCategories()
    {
        TestDir dir;
        // 1 MB is 1000000 bytes, so the 1200000-byte file counts as large; the default of 250 MB
        // would leave it out.
        Preferences::instance().setValue(PreferenceKeys::largeFileMinMB, 1);
        const Location shared = dir.makeSizedFile(QStringLiteral("Downloads/Big.iso"), 1200000);
        // At 90 days the file is also suggested in Downloads, which selectSuggested() relies on
        // further down.
        TestDir::setTimes(shared, QDateTime::currentDateTimeUtc().addDays(-90));
        CleanerStore store;
        store.scan(Category::LargeFiles);
        store.scan(Category::Downloads);
        waitUntilDone(store, Category::LargeFiles);
        waitUntilDone(store, Category::Downloads);
        QCOMPARE(ids(store.items(Category::LargeFiles)), QSet<Location>{shared});
        QCOMPARE(ids(store.items(Category::Downloads)), QSet<Location>{shared});

        // The counts and sizes of both categories follow each change, whichever category made it.
        const qint64 size = store.items(Category::Downloads).first().size;
        const auto selected = [&store](Category category) {
            return std::pair{store.selectedCount(category), store.selectedSize(category)};
        };
        store.setSelected(store.items(Category::LargeFiles), true);
        QCOMPARE(store.selectedItems(Category::Downloads).size(), 1);
        QCOMPARE(selected(Category::Downloads), std::pair(1, size));
        store.selectNone(Category::Downloads);
        QVERIFY(store.selectedItems(Category::LargeFiles).isEmpty());
        QCOMPARE(selected(Category::LargeFiles), std::pair(0, qint64(0)));
        store.selectSuggested(Category::Downloads);
        QCOMPARE(store.selectedItems(Category::LargeFiles).size(), 1);
        QCOMPARE(selected(Category::LargeFiles), std::pair(1, size));
        store.selectNone(Category::LargeFiles);
        QCOMPARE(selected(Category::Downloads), std::pair(0, qint64(0)));
        store.selectAll(Category::LargeFiles);
        QCOMPARE(selected(Category::Downloads), std::pair(1, size));
        // The total adds up the categories, so a file listed in two of them counts twice.
        QCOMPARE(store.totalSelectedSize(), 2 * size);
    }

    void secondScanKeepsTheFirstResultOut()
    {
        TestDir dir;
        Location oldOne, newOne;
        makeDownloads(dir, &oldOne, &newOne);
        CleanerStore store;
        // The spy has to be connected before the first scan to count a result that came from it.
        QSignalSpy items(&store, &CleanerStore::itemsChanged);
        // No event is processed between the two calls, so whatever the first task finds is handed
        // back after the second scan has cancelled it.
        store.scan(Category::Downloads);
        store.scan(Category::Downloads);
        QCOMPARE(store.phase(Category::Downloads), CleanerStore::Phase::Scanning);
        waitUntilDone(store, Category::Downloads);
        // Done belongs to the second scan. The extra 200 ms of event processing give a late result
        // of the first one time to arrive and be counted.
        QTest::qWait(200);
        QCOMPARE(items.count(), 1);
        QCOMPARE(store.items(Category::Downloads).size(), 2);
    }

    void onlyTheDownloadsScanSetsTheTrashSize()
    {
        TestDir dir;
        const Location trashed = dir.makeSizedFile(QStringLiteral(".local/share/Trash/files/old.txt"), 30000);
        Location oldOne, newOne;
        makeDownloads(dir, &oldOne, &newOne);
        CleanerStore store;
        QSignalSpy trash(&store, &CleanerStore::trashSizeChanged);
        store.scan(Category::Caches);
        waitUntilDone(store, Category::Caches);
        // The file in the Trash was there during this scan, so the missing size comes from the
        // category and not from an empty Trash.
        QVERIFY(!store.trashSize());
        QCOMPARE(trash.count(), 0);

        store.scan(Category::Downloads);
        waitUntilDone(store, Category::Downloads);
        QCOMPARE(store.trashSize(), std::optional<qint64>(TestDir::allocated(trashed)));

        // A Trash that can't be listed is unknown again, never the old figure.
        QVERIFY(QDir(dir.home() + QStringLiteral("/.local/share/Trash")).removeRecursively());
        dir.makeFile(QStringLiteral(".local/share/Trash/files"), "not a folder");
        store.scan(Category::Downloads);
        waitUntilDone(store, Category::Downloads);
        QVERIFY(!store.trashSize());
        // Two changes in all: from unknown to the size, then back to unknown.
        QCOMPARE(trash.count(), 2);
    }

    // Results a scan sends after its store is gone are dropped. A second store is built where the
    // first was, so a result aimed at the old address would land in a live store and show.
    void destroyedStoreIsNeverWritten_data()
    {
        QTest::addColumn<bool>("scansEnded");
        QTest::newRow("scans still running") << false;
        QTest::newRow("results on their way") << true;
    }

    void destroyedStoreIsNeverWritten()
    {
        QFETCH(bool, scansEnded);
        TestDir dir;
        Location oldOne, newOne;
        makeDownloads(dir, &oldOne, &newOne);
        // Raw storage lets both stores be built at the same address. It needs the alignment of
        // CleanerStore, and since nothing destroys the objects in it automatically, the
        // destructors are called by hand.
        alignas(CleanerStore) std::array<std::byte, sizeof(CleanerStore)> memory;
        auto *store = new (memory.data()) CleanerStore;
        store->scanEverything();
        // Kept for later, because a failing QVERIFY returns at once and would leave the store
        // undestroyed. The result in untouched is held back for the same reason.
        const bool busy = store->isBusy();
        // With scansEnded, every scan has queued its results for the main thread, which hasn't taken
        // them yet.
        QThreadPool *pool = scansEnded ? store->findChild<QThreadPool *>() : nullptr;
        // waitForDone() waits for the tasks without processing events, so their results stay
        // queued.
        if (pool)
            pool->waitForDone();
        store->~CleanerStore();
        QVERIFY(busy);
        // Without the pool the second row would silently test the same case as the first.
        QVERIFY(pool || !scansEnded);

        store = new (memory.data()) CleanerStore;
        // Delivers what is queued right away. The second store hasn't started a scan, so an item
        // or a phase other than Idle must come from the first.
        QCoreApplication::sendPostedEvents();
        const QList<Category> categories = Categories::allCases();
        const bool untouched =
            std::all_of(categories.cbegin(), categories.cend(), [store](Category category) {
                return store->phase(category) == CleanerStore::Phase::Idle &&
                       store->items(category).isEmpty();
            });
        store->~CleanerStore();
        QVERIFY2(untouched,
                 "a scan of the destroyed store delivered its results to the store built in its place");
    }

    void settingsAreReadWhenTheScanStarts()
    {
        TestDir dir;
        Preferences::instance().setValue(PreferenceKeys::largeFileMinMB, 1);
        dir.makeSizedFile(QStringLiteral("Documents/film.mov"), 1100000);
        CleanerStore store;
        store.scan(Category::LargeFiles);
        // The file has 1100000 bytes: above the 1 MB in force at scan(), far below the 1000 MB set
        // here. A scan that read its settings late would find nothing.
        Preferences::instance().setValue(PreferenceKeys::largeFileMinMB, 1000);
        waitUntilDone(store, Category::LargeFiles);
        QCOMPARE(store.items(Category::LargeFiles).size(), 1);
    }

    // A file and a folder, each listed by two categories, kept from the store: they leave both lists,
    // their totals and the selection at once, and the next scans don't list them again.
    void keptItemsLeaveEveryCategory()
    {
        TestDir dir;
        Preferences::instance().setValue(PreferenceKeys::largeFileMinMB, 1);
        // Duplicates looks in Media alone, so the iso in Downloads is listed by two categories,
        // not three.
        Preferences::instance().setValue(PreferenceKeys::duplicateFolders,
                                         dir.home() + QStringLiteral("/Media"));
        const Location iso = dir.makeSizedFile(QStringLiteral("Downloads/big.iso"), 1'500'000, 1);
        TestDir::setTimes(iso, QDateTime::currentDateTimeUtc().addDays(-90));
        // Files of equal length with the same last argument have the same content, which makes
        // song and its copy, and other and its copy, pairs of duplicates.
        const Location song = dir.makeSizedFile(QStringLiteral("Media/Album/song.flac"), 1'500'000, 2);
        const Location songCopy =
            dir.makeSizedFile(QStringLiteral("Media/Album/song copy.flac"), 1'500'000, 2);
        const Location album = song.parent();
        const Location other = dir.makeSizedFile(QStringLiteral("Media/other.bin"), 1'500'000, 3);
        const Location otherCopy = dir.makeSizedFile(QStringLiteral("Media/other copy.bin"), 1'500'000, 3);
        CleanerStore store;
        const QList<Category> categories{Category::Downloads, Category::LargeFiles, Category::Duplicates};
        const auto scanAll = [&] {
            for (Category category : categories)
                store.scan(category);
            for (Category category : categories)
                waitUntilDone(store, category);
        };
        scanAll();
        QCOMPARE(ids(store.items(Category::Downloads)), QSet<Location>{iso});
        QCOMPARE(ids(store.items(Category::LargeFiles)),
                 (QSet<Location>{iso, song, songCopy, other, otherCopy}));
        QCOMPARE(ids(store.items(Category::Duplicates)), (QSet<Location>{song, songCopy, other, otherCopy}));
        store.selectAll(Category::LargeFiles);
        const qint64 largeBefore = store.foundSize(Category::LargeFiles);

        QSignalSpy itemsChanged(&store, &CleanerStore::itemsChanged);
        store.keep({iso});
        // One signal for each list that lost the file, Downloads and LargeFiles; Duplicates didn't
        // have it and stays silent.
        QCOMPARE(itemsChanged.count(), 2);
        QVERIFY(store.items(Category::Downloads).isEmpty());
        QCOMPARE(ids(store.items(Category::LargeFiles)), (QSet<Location>{song, songCopy, other, otherCopy}));
        QVERIFY(!store.selection().contains(iso));
        QCOMPARE(store.foundSize(Category::LargeFiles), largeBefore - TestDir::allocated(iso));
        // All five were selected, and the kept one is gone from the selection too.
        QCOMPARE(store.selectedCount(Category::LargeFiles), 4);

        // The album isn't an item itself. Keeping the folder removes the two songs in it from both
        // lists.
        store.keep({album});
        QCOMPARE(ids(store.items(Category::LargeFiles)), (QSet<Location>{other, otherCopy}));
        QCOMPARE(ids(store.items(Category::Duplicates)), (QSet<Location>{other, otherCopy}));
        QCOMPARE(store.selectedSize(Category::LargeFiles),
                 TestDir::allocated(other) + TestDir::allocated(otherCopy));

        scanAll();
        QVERIFY(store.items(Category::Downloads).isEmpty());
        QCOMPARE(ids(store.items(Category::LargeFiles)), (QSet<Location>{other, otherCopy}));
        QCOMPARE(ids(store.items(Category::Duplicates)), (QSet<Location>{other, otherCopy}));
    }

    // An excluded folder inside a folder a category searches: nothing in it is listed, and an item
    // that would hold it (a download folder) isn't either, since moving it would take the folder along.
    void excludedFolderInsideAScannedOne()
    {
        TestDir dir;
        Preferences::instance().setValue(PreferenceKeys::largeFileMinMB, 1);
        Preferences::instance().setValue(PreferenceKeys::projectFolders,
                                         dir.home() + QStringLiteral("/Media"));
        Preferences::instance().setValue(PreferenceKeys::duplicateFolders,
                                         dir.home() + QStringLiteral("/Media"));
        const Location skipped = dir.makeDir(QStringLiteral("Media/Skip"));
        dir.makeSizedFile(QStringLiteral("Media/Skip/huge.bin"), 1'500'000, 1);
        // The last argument differs from that of the other blob (4 and 5), so the two can't pass
        // for duplicates; huge.bin and its copy outside share 1.
        dir.makeSizedFile(QStringLiteral("Media/Skip/app/node_modules/pkg/blob"), 1'500'000, 4);
        dir.makeFile(QStringLiteral("Media/Skip/app/package.json"));
        dir.makeFile(QStringLiteral("Media/app/package.json"));
        const Location twin = dir.makeSizedFile(QStringLiteral("Media/huge copy.bin"), 1'500'000, 1);
        const Location blob =
            dir.makeSizedFile(QStringLiteral("Media/app/node_modules/pkg/blob"), 1'500'000, 5);
        const Location modules = blob.parent().parent();
        const Location holder = dir.makeDir(QStringLiteral("Downloads/Holder/Inner")).parent();
        // Set after Inner exists, since creating a folder inside Holder renews its time.
        TestDir::setTimes(holder, QDateTime::currentDateTimeUtc().addDays(-90));
        // Folder lists are stored as one string separated by line feeds.
        Preferences::instance().setValue(PreferenceKeys::excludedFolders,
                                         skipped.path() + u'\n' + holder.path() + QStringLiteral("/Inner"));
        CleanerStore store;
        store.scanEverything();
        for (Category category : Categories::allCases())
            waitUntilDone(store, category);
        QCOMPARE(ids(store.items(Category::LargeFiles)), (QSet<Location>{twin, blob}));
        // The developer tools' own folders may lie outside the fixture.
        QList<CleanItem> developer = store.items(Category::Developer);
        developer.removeIf([&dir](const CleanItem &item) { return !item.id.isInside(dir.homeLocation()); });
        QCOMPARE(ids(developer), QSet<Location>{modules});
        // The twin of huge copy.bin lies in the excluded folder, so the file stands alone and
        // isn't a duplicate.
        QVERIFY(store.items(Category::Duplicates).isEmpty());
        QVERIFY(store.items(Category::Downloads).isEmpty());
        // A final sweep over every category, not just the four compared above.
        for (Category category : Categories::allCases())
            for (const CleanItem &item : store.items(category))
                QVERIFY2(!item.id.isInside(skipped), qPrintable(item.id.path()));
    }
};

// The QCoreApplication made here provides the event handling through which scan results reach a
// store.
QTEST_GUILESS_MAIN(TestCleanerStore)
#include "tst_cleanerstore.moc"
