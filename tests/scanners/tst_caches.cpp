/*
 * Builds throwaway home folders, runs the cache scanner over them and checks which caches, logs
 * and crash reports come back, in what order, and with what name, size, date and default
 * selection. scanCaches() takes no argument, so a test creates its TestDir, fills it and sets any
 * environment variables before the call, and keeps the TestDir alive during it. Expected sizes
 * come from treeAllocated() or TestDir::allocated(), not from the scanner. Where the order inside
 * one folder is not fixed, results are compared as sets. The tests cover a Mac layout, a Linux
 * layout and both side by side.
 */
#include "ScannerTestSupport.h"

#include "fs/FileSystem.h"
#include "platform/Cancellation.h"
#include "platform/Identity.h"
#include "scanners/CachesScanner.h"
#include "support/TestDir.h"

#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace ScannerTest;

// Qt Test runs the private slots in the order they are declared. A slot with a partner ending in
// _data runs once for each row the partner adds, and QFETCH reads the columns by name and type, so
// a column's type must match on both sides. Each run builds its own TestDir, so no test depends on
// files left by another.
class TestCachesScanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameRules_data();
    void nameRules();
    void thresholds_data();
    void thresholds();
    void applicationNames();
    void passesInOrder();
    void crashReportWithoutDate();
    void noLogsFolder();
    void cancelledScanIsEmpty();
    void namesWithAnyBytes();
    void unreadableFolders();
    void linuxHome_data();
    void linuxHome();
    void linuxCachesPassedOver();
    void configCaches_data();
    void configCaches();
    void crashReportsOfThisUserOnly();
};

void TestCachesScanner::nameRules_data()
{
    // The rows come in near-identical pairs to pin down how names are matched. "com.apple.Safari"
    // is passed over but "com.apple" and "Com.apple.Safari" are listed, so the prefix includes the
    // final dot and is case-sensitive. In the same way "Homebrew" is passed over and "homebrew" is
    // listed.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("listed");
    QTest::newRow("own identifier") << QString::fromUtf8(Identity::bundleIdentifier) << false;
    QTest::newRow("com.apple. prefix") << QStringLiteral("com.apple.Safari") << false;
    QTest::newRow("com.apple without dot") << QStringLiteral("com.apple") << true;
    QTest::newRow("Com.apple. other case") << QStringLiteral("Com.apple.Safari") << true;
    QTest::newRow("developer tool") << QStringLiteral("Homebrew") << false;
    QTest::newRow("developer tool, other case") << QStringLiteral("homebrew") << true;
    QTest::newRow("Xcode cache") << QStringLiteral("com.apple.dt.Xcode") << false;
    QTest::newRow("node-gyp") << QStringLiteral("node-gyp") << false;
    QTest::newRow("system cache") << QStringLiteral("Metadata") << false;
    QTest::newRow("SiriTTS") << QStringLiteral("SiriTTS") << false;
    QTest::newRow("ordinary") << QStringLiteral("org.example.Editor") << true;
}

