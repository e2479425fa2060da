/*
 * Checks the large-file scan on a throwaway home folder. The scan takes just a minimum size and
 * finds the folder by itself, so a test creates its TestDir and files first, scans, and then
 * compares the returned items with the locations it got when creating the files. Expected sizes
 * are the allocated ones read back from disk, because they depend on the file system. A minimum of
 * 1 switches the size filter off where a test is about something else.
 */
#include "ScannerTestSupport.h"

#include "platform/Cancellation.h"
#include "scanners/LargeFilesScanner.h"
#include "support/TestDir.h"

#include <QTest>

#include <sys/stat.h>

using namespace ScannerTest;

class TestLargeFilesScanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added.
    void threshold_data();
    void threshold();
    void onlyVisibleContentsOfTopLevelFolders();
    void itemFields();
    void groupsLargestTotalFirst();
    void cancelledScanIsEmpty();
    void namesWithAnyBytes();
    void unreadableSubfolder();
};

void TestLargeFilesScanner::threshold_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<bool>("listed");
    // The offset moves the minimum, not the file: with 1 the minimum is size + 1, which leaves the
    // file one byte below it. Equality counts as large enough.
    QTest::newRow("equal") << qint64(0) << true;
    QTest::newRow("one byte below") << qint64(1) << false;
    QTest::newRow("above") << qint64(-1) << true;
}

