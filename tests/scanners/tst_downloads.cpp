/*
 * Runs scanDownloads against files laid out in a temporary home and checks which entries it lists,
 * how it groups, orders, dates and preselects them, and what Trash size it reports. The scan is
 * handed only an age in seconds, no folder, so every test creates its TestDir and fixtures before
 * calling it. The result has two independent halves, the items and an optional Trash size, and
 * several tests make one half fail or come out empty to show that the other still arrives. The
 * last test covers how the Downloads folder itself is found.
 */
#include "ScannerTestSupport.h"

#include "fs/Status.h"
#include "platform/Cancellation.h"
#include "scanners/DownloadsScanner.h"
#include "support/TestDir.h"

#include <QTest>

#include <sys/stat.h>

using namespace ScannerTest;

namespace {

// In seconds, the unit of the age limit scanDownloads takes: 30 * kDay is 2,592,000.
constexpr double kDay = 86400;

// Works in whole seconds, so the result has no fraction that could be lost when it is written to a
// file's times and compared with the date read back.
QDateTime daysAgo(int days)
{
    return QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - qint64(days) * 86400, Qt::UTC);
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared. A slot ending in _data fills a
// table first, and the slot of the same name without the suffix then runs once per row.
class TestDownloadsScanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groups_data();
    void groups();
    void selectionByAge_data();
    void selectionByAge();
    void entryWithoutDate();
    void installersFirstThenLargest();
    void trashSize();
    void cancelledScanStillMeasuresTrash();
    void namesWithAnyBytes();
    void unreadableDownloadsAndTrash();
    void downloadsFolderFromUserDirs_data();
    void downloadsFolderFromUserDirs();
};

void TestDownloadsScanner::groups_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isFolder");
    // An empty group means the entry must not be listed at all.
    QTest::addColumn<QString>("group");
    const QString installers = QStringLiteral("Installers & disk images");
    const QString archives = QStringLiteral("Archives");
    QTest::newRow("dmg") << "Tool.dmg" << false << installers;
    QTest::newRow("upper-case DMG") << "Tool.DMG" << false << installers;
    QTest::newRow("pkg") << "Setup.pkg" << false << installers;
    QTest::newRow("xip") << "Xcode.xip" << false << installers;
    QTest::newRow("app folder") << "Viewer.app" << true << installers;
    QTest::newRow("zip") << "photos.Zip" << false << archives;
    QTest::newRow("tar.gz") << "source.tar.gz" << false << archives;
    QTest::newRow("7z") << "backup.7z" << false << archives;
    // The file name doubles as the row name, so a failure names the file. Several names hold extra
    // dots, as in "tool-1.2.x86_64.rpm", which must not hide the real extension.
    for (const char *name : {"tool_1.2_amd64.deb", "tool-1.2.x86_64.rpm", "Krita-5.2.1-x86_64.AppImage",
                             "org.example.App.flatpak", "org.example.App.flatpakref", "tool_12.snap",
                             "NVIDIA-Linux-x86_64.run", "raspios.img"})
        QTest::newRow(name) << name << false << installers;
    for (const char *name : {"linux-6.8.tar.zst", "data.tar.lz", "data.lzma", "old.tbz2", "old.txz"})
        QTest::newRow(name) << name << false << archives;
    QTest::newRow("last extension only") << "archive.zip.txt" << false << QString();
    QTest::newRow("text file") << "notes.txt" << false << QString();
    QTest::newRow("plain folder") << "Project" << true << QString();
}