void TestCachesScanner::nameRules()
{
    QFETCH(QString, name);
    QFETCH(bool, listed);
    TestDir dir;
    const Location cache = dir.makeDir(QStringLiteral("Library/Caches/") + name);
    // 400'000 bytes is well above the 100'000 limit for caches that the threshold tests use, so a
    // row that is not listed was left out for its name and not for its size.
    dir.makeSizedFile(QStringLiteral("Library/Caches/") + name + QStringLiteral("/data"), 400'000);

    // The scan sees one candidate folder, and the pointer from find() is reduced to a bool so that
    // one comparison serves both the listed and the passed-over rows.
    const QList<CleanItem> items = scanCaches();
    QCOMPARE(find(items, cache) != nullptr, listed);
}

void TestCachesScanner::thresholds_data()
{
    // Caches and logs have different limits, 100'000 and 10'000 bytes, and the limit is inclusive:
    // an entry at or above it is listed. The .cache rows show that the Linux cache folder follows
    // the same limit as Library/Caches.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<qint64>("threshold");
    QTest::addColumn<bool>("atOrAbove");
    QTest::newRow("cache below") << QStringLiteral("Library/Caches") << qint64(100'000) << false;
    QTest::newRow("cache at or above") << QStringLiteral("Library/Caches") << qint64(100'000) << true;
    QTest::newRow("log below") << QStringLiteral("Library/Logs") << qint64(10'000) << false;
    QTest::newRow("log at or above") << QStringLiteral("Library/Logs") << qint64(10'000) << true;
    QTest::newRow("XDG cache below") << QStringLiteral(".cache") << qint64(100'000) << false;
    QTest::newRow("XDG cache at or above") << QStringLiteral(".cache") << qint64(100'000) << true;
}

// Allocation comes in whole blocks, so the entries straddle the threshold as closely as the file
// system allows; each is a folder of two files to show the whole tree is summed.
void TestCachesScanner::thresholds()
{
    QFETCH(QString, folder);
    QFETCH(qint64, threshold);
    QFETCH(bool, atOrAbove);
    TestDir dir;
    // File "a" takes one block and "sub/b" the rest, so b is sized against the threshold minus
    // that block. With 4096-byte blocks and a threshold of 100'000, b aims at 95'904. At or above
    // gives 24 blocks, 98'304 bytes, and a total of 102'400; below gives 23 blocks, 94'208 bytes,
    // and a total of 98'304. A scan that counted only the top level would see 4096 bytes and miss
    // the entry.
    const qint64 block = blockSize(dir);
    const Location entry = dir.makeDir(folder + QStringLiteral("/org.example.Tool"));
    dir.makeSizedFile(folder + QStringLiteral("/org.example.Tool/a"), block);
    makeFileNear(dir, folder + QStringLiteral("/org.example.Tool/sub/b"), threshold - block, atOrAbove);
    // The size is measured after both files exist and is checked before the scan. On a file system
    // that allocates differently, the test then fails with a message about the fixture instead of
    // blaming the scanner.
    const qint64 size = treeAllocated(entry);
    QVERIFY2(atOrAbove ? size >= threshold : size < threshold, "fixture does not straddle the threshold");

    const QList<CleanItem> items = scanCaches();
    const CleanItem *item = find(items, entry);
    QCOMPARE(item != nullptr, atOrAbove);
    // QCOMPARE has already returned from the test if the item's presence was wrong, so a null item
    // here is the expected result of a row below the threshold.
    if (item)
        QCOMPARE(item->size, size);
}

void TestCachesScanner::applicationNames()
{
    TestDir dir;
    // The bundle's file name and its CFBundleName differ on purpose. The item is expected to be
    // called "Notes", which proves the name is taken from the file name and not from the property
    // list.
    dir.makeBundle(QStringLiteral("/Applications/Notes.app"), QStringLiteral("com.example.Notes"),
                   {{QStringLiteral("CFBundleName"), QStringLiteral("Other Name")}});
    const Location known = dir.makeDir(QStringLiteral("Library/Caches/com.example.Notes"));
    dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.Notes/db"), 200'000);
    const Location unknown = dir.makeDir(QStringLiteral("Library/Caches/com.example.Gone"));
    dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.Gone/db"), 200'000);

    const QList<CleanItem> items = scanCaches();
    QCOMPARE(items.size(), 2);
    // find() returns a pointer into the list, so the list must outlive it unchanged. QVERIFY ends
    // the test on null, before the fields are read.
    const CleanItem *notes = find(items, known);
    QVERIFY(notes);
    QCOMPARE(notes->name, QStringLiteral("Notes"));
    // When the app is known, its name is the title and the identifier moves to the detail. For the
    // unknown app below, the identifier is already the title, so the detail shows the path with
    // the home shortened to "~".
    QCOMPARE(notes->detail, QStringLiteral("com.example.Notes"));
    QVERIFY(!notes->date);
    const CleanItem *gone = find(items, unknown);
    QVERIFY(gone);
    QCOMPARE(gone->name, QStringLiteral("com.example.Gone"));
    QCOMPARE(gone->detail, QStringLiteral("~/Library/Caches/com.example.Gone"));
}

void TestCachesScanner::passesInOrder()
{
    TestDir dir;
    // The extra 60 seconds put the report just past two full days. The scan runs a moment later,
    // so the elapsed time stays well inside the third day and the text remains "Saved 2 days ago".
    const QDateTime twoDaysAgo =
        QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 2 * 86400 - 60, Qt::UTC);
    const QDateTime logDate = QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);

    // Crash reports and logs created first, so no listing order can put them first by accident.
    const Location report = dir.makeFile(QStringLiteral("Library/Logs/DiagnosticReports/App.crash"), "crash");
    TestDir::setTimes(report, twoDaysAgo);
    // Empty reports have no size to pass a limit with, so this file shows that the crash report
    // pass has no minimum size, unlike the cache and log passes.
    const Location emptyReport = dir.makeFile(QStringLiteral("Library/Logs/DiagnosticReports/Empty.ips"));
    dir.makeSizedFile(QStringLiteral("Library/Logs/DiagnosticReports/big.ips"), 500'000);
    const Location logFolder = dir.makeDir(QStringLiteral("Library/Logs/Editor"));
    dir.makeSizedFile(QStringLiteral("Library/Logs/Editor/editor.log"), 50'000);
    // The time is set after editor.log is created, because adding an entry to a folder updates the
    // folder's own modification time and would overwrite the fixed date.
    TestDir::setTimes(logFolder, logDate);
    const Location cacheA = dir.makeDir(QStringLiteral("Library/Caches/org.example.A"));
    dir.makeSizedFile(QStringLiteral("Library/Caches/org.example.A/x"), 150'000);
    // A cache may be a plain file as well as a folder; this one sits directly in Library/Caches.
    const Location cacheB = dir.makeSizedFile(QStringLiteral("Library/Caches/org.example.B.db"), 900'000);

    const QList<CleanItem> items = scanCaches();
    QCOMPARE(groupOrder(items), (QStringList{"App caches", "Logs", "Crash reports"}));
    // Two caches, one log folder and three crash reports make six. DiagnosticReports lies inside
    // Library/Logs and holds over 500'000 bytes, so a log pass that did not skip it would add a
    // seventh item and count the reports twice.
    QCOMPARE(items.size(), 6);
    for (const CleanItem &item : items) {
        QVERIFY(item.selectedByDefault);
        QCOMPARE(item.group, item.groupID);
        QCOMPARE(item.size, treeAllocated(item.id));
    }
    QVERIFY(find(items, cacheA) && find(items, cacheB));
    QVERIFY2(!find(items, dir.path(QStringLiteral("Library/Logs/DiagnosticReports"))),
             "DiagnosticReports is not a log item");

    const CleanItem *log = find(items, logFolder);
    QVERIFY(log);
    QCOMPARE(log->name, QStringLiteral("Editor"));
    QCOMPARE(log->detail, QStringLiteral("~/Library/Logs/Editor"));
    QCOMPARE(log->date, std::optional<QDateTime>(logDate));

    const CleanItem *crash = find(items, report);
    QVERIFY(crash);
    QCOMPARE(crash->group, QStringLiteral("Crash reports"));
    QCOMPARE(crash->name, QStringLiteral("App.crash"));
    QCOMPARE(crash->detail, QStringLiteral("Saved 2 days ago"));
    QCOMPARE(crash->date, std::optional<QDateTime>(twoDaysAgo));
    const CleanItem *empty = find(items, emptyReport);
    QVERIFY2(empty, "an empty crash report is still listed");
    QCOMPARE(empty->size, 0);
}

void TestCachesScanner::crashReportWithoutDate()
{
    TestDir dir;
    // The link points to a path that does not exist, so following it yields neither a date nor a
    // size. The entry is still listed under the link's own location, with an empty detail in place
    // of the "Saved" text and a size of 0.
    const Location dangling = dir.makeLink(QStringLiteral("Library/Logs/DiagnosticReports/Gone.crash"),
                                           QByteArrayLiteral("/nonexistent"));

    const QList<CleanItem> items = scanCaches();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].id, dangling);
    QVERIFY(!items[0].date);
    QCOMPARE(items[0].detail, QString());
    QCOMPARE(items[0].size, 0);
}

void TestCachesScanner::noLogsFolder()
{
    TestDir dir;
    // Library/Logs is never created here. The log and crash report passes must treat a missing
    // folder as empty and leave the cache found earlier in the list.
    const Location cache = dir.makeSizedFile(QStringLiteral("Library/Caches/org.example.cache"), 300'000);
    QCOMPARE(ids(scanCaches()), QList<Location>{cache});
}

void TestCachesScanner::cancelledScanIsEmpty()
{
    TestDir dir;
    dir.makeSizedFile(QStringLiteral("Library/Caches/org.example.cache"), 300'000);
    dir.makeSizedFile(QStringLiteral("Library/Logs/big.log"), 300'000);
    dir.makeFile(QStringLiteral("Library/Logs/DiagnosticReports/App.crash"), "crash");
    // The uncancelled scan comes first to show that this fixture gives one item in each of the
    // three groups. Without it, the empty result below could come from a broken fixture.
    QCOMPARE(scanCaches().size(), 3);

    CancellationFlag flag;
    // The scope ties the flag to the running task, which is how scanCaches() can see it without a
    // parameter. The flag is declared first because locals are destroyed in reverse order, so it
    // outlives the scope that refers to it.
    CurrentTask::Scope scope(flag);
    flag.cancel();
    QVERIFY(scanCaches().isEmpty());
}

void TestCachesScanner::namesWithAnyBytes()
{
    TestDir dir;
    // The parent folders are made first because mkdir() below creates just the last level of its
    // path.
    dir.makeDir(QStringLiteral("Library/Caches"));
    dir.makeDir(QStringLiteral("Library/Logs/DiagnosticReports"));
    // The bytes 0xff and 0xfe never occur in valid UTF-8, so a QString cannot carry this name to
    // the disk and back. The paths are therefore joined as raw bytes. The quotes, backslash and
    // line break catch code that would escape or split names.
    const QByteArray odd = QByteArrayLiteral("bad\xff\xfe name \"quoted\" back\\slash\nline");
    const Location cache =
        Location::fromNative(dir.path(QStringLiteral("Library/Caches")).native() + '/' + odd);
    QVERIFY(::mkdir(cache.c_str(), 0755) == 0);
    dir.makeFileNative(cache.native() + "/data", QByteArray(300'000, 'x'));
    const Location report = dir.makeFileNative(
        dir.path(QStringLiteral("Library/Logs/DiagnosticReports")).native() + '/' + odd + ".crash", "x");

    const QList<CleanItem> items = scanCaches();
    // Locations must match byte for byte, while the displayed name may lose information: the
    // undecodable bytes appear there as the replacement character. Anything that acts on an item
    // must use its id and not its name.
    QCOMPARE(ids(items), (QList<Location>{cache, report}));
    QCOMPARE(items[0].size, treeAllocated(cache));
    QVERIFY(items[0].name.contains(QChar::ReplacementCharacter));
}

// Unreadable folders contribute nothing and the next pass still runs. Root reads everything, so
// the scan runs in a child process as an unprivileged user.
void TestCachesScanner::unreadableFolders()
{
    TestDir dir;
    dir.makeSizedFile(QStringLiteral("Library/Caches/org.example.hidden"), 300'000);
    const Location log = dir.makeSizedFile(QStringLiteral("Library/Logs/readable.log"), 50'000);
    const Location lockedLog = dir.makeDir(QStringLiteral("Library/Logs/Locked"));
    const Location readableInLocked =
        dir.makeSizedFile(QStringLiteral("Library/Logs/Locked/open/a.log"), 40'000);
    dir.makeSizedFile(QStringLiteral("Library/Logs/Locked/closed/b.log"), 400'000);
    const Location report = dir.makeFile(QStringLiteral("Library/Logs/DiagnosticReports/App.crash"), "x");
    // Permissions are removed after all files are in place, since an ordinary user could no longer
    // create anything inside these folders.
    QVERIFY(::chmod(dir.path(QStringLiteral("Library/Caches")).c_str(), 0) == 0);
    QVERIFY(::chmod(dir.path(QStringLiteral("Library/Logs/Locked/closed")).c_str(), 0) == 0);

    // The items cannot cross the process boundary as objects, so encode() turns them into lines of
    // text and decode() reads them back. The "done" line added after the scan sets `ran`, which
    // separates a scan that found nothing from a child that died early.
    const ChildResult result = scanUnprivileged(dir, [] { return encode(scanCaches()); });
    QVERIFY2(result.ran, "the unprivileged scan did not finish");
    // The three items are the readable log, the partly locked log folder and the crash report. The
    // cache is missing because its parent folder cannot be listed.
    QCOMPARE(result.items.size(), 3);
    QVERIFY(result.contains(log));
    QVERIFY(result.contains(report));
    // Just the 40'000-byte file is counted, not the 400'000 bytes in the closed folder.
    // treeAllocated() would be the wrong yardstick, because run as root in this process it would
    // count both. sizeOf() gives -1 for an item that is absent, so this line also checks that the
    // folder is listed.
    QCOMPARE(result.sizeOf(lockedLog), TestDir::allocated(readableInLocked));
}

void TestCachesScanner::linuxHome_data()
{
    addXdgLayouts();
}

// A Linux home beside a Mac one: every Linux source lands in its group after the Mac entries, named
// after the installed app where there is one.
void TestCachesScanner::linuxHome()
{
    QFETCH(QString, layout);
    TestDir dir;
    // The variables must be set before the scan reads them. The returned folders are where the
    // scan should look in this layout, so the rest of the fixture is built from `xdg` and stays
    // the same for all three rows.
    const XdgFolders xdg = applyXdgLayout(dir, layout);
    const QDateTime logDate = QDateTime(QDate(2024, 5, 2), QTime(9, 30), Qt::UTC);

    // Installed: a Flatpak app with its exported entry, and a desktop entry of the system.
    dir.makeDir(xdg.data + QStringLiteral("/flatpak/app/org.example.Player/current"));
    dir.makeFile(xdg.data + QStringLiteral("/flatpak/exports/share/applications/org.example.Player.desktop"),
                 "[Desktop Entry]\nName=Player\n");
    dir.makeFile(QStringLiteral("/usr/share/applications/org.gimp.GIMP.desktop"),
                 "[Desktop Entry]\nName=GIMP\nExec=gimp %U\n");

    const Location macCache = dir.makeSizedFile(QStringLiteral("Library/Caches/org.example.Mac"), 200'000);
    // The folder is in capitals while the Flatpak app is org.example.Player, so the expected name
    // "Player" needs a match that ignores case.
    const Location byID = dir.makeDir(xdg.cache + QStringLiteral("/ORG.EXAMPLE.PLAYER"));
    dir.makeSizedFile(xdg.cache + QStringLiteral("/ORG.EXAMPLE.PLAYER/db"), 200'000);
    // "gimp" is not the identifier of the desktop entry, org.gimp.GIMP, so a comparison with the
    // full identifier alone would not find the name "GIMP".
    const Location byName = dir.makeDir(xdg.cache + QStringLiteral("/gimp"));
    dir.makeSizedFile(xdg.cache + QStringLiteral("/gimp/previews"), 200'000);
    const Location unknown = dir.makeSizedFile(xdg.cache + QStringLiteral("/fontconfig"), 150'000);
    // Decoys are mixed in with the real entries: this folder is below the 100'000 limit, and
    // further down come a Flatpak app's data folder, a text file beside the Xorg logs, an Xorg log
    // of 100 bytes and a state folder that is not called log or logs. A decoy that got through
    // would break the count of 14.
    dir.makeSizedFile(xdg.cache + QStringLiteral("/tiny/x"), 40'000);
    // makeSizedFile() returns the file, and parent() turns that into the app's cache folder, which
    // is the item the scan is expected to list.
    const Location playerCache =
        dir.makeSizedFile(QStringLiteral(".var/app/org.example.Player/cache/fonts"), 300'000).parent();
    const Location goneCache =
        dir.makeSizedFile(QStringLiteral(".var/app/org.gone.Tool/cache/x"), 300'000).parent();
    dir.makeSizedFile(QStringLiteral(".var/app/org.gone.Tool/data/x"), 300'000);
    // The thumbnails folder lies among the ordinary caches but is expected once, after the Flatpak
    // caches and under its own title. Listing it in the general pass too would raise the count.
    const Location thumbnails = dir.makeDir(xdg.cache + QStringLiteral("/thumbnails"));
    dir.makeSizedFile(xdg.cache + QStringLiteral("/thumbnails/large/a.png"), 250'000);

    const Location sessionLog = dir.makeSizedFile(QStringLiteral(".xsession-errors"), 20'000);
    const Location sessionLogOld = dir.makeSizedFile(QStringLiteral(".xsession-errors.old"), 20'000);
    const Location xorgLog = dir.makeSizedFile(xdg.data + QStringLiteral("/xorg/Xorg.0.log"), 30'000);
    const Location xorgOld = dir.makeSizedFile(xdg.data + QStringLiteral("/xorg/Xorg.0.log.old"), 30'000);
    dir.makeSizedFile(xdg.data + QStringLiteral("/xorg/notes.txt"), 30'000);
    dir.makeSizedFile(xdg.data + QStringLiteral("/xorg/Xorg.1.log"), 100);
    const Location stateLogs = dir.makeDir(xdg.state + QStringLiteral("/nvim/log"));
    dir.makeSizedFile(xdg.state + QStringLiteral("/nvim/log/lsp.log"), 40'000);
    TestDir::setTimes(stateLogs, logDate);
    const Location stateLogs2 = dir.makeDir(xdg.state + QStringLiteral("/wireplumber/logs"));
    dir.makeSizedFile(xdg.state + QStringLiteral("/wireplumber/logs/a"), 40'000);
    dir.makeSizedFile(xdg.state + QStringLiteral("/nvim/shada/main.shada"), 400'000);
    const Location report = dir.makeFile(QStringLiteral("/var/crash/_usr_bin_player.1000.crash"), "crash");
    // With relative variables nothing is looked for where they would point below the home.
    if (layout == QLatin1String("relative")) {
        dir.makeSizedFile(QStringLiteral("xdg/cache/org.decoy.Cache"), 300'000);
        dir.makeSizedFile(QStringLiteral("xdg/state/decoy/log/a.log"), 300'000);
    }

    const QList<CleanItem> items = scanCaches();
    QCOMPARE(groupOrder(items), (QStringList{"App caches", "Logs", "Crash reports"}));
    const QList<Location> found = ids(items);
    // Entries of one folder arrive in whatever order the file system lists them, so each such run
    // is compared as a set. The position of the run is still fixed: items 1 to 3 must be the three
    // cache entries, whichever comes first.
    const auto inAnyOrder = [&found](qsizetype from, qsizetype count) {
        const QList<Location> part = found.mid(from, count);
        return QSet<Location>(part.cbegin(), part.cend());
    };
    // A wrong count ends the test here, which keeps the fixed indexes below within the list. The
    // 14 are one Mac cache, three Linux caches, two Flatpak caches, the thumbnails, two session
    // logs, two Xorg logs, two state log folders and one crash report.
    QCOMPARE(found.size(), 14);
    QCOMPARE(found[0], macCache);
    QCOMPARE(inAnyOrder(1, 3), (QSet<Location>{byID, byName, unknown}));
    QCOMPARE(inAnyOrder(4, 2), (QSet<Location>{playerCache, goneCache}));
    QCOMPARE(found[6], thumbnails);
    QCOMPARE(found[7], sessionLog);
    QCOMPARE(found[8], sessionLogOld);
    QCOMPARE(inAnyOrder(9, 2), (QSet<Location>{xorgLog, xorgOld}));
    QCOMPARE(inAnyOrder(11, 2), (QSet<Location>{stateLogs, stateLogs2}));
    QCOMPARE(found.last(), report);
    for (const CleanItem &item : items) {
        // The session still writes to its live log.
        QCOMPARE(item.selectedByDefault, item.id != sessionLog);
        QCOMPARE(item.size, treeAllocated(item.id));
    }

    // Returning an empty string for a missing item makes the comparison fail with a readable
    // message instead of following a null pointer.
    const auto nameOf = [&items](const Location &id) {
        return find(items, id) ? find(items, id)->name : QString();
    };
    QCOMPARE(nameOf(byID), QStringLiteral("Player"));
    QCOMPARE(nameOf(byName), QStringLiteral("GIMP"));
    QCOMPARE(nameOf(unknown), QStringLiteral("fontconfig"));
    QCOMPARE(nameOf(playerCache), QStringLiteral("Player"));
    QCOMPARE(nameOf(goneCache), QStringLiteral("org.gone.Tool"));
    QCOMPARE(nameOf(thumbnails), QStringLiteral("Thumbnails"));
    // The folder itself is called "log", which would say nothing in a list, so the item takes the
    // name of the folder above it.
    QCOMPARE(nameOf(stateLogs), QStringLiteral("nvim"));
    QCOMPARE(find(items, byName)->detail, FileSystem::displayPath(byName));
    QCOMPARE(find(items, goneCache)->detail, QStringLiteral("~/.var/app/org.gone.Tool/cache"));
    // In the "set" layout the cache folder is not at ~/.cache, so the literal path holds for the
    // other two layouts only.
    if (layout != QLatin1String("set"))
        QCOMPARE(find(items, unknown)->detail, QStringLiteral("~/.cache/fontconfig"));

    const CleanItem *log = find(items, stateLogs);
    QCOMPARE(log->group, QStringLiteral("Logs"));
    QCOMPARE(log->detail, FileSystem::displayPath(stateLogs));
    QCOMPARE(log->date, std::optional<QDateTime>(logDate));
    const CleanItem *crash = find(items, report);
    QCOMPARE(crash->group, QStringLiteral("Crash reports"));
    QVERIFY(crash->detail.startsWith(QStringLiteral("Saved ")));
}

// The cache folder's entries that other categories list, or that are this program's own, never
// appear, nor does anything reached through a link.
void TestCachesScanner::linuxCachesPassedOver()
{
    TestDir dir;
    // Each entry holds 300'000 bytes, three times the cache limit, so none of them can be missing
    // because of its size.
    for (const char *name : {"pip", "yarn", "pnpm", "go-build", "ms-playwright", "node-gyp", "pypoetry",
                             "JetBrains", "uv", "ccache", "quelm-revav", "com.quelmrevav.QuelmRevav"})
        dir.makeSizedFile(QStringLiteral(".cache/") + QLatin1String(name) + QStringLiteral("/data"), 300'000);
    const Location elsewhere = dir.makeSizedFile(QStringLiteral("Elsewhere/cache/data"), 300'000).parent();
    dir.makeDir(QStringLiteral(".var/app"));
    // The link leads to Elsewhere, which really contains a "cache" folder with data. A scan that
    // followed it would find a complete app cache, so an empty result shows that the link was not
    // followed.
    dir.makeLink(QStringLiteral(".var/app/org.example.Link"), elsewhere.parent().native());
    dir.makeSizedFile(QStringLiteral(".var/app/org.example.File"), 300'000);
    dir.makeDir(QStringLiteral(".local/state/app"));
    dir.makeLink(QStringLiteral(".local/state/app/log"), elsewhere.native());
    dir.makeSizedFile(QStringLiteral(".local/state/app/logs"), 300'000); // a file, not a folder
    // Configuration folders, profiles and caches reached through a link.
    dir.makeSizedFile(QStringLiteral("Elsewhere/app/Default/Cache/data"), 300'000);
    // The four links under .config each put the link at a different level: the app's folder, the
    // profile, the cache itself and the parent of a nested cache. Each level needs its own check,
    // because a path whose last part is a real folder can still pass through a link higher up.
    dir.makeLink(QStringLiteral(".config/linked"), dir.path(QStringLiteral("Elsewhere/app")).native());
    dir.makeLink(QStringLiteral(".config/chromium/Default"),
                 dir.path(QStringLiteral("Elsewhere/app/Default")).native());
    dir.makeLink(QStringLiteral(".config/Code/Cache"),
                 dir.path(QStringLiteral("Elsewhere/app/Default/Cache")).native());
    dir.makeLink(QStringLiteral(".config/Slack/Service Worker"),
                 dir.path(QStringLiteral("Elsewhere/app/Default")).native());
    dir.makeLink(QStringLiteral(".npm/_logs"), elsewhere.native());
    // This completes the Slack link above, which points to Default: "Service Worker/CacheStorage"
    // now resolves to a folder with data. A link may be made before its target has the contents,
    // since it stores just a path.
    dir.makeSizedFile(QStringLiteral("Elsewhere/app/Default/CacheStorage/data"), 300'000);

    const QList<CleanItem> items = scanCaches();
    // value(0) gives a default item when the list is empty, where items[0] would be out of range.
    // On failure the message names the first location that should not be there.
    QVERIFY2(items.isEmpty(), qPrintable(items.value(0).id.path()));
}

void TestCachesScanner::configCaches_data()
{
    QTest::addColumn<QString>("file"); // made with `bytes` bytes
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("item"); // the folder looked for among the items
    QTest::addColumn<QString>("name"); // empty when it must not be listed
    QTest::addColumn<QString>("group");
    // `item` is the folder to look for and `inside` the file created in it, joined with a slash to
    // form the path. An empty `name` marks a row that must not be listed. The defaults give a
    // 200'000-byte cache, so most rows state just what is special about them.
    const auto row = [&](const char *label, const char *item, const char *name,
                         const char *group = "App caches", const char *inside = "data",
                         qint64 bytes = 200'000) {
        QTest::newRow(label) << QLatin1String(item) + u'/' + QLatin1String(inside) << bytes
                             << QString::fromUtf8(item) << QString::fromUtf8(name)
                             << QString::fromUtf8(group);
    };
    // The title is built from the path: "Default" is dropped, while "Profile 1" in the next row is
    // kept so that several profiles can be told apart.
    row("profile cache", ".config/chromium/Default/Code Cache", "chromium · Code Cache");
    row("numbered profile", ".config/chromium/Profile 1/Cache", "chromium · Profile 1 · Cache");
    row("service worker", ".config/chromium/Default/Service Worker/CacheStorage",
        "chromium · Service Worker/CacheStorage");
    row("top of the app", ".config/chromium/GrShaderCache", "chromium · GrShaderCache");
    row("Electron code cache", ".config/Code/CachedData", "Code · CachedData");
    row("Electron logs", ".config/Code/logs", "Code · logs");
    row("Electron VSIX cache", ".config/Code/CachedExtensionVSIXs", "Code · CachedExtensionVSIXs");
    row("vendor folder", ".config/BraveSoftware/Brave-Browser/Default/GPUCache",
        "BraveSoftware · Brave-Browser · GPUCache");
    row("vendor folder, profile", ".config/BraveSoftware/Brave-Browser/Profile 2/DawnCache",
        "BraveSoftware · Brave-Browser · Profile 2 · DawnCache");
    // The title starts with the Flatpak identifier and leaves out the inner folder name
    // "chromium".
    row("Flatpak", ".var/app/org.chromium.Chromium/config/chromium/Default/GPUCache",
        "org.chromium.Chromium · GPUCache");
    // From here on come folders holding user data, or caches in places that do not count as a
    // profile. "Profile x" fails because no number follows, and Default/Storage/Cache because it
    // lies one level too deep.
    row("local storage", ".config/chromium/Default/Local Storage", "");
    row("IndexedDB", ".config/chromium/Default/IndexedDB", "");
    row("extensions", ".config/chromium/Default/Extensions", "");
    row("profile itself", ".config/chromium/Default", "");
    row("service worker database", ".config/chromium/Default/Service Worker/Database", "");
    row("not a profile", ".config/chromium/Profile x/Cache", "");
    row("deeper than a profile", ".config/chromium/Default/Storage/Cache", "");
    row("vendor folder without a profile", ".config/Vendor/Tool/Cache", "");
    // The folder has a cache's name and enough bytes, but it contains a file called Cookies, and
    // that alone must keep it off the list.
    row("cache holding cookies", ".config/odd/Cache", "", "App caches", "Cookies");
    row("small cache", ".config/chromium/Default/GPUCache", "", "App caches", "data", 50'000);
    row("Firefox crash reports", ".mozilla/firefox/Crash Reports", "Firefox", "Crash reports",
        "pending/a.dmp");
    row("Thunderbird crash reports", ".thunderbird/Crash Reports", "Thunderbird", "Crash reports",
        "submitted/b.txt");
    row("Flatpak Firefox crash reports", ".var/app/org.mozilla.firefox/.mozilla/firefox/Crash Reports",
        "Firefox", "Crash reports", "pending/a.dmp");
    // This is the same folder as in the Firefox row, but with nothing under pending or submitted,
    // so there is no report to list.
    row("crash reports bookkeeping only", ".mozilla/firefox/Crash Reports", "", "Crash reports",
        "InstallTime1", 2'000);
    row("npm logs", ".npm/_logs", "npm", "Logs", "2024-01-01T00_00_00_000Z-debug-0.log");
}

// Browsers and Electron apps keep caches inside their configuration folder: those folders are
// listed by name, one item each, and nothing a profile keeps for the user.
void TestCachesScanner::configCaches()
{
    QFETCH(QString, file);
    QFETCH(qint64, bytes);
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(QString, group);
    TestDir dir;
    dir.makeSizedFile(file, bytes);
    const Location folder = dir.path(item);

    const QList<CleanItem> items = scanCaches();
    const CleanItem *found = find(items, folder);
    // A missing item counts as an empty name, so one comparison covers both kinds of row. After
    // it, a null `found` can only mean that the row expected nothing.
    QCOMPARE(found ? found->name : QString(), name);
    if (!found) {
        // Nor is anything holding the folder or inside it.
        for (const CleanItem &other : items)
            QVERIFY2(!folder.isInside(other.id) && !other.id.isInside(folder), qPrintable(other.id.path()));
        return;
    }
    // One item in total means that neither a parent nor a subfolder is listed beside it, which
    // would count the same bytes twice.
    QCOMPARE(items.size(), 1);
    QCOMPARE(found->group, group);
    QCOMPARE(found->size, treeAllocated(folder));
    QVERIFY(found->selectedByDefault);
    // Logs and crash reports carry a date, while caches carry none and show their path as the
    // detail.
    if (group == QLatin1String("App caches")) {
        QCOMPARE(found->detail, FileSystem::displayPath(folder));
        QVERIFY(!found->date);
    } else {
        QVERIFY(found->date);
    }
}

// /var/crash is shared by every user: a report of someone else's is not listed.
void TestCachesScanner::crashReportsOfThisUserOnly()
{
    TestDir dir;
    // The user's own report is empty, so its presence in the result again shows that size plays no
    // part for crash reports. The subfolder made below must not be listed, although it has the
    // same owner.
    const Location mine = dir.makeFile(QStringLiteral("/var/crash/_usr_bin_mine.crash"));
    const Location theirs = dir.makeFile(QStringLiteral("/var/crash/_usr_bin_theirs.crash"), "x");
    dir.makeDir(QStringLiteral("/var/crash/folder"));
    // A group of -1 leaves the group unchanged. Giving a file away needs root, so for an ordinary
    // user the test is skipped before the scan instead of failing. Run as root, user 0, the other
    // file goes to user 1.
    if (::lchown(theirs.c_str(), ::getuid() + 1, gid_t(-1)) != 0)
        QSKIP("only root can give a fixture file to another user");

    QCOMPARE(ids(scanCaches()), QList<Location>{mine});
}

// This main() creates a QCoreApplication and needs no display. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestCachesScanner)

#include "tst_caches.moc"