void TestLargeFilesScanner::threshold()
{
    QFETCH(qint64, offset);
    QFETCH(bool, listed);
    TestDir dir;
    const Location file = dir.makeSizedFile(QStringLiteral("Movies/film.mov"), 300'000);
    // The scan compares allocated space, so the limit is built from that and not from the 300'000
    // bytes written.
    const qint64 size = TestDir::allocated(file);

    const QList<CleanItem> items = scanLargeFiles(size + offset);
    QCOMPARE(ids(items), listed ? QList<Location>{file} : QList<Location>{});
}

void TestLargeFilesScanner::onlyVisibleContentsOfTopLevelFolders()
{
    TestDir dir;
    // Every path breaks one rule: a loose file in the home folder, hidden or excluded top-level
    // folders, hidden names further down, and the insides of bundles. At 100'000 bytes all are
    // above the minimum of 50'000 used below, so size cannot be what keeps them out.
    const QStringList notListed = {
        QStringLiteral("direct.bin"),
        QStringLiteral(".hidden/big.bin"),
        QStringLiteral("Library/big.bin"),
        QStringLiteral("Applications/big.bin"),
        QStringLiteral("Documents/.secret/big.bin"),
        QStringLiteral("Documents/deep/.big.bin"),
        QStringLiteral("Documents/Tool.app/Contents/MacOS/Tool"),
        QStringLiteral("Documents/Shots.photoslibrary/originals/1.heic"),
    };
    for (const QString &path : notListed)
        dir.makeSizedFile(path, 100'000);
    // Excluded folder names are matched with case, so this folder is an ordinary one. The test
    // needs a case-sensitive file system, or this would be the same file as Library/big.bin.
    const Location lowerCaseLibrary = dir.makeSizedFile(QStringLiteral("library/big.bin"), 100'000);
    const Location deep = dir.makeSizedFile(QStringLiteral("Documents/a/b/c/d/e/f/g/deep.bin"), 100'000);
    // Links are neither listed nor followed, also at the top of the home folder.
    dir.makeSizedFile(QStringLiteral("/elsewhere/outside.bin"), 100'000);
    dir.makeLink(QStringLiteral("Outside"), dir.path(QStringLiteral("/elsewhere")).native());
    // The target is listed under its own path already, so following this link would show up as an
    // extra entry.
    dir.makeLink(QStringLiteral("Documents/link.bin"), deep.native());

    QList<Location> found = ids(scanLargeFiles(50'000));
    std::sort(found.begin(), found.end());
    QList<Location> expected = {lowerCaseLibrary, deep};
    std::sort(expected.begin(), expected.end());
    QCOMPARE(found, expected);
}

void TestLargeFilesScanner::itemFields()
{
    TestDir dir;
    const Location file = dir.makeSizedFile(QStringLiteral("Movies/Clips/take 1.mov"), 200'000);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // 22 days are three full weeks and one day, hence "3 weeks ago" below. Going through whole
    // seconds drops the milliseconds, so the date read back from the file can be compared exactly.
    // The other time, two years back, would give a different text and date if the scan used it.
    const QDateTime opened = QDateTime::fromSecsSinceEpoch(now.toSecsSinceEpoch() - 22 * 86400, Qt::UTC);
    TestDir::setTimes(file, now.addYears(-2), opened);

    const QList<CleanItem> items = scanLargeFiles(1);
    QCOMPARE(items.size(), 1);
    const CleanItem &item = items[0];
    QCOMPARE(item.id, file);
    QCOMPARE(item.name, QStringLiteral("take 1.mov"));
    QCOMPARE(item.detail, QStringLiteral("~/Movies/Clips · opened 3 weeks ago"));
    // The group is the top-level folder, not the direct parent Clips.
    QCOMPARE(item.group, QStringLiteral("Movies"));
    QCOMPARE(item.groupID, QStringLiteral("Movies"));
    QCOMPARE(item.size, TestDir::allocated(file));
    QCOMPARE(item.date, std::optional<QDateTime>(opened));
    QVERIFY(!item.selectedByDefault);
}

void TestLargeFilesScanner::groupsLargestTotalFirst()
{
    TestDir dir;
    // Sizes are whole multiples of the block size, so rounding up to blocks cannot disturb the
    // ratio of 5 to 6 to 1 between the groups.
    const qint64 block = blockSize(dir);
    // One file of 5 units against three of 2: the group of three comes first (6 against 5), and
    // the group with the single largest file does not lead.
    const Location single = dir.makeSizedFile(QStringLiteral("Aaa/one.bin"), 5 * 8 * block);
    for (int i = 0; i < 3; ++i)
        dir.makeSizedFile(QStringLiteral("Bbb/part%1.bin").arg(i), 2 * 8 * block);
    dir.makeSizedFile(QStringLiteral("Ccc/small.bin"), 8 * block);

    const QList<CleanItem> items = scanLargeFiles(1);
    QCOMPARE(groupOrder(items), (QStringList{"Bbb", "Aaa", "Ccc"}));
    QCOMPARE(items.size(), 5);
    // Items of a group stay together: 0 to 2 are the three of Bbb, so the Aaa file is at 3 and Ccc
    // at 4.
    QCOMPARE(items[3].id, single);
}

void TestLargeFilesScanner::cancelledScanIsEmpty()
{
    TestDir dir;
    dir.makeSizedFile(QStringLiteral("Movies/film.mov"), 100'000);
    // Shows that the file is found without cancellation, so the empty result below can come from
    // the flag alone.
    QCOMPARE(scanLargeFiles(1).size(), 1);

    CancellationFlag flag;
    // The scan has no flag parameter and learns of the cancellation through the current task. The
    // flag is declared before the scope and so outlives it.
    CurrentTask::Scope scope(flag);
    flag.cancel();
    QVERIFY(scanLargeFiles(1).isEmpty());
}

void TestLargeFilesScanner::namesWithAnyBytes()
{
    TestDir dir;
    const Location folder = dir.makeDir(QStringLiteral("Documents"));
    // The byte 0xFF never occurs in valid UTF-8, so the name is passed as native bytes. Finding an
    // equal location proves that no step of the scan changed them.
    const Location odd = dir.makeFileNative(folder.native() + "/bad\xff name \"q\" back\\slash\nline.bin",
                                            QByteArray(100'000, 'x'));

    const QList<CleanItem> items = scanLargeFiles(1);
    QCOMPARE(ids(items), QList<Location>{odd});
    QCOMPARE(items[0].size, TestDir::allocated(odd));
}

void TestLargeFilesScanner::unreadableSubfolder()
{
    TestDir dir;
    dir.makeSizedFile(QStringLiteral("Documents/locked/secret.bin"), 100'000);
    const Location before = dir.makeSizedFile(QStringLiteral("Documents/a.bin"), 100'000);
    const Location after = dir.makeSizedFile(QStringLiteral("Documents/zz/b.bin"), 100'000);
    const Location other = dir.makeSizedFile(QStringLiteral("Music/c.bin"), 100'000);
    dir.makeSizedFile(QStringLiteral("Private/d.bin"), 100'000);
    // Permissions are taken away last, because nothing could be created in these folders
    // afterwards without root rights.
    QVERIFY(::chmod(dir.path(QStringLiteral("Documents/locked")).c_str(), 0) == 0);
    QVERIFY(::chmod(dir.path(QStringLiteral("Private")).c_str(), 0) == 0);

    // Root can read folders of mode 0, so the scan runs in an unprivileged child process and its
    // items come back encoded.
    const ChildResult result = scanUnprivileged(dir, [] { return encode(scanLargeFiles(1)); });
    QVERIFY2(result.ran, "the unprivileged scan did not finish");
    // Three items mean that neither blocked file was reported, while the neighbours of the locked
    // folder and the other top-level folder were still scanned.
    QCOMPARE(result.items.size(), 3);
    QVERIFY(result.contains(before));
    QVERIFY(result.contains(after));
    QVERIFY(result.contains(other));
}

// The tests need no display, so a main function without a GUI application is enough.
QTEST_GUILESS_MAIN(TestLargeFilesScanner)

#include "tst_largefiles.moc"