void TestDownloadsScanner::groups()
{
    QFETCH(QString, name);
    QFETCH(bool, isFolder);
    QFETCH(QString, group);
    TestDir dir;
    const QString path = QStringLiteral("Downloads/") + name;
    Location entry;
    if (isFolder) {
        entry = dir.makeDir(path);
        // Two nested files make the expected size that of the whole tree, not of the folder entry
        // alone. "Project" gets the same contents as "Viewer.app" but must not be listed, so the
        // name decides and not what is inside.
        dir.makeSizedFile(path + QStringLiteral("/Contents/MacOS/binary"), 70'000);
        dir.makeSizedFile(path + QStringLiteral("/Contents/Resources/data"), 30'000);
    } else {
        entry = dir.makeSizedFile(path, 20'000);
    }

    // The fixture is only moments old, far below the 30-day limit, and must still be listed: age
    // affects preselection, not listing.
    const QList<CleanItem> items = scanDownloads(30 * kDay).items;
    if (group.isEmpty()) {
        QVERIFY(items.isEmpty());
        return;
    }
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].id, entry);
    QCOMPARE(items[0].name, name);
    QCOMPARE(items[0].group, group);
    QCOMPARE(items[0].groupID, group);
    QCOMPARE(items[0].size, treeAllocated(entry));
}

void TestDownloadsScanner::selectionByAge_data()
{
    QTest::addColumn<int>("ageDays");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("detail");
    // The two rows sit one day either side of the 30-day limit. They also pin the wording: 31 days
    // reads as a month, while 29 days is 4 whole weeks (28 days) and a day over.
    QTest::newRow("31 days") << 31 << true << QStringLiteral("Added 1 month ago");
    QTest::newRow("29 days") << 29 << false << QStringLiteral("Added 4 weeks ago");
}

void TestDownloadsScanner::selectionByAge()
{
    QFETCH(int, ageDays);
    QFETCH(bool, selected);
    QFETCH(QString, detail);
    TestDir dir;
    const Location file = dir.makeSizedFile(QStringLiteral("Downloads/Installer.dmg"), 10'000);
    // Kept in a variable because a second call to daysAgo could fall in the next second and no
    // longer equal the date set on the file.
    const QDateTime date = daysAgo(ageDays);
    TestDir::setTimes(file, date);

    const QList<CleanItem> items = scanDownloads(30 * kDay).items;
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].selectedByDefault, selected);
    QCOMPARE(items[0].date, std::optional<QDateTime>(date));
    QCOMPARE(items[0].detail, detail);
}

// A link whose target is gone has no readable date: it counts as infinitely old.
void TestDownloadsScanner::entryWithoutDate()
{
    TestDir dir;
    const Location dangling =
        dir.makeLink(QStringLiteral("Downloads/Old.dmg"), QByteArrayLiteral("/nonexistent"));

    // 1e12 seconds is over 31,000 years, a limit no real file date reaches, so the entry can be
    // preselected only if a missing date counts as older than any limit.
    const QList<CleanItem> items = scanDownloads(1e12).items;
    QCOMPARE(ids(items), QList<Location>{dangling});
    QVERIFY(!items[0].date);
    QCOMPARE(items[0].detail, QString());
    QVERIFY(items[0].selectedByDefault);
}

void TestDownloadsScanner::installersFirstThenLargest()
{
    TestDir dir;
    // Sizes are multiples of the file system's block because files of a few different bytes could
    // occupy the same space and leave the order undecided.
    const qint64 block = blockSize(dir);
    const Location smallZip = dir.makeSizedFile(QStringLiteral("Downloads/small.zip"), block);
    const Location bigZip = dir.makeSizedFile(QStringLiteral("Downloads/big.zip"), 9 * block);
    const Location smallDmg = dir.makeSizedFile(QStringLiteral("Downloads/small.dmg"), 2 * block);
    const Location bigPkg = dir.makeSizedFile(QStringLiteral("Downloads/big.pkg"), 5 * block);

    const QList<CleanItem> items = scanDownloads(30 * kDay).items;
    // The 9-block zip is the largest file yet comes after the 2-block dmg, so the group is
    // compared before the size. Within each group the larger file leads: 5 before 2, then 9 before
    // 1.
    QCOMPARE(ids(items), (QList<Location>{bigPkg, smallDmg, bigZip, smallZip}));
}

void TestDownloadsScanner::trashSize()
{
    TestDir dir;
    // trashFiles() is an absolute path below home, while makeDir takes one relative to home;
    // cutting the home's length plus one also drops the slash between them.
    const Location trash = dir.makeDir(dir.trashFiles().mid(dir.home().size() + 1));
    QCOMPARE(Status::trashDirectory(), trash);
    // An empty Trash that can be read has size 0, which differs from no value at all.
    QCOMPARE(scanDownloads(0).trashSize, std::optional<qint64>(0));

    dir.makeSizedFile(dir.trashFiles().mid(dir.home().size() + 1) + QStringLiteral("/old/thing.bin"), 50'000);
    QCOMPARE(scanDownloads(0).trashSize, std::optional<qint64>(treeAllocated(trash)));
}

void TestDownloadsScanner::cancelledScanStillMeasuresTrash()
{
    TestDir dir;
    dir.makeSizedFile(QStringLiteral("Downloads/a.dmg"), 10'000);
    dir.makeDir(dir.trashFiles().mid(dir.home().size() + 1));

    CancellationFlag flag;
    // Declared after the flag, so it is destroyed first and the scope never outlives the flag it
    // refers to.
    CurrentTask::Scope scope(flag);
    flag.cancel();
    const DownloadsScan scan = scanDownloads(0);
    QVERIFY(scan.items.isEmpty());
    QVERIFY(scan.trashSize.has_value());
}

void TestDownloadsScanner::namesWithAnyBytes()
{
    TestDir dir;
    const Location downloads = dir.makeDir(QStringLiteral("Downloads"));
    // The name is built from raw bytes because \xff is not valid UTF-8 and would not survive a
    // QString. The quotes, backslash and newline must come through unchanged in the item's id too.
    const Location odd = dir.makeFileNative(downloads.native() + "/bad\xff \"q\" back\\slash\nline.DMG",
                                            QByteArray(10'000, 'x'));

    const QList<CleanItem> items = scanDownloads(0).items;
    QCOMPARE(ids(items), QList<Location>{odd});
    QCOMPARE(items[0].group, QStringLiteral("Installers & disk images"));
}

void TestDownloadsScanner::unreadableDownloadsAndTrash()
{
    TestDir dir;
    dir.makeSizedFile(QStringLiteral("Downloads/Installer.dmg"), 10'000);
    dir.makeSizedFile(dir.trashFiles().mid(dir.home().size() + 1) + QStringLiteral("/thing.bin"), 50'000);
    QVERIFY(::chmod(dir.path(QStringLiteral("Downloads")).c_str(), 0) == 0);

    // The scan runs in a child without root rights, since root ignores permission bits and would
    // read the folder anyway. The child's items and Trash size come back encoded, the size as
    // result.extra.
    ChildResult result = scanUnprivileged(dir, [] {
        const DownloadsScan scan = scanDownloads(0);
        return encode(scan.items, scan.trashSize);
    });
    // Checked first, because a child that never finished could also leave the item list empty.
    QVERIFY2(result.ran, "the unprivileged scan did not finish");
    QVERIFY(result.items.isEmpty());
    QVERIFY2(result.extra && *result.extra > 0, "a readable Trash is measured after an unreadable Downloads");

    // Swaps the roles: the Trash becomes unreadable and Downloads readable, so the installer must
    // now be found while the Trash size is missing.
    QVERIFY(::chmod(QFile::encodeName(dir.trashFiles()).constData(), 0) == 0);
    QVERIFY(::chmod(dir.path(QStringLiteral("Downloads")).c_str(), 0755) == 0);
    result = scanUnprivileged(dir, [] {
        const DownloadsScan scan = scanDownloads(0);
        return encode(scan.items, scan.trashSize);
    });
    QVERIFY2(result.ran, "the unprivileged scan did not finish");
    QCOMPARE(result.items.size(), 1);
    QVERIFY2(!result.extra, "an unreadable Trash has no size, not zero");
}

void TestDownloadsScanner::downloadsFolderFromUserDirs_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QByteArray>("userDirs"); // empty: no user-dirs.dirs
    QTest::addColumn<QString>("folder");      // as a TestDir path
    const QByteArray localised = "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
                                 "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n";
    // The same file must be honoured in all three layouts, including the one with relative XDG
    // paths.
    for (const char *layout : {"set", "unset", "relative"})
        QTest::addRow("localised, XDG %s", layout) << layout << localised << "Téléchargements";
    QTest::newRow("no user-dirs.dirs") << "unset" << QByteArray() << "Downloads";
    // ABSOLUTE is a placeholder the test replaces with the fixture's system root, which is not
    // known until the TestDir exists.
    QTest::newRow("absolute") << "set" << QByteArray("XDG_DOWNLOAD_DIR=\"ABSOLUTE/Incoming\"\n")
                              << "/Incoming";
    // After C++ unescaping the file holds $HOME/My \"Files\", and the backslashes must be removed
    // to reach the folder My "Files".
    QTest::newRow("escaped quote") << "unset" << QByteArray("XDG_DOWNLOAD_DIR=\"$HOME/My \\\"Files\\\"\"\n")
                                   << "My \"Files\"";
    QTest::newRow("last line wins") << "unset"
                                    << QByteArray(
                                           "XDG_DOWNLOAD_DIR=\"$HOME/A\"\nXDG_DOWNLOAD_DIR=\"$HOME/B\"\n")
                                    << "B";
    // From here on each value is unusable: not absolute, home itself, without quotes, based on
    // another variable, or not text. The scan must then fall back to Downloads.
    QTest::newRow("relative path") << "unset" << QByteArray("XDG_DOWNLOAD_DIR=\"Incoming\"\n") << "Downloads";
    QTest::newRow("home itself") << "unset" << QByteArray("XDG_DOWNLOAD_DIR=\"$HOME\"\n") << "Downloads";
    QTest::newRow("unquoted") << "unset" << QByteArray("XDG_DOWNLOAD_DIR=$HOME/Incoming\n") << "Downloads";
    QTest::newRow("other variable") << "unset" << QByteArray("XDG_DOWNLOAD_DIR=\"$XDG_DATA_HOME/x\"\n")
                                    << "Downloads";
    // The explicit length of 9 is needed because the data contains a zero byte, at which a plain C
    // string would end after two bytes.
    QTest::newRow("garbage") << "unset" << QByteArray("\xff\xfe\0=\"\n\"\"\n", 9) << "Downloads";
}

// The Downloads folder is the one user-dirs.dirs names, wherever XDG_CONFIG_HOME puts that file.
void TestDownloadsScanner::downloadsFolderFromUserDirs()
{
    QFETCH(QString, layout);
    QFETCH(QByteArray, userDirs);
    QFETCH(QString, folder);
    TestDir dir;
    const XdgFolders xdg = applyXdgLayout(dir, layout);
    userDirs.replace("ABSOLUTE", dir.systemRoot().toUtf8());
    if (!userDirs.isEmpty())
        dir.makeFile(xdg.config + QStringLiteral("/user-dirs.dirs"), userDirs);
    // A second user-dirs.dirs lies where a relative path would lead and names Decoy. Were it read,
    // decoy.deb would be listed instead of the expected file.
    if (layout == QLatin1String("relative"))
        dir.makeFile(QStringLiteral("xdg/config/user-dirs.dirs"), "XDG_DOWNLOAD_DIR=\"$HOME/Decoy\"\n");
    // Bait in the default folder, which must be ignored once another one is configured. Where
    // Downloads is the expected folder it is left out, as it would rightly be listed as a second
    // item.
    if (folder != QLatin1String("Downloads"))
        dir.makeSizedFile(QStringLiteral("Downloads/stale.deb"), 10'000);
    dir.makeSizedFile(QStringLiteral("Decoy/decoy.deb"), 10'000);
    const Location expected = dir.makeSizedFile(folder + QStringLiteral("/setup.AppImage"), 10'000);

    // Comparing the whole list shows both that the right folder was scanned and that nothing from
    // the bait folders was added.
    QCOMPARE(ids(scanDownloads(0).items), QList<Location>{expected});
}

// Starts the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestDownloadsScanner)

#include "tst_downloads.moc"
