/*
 * Checks how stored preferences become the values a scan works with: folder lists kept as lines of
 * text, megabytes turned into bytes, days turned into seconds, and the defaults that apply when
 * nothing is stored. Tests that use preferences create a TestDir first, write raw values or
 * register defaults, and then read the outcome through ScanSettings::current().
 * Preferences::instance() is one shared object, so the tests that look at defaults call
 * clearStored() before they register them.
 */
#include "core/ScanSettings.h"
#include "platform/Preferences.h"
#include "support/TestDir.h"

#include <QTest>

namespace {

// Order and repeated entries survive, so the expected lists can be written as plain strings.
QStringList paths(const QList<Location> &locations)
{
    QStringList result;
    for (const Location &l : locations)
        result.append(l.path());
    return result;
}

// Removes what was stored but leaves registered defaults in force. A new setting whose default is
// tested here needs its key in this list.
void clearStored()
{
    for (const QString &key : {PreferenceKeys::largeFileMinMB, PreferenceKeys::downloadsMinAgeDays,
                               PreferenceKeys::projectFolders, PreferenceKeys::duplicateFolders})
        Preferences::instance().remove(key);
}

} // namespace

class TestScanSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseFolderList_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty string") << "" << QStringList{};
        QTest::newRow("one") << "/Users/a/Code" << QStringList{"/Users/a/Code"};
        // Splitting at line feeds gives "/a", "", "/b" and "". The empty pieces are dropped, so
        // they never become folders with an empty path.
        QTest::newRow("blank lines and a trailing line feed") << "/a\n\n/b\n" << QStringList{"/a", "/b"};
        QTest::newRow("only line feeds") << "\n\n\n" << QStringList{};
        // Spaces are legal at either end of a folder name, so trimming would point at another
        // folder.
        QTest::newRow("spaces kept, no tilde expansion") << " /a b \n~/x" << QStringList{" /a b ", "~/x"};
        QTest::newRow("a path twice") << "/a\n/a" << QStringList{"/a", "/a"};
        QTest::newRow("comma and quotes") << "/a, b\n/c \"d\"" << QStringList{"/a, b", "/c \"d\""};
    }
    void parseFolderList()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, expected);
        // The leading :: is needed because this method has the same name as the free function and
        // hides it inside the class.
        QCOMPARE(paths(::parseFolderList(stored)), expected);
    }

    void joinThenParseRoundTrips()
    {
        // Desktop appears twice to show that neither joining nor parsing removes repeats.
        const QList<Location> folders = {Location::fromPath("/Users/a/Desktop"),
                                         Location::fromPath("/tmp/x y"),
                                         Location::fromPath("/Users/a/Desktop")};
        const QString joined = joinFolderList(folders);
        QCOMPARE(joined, QStringLiteral("/Users/a/Desktop\n/tmp/x y\n/Users/a/Desktop"));
        QCOMPARE(::parseFolderList(joined), folders);
        QCOMPARE(joinFolderList({}), QString());

        // A folder whose name is not UTF-8 keeps its bytes; UTF-8 names stay plain paths.
        const QList<Location> raw = {Location::fromNative("/tmp/caf\xe9 %"), Location::fromPath("/tmp/café")};
        const QString stored = joinFolderList(raw);
        // The byte E9 alone isn't valid UTF-8, so that entry is written as a file URL. The space
        // and the percent sign must then be escaped too, as %20 and %25, or parsing couldn't give
        // back the same bytes.
        QCOMPARE(stored, QStringLiteral("file:///tmp/caf%E9%20%25\n/tmp/café"));
        QCOMPARE(::parseFolderList(stored), raw);
    }

    void conversions_data()
    {
        QTest::addColumn<QVariant>("megabytes");
        QTest::addColumn<QVariant>("days");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<double>("seconds");
        // A megabyte is 1,000,000 bytes here, not 1,048,576: 1000 of them make 1,000,000,000.
        // Seven days make 604,800 seconds.
        QTest::newRow("decimal megabytes")
            << QVariant(1000) << QVariant(7) << qint64(1'000'000'000) << 7 * 86400.0;
        QTest::newRow("zero") << QVariant(0) << QVariant(0) << qint64(0) << 0.0;
        QTest::newRow("garbage strings read 0") << QVariant("lots") << QVariant("a week") << qint64(0) << 0.0;
        QTest::newRow("numbers stored as text")
            << QVariant(" 100 ") << QVariant("180") << qint64(100'000'000) << 180 * 86400.0;
        // 2^60 megabytes times 1,000,000 is a multiple of 2^64, so plain 64-bit arithmetic would
        // wrap round to 0 and make each file count as large. The result has to stop at the largest
        // qint64.
        QTest::newRow("beyond 64 bits saturates")
            << QVariant(qint64(1) << 60) << QVariant(1) << std::numeric_limits<qint64>::max() << 86400.0;
    }
    void conversions()
    {
        QFETCH(QVariant, megabytes);
        QFETCH(QVariant, days);
        QFETCH(qint64, bytes);
        QFETCH(double, seconds);
        TestDir dir;
        Preferences::instance().setValue(PreferenceKeys::largeFileMinMB, megabytes);
        Preferences::instance().setValue(PreferenceKeys::downloadsMinAgeDays, days);
        const ScanSettings settings = ScanSettings::current(true);
        QCOMPARE(settings.largeFileMinBytes, bytes);
        QCOMPARE(settings.downloadsMinAge, seconds);
        // Disk access is whatever the caller passes in; it doesn't come from the preferences.
        QVERIFY(settings.hasFullDiskAccess);
        QVERIFY(!ScanSettings::current(false).hasFullDiskAccess);
    }

    void registeredDefaults()
    {
        TestDir dir;
        clearStored();
        // Candidates kept by an existence test only: a plain file named "src" counts, a dangling
        // link does not, and the order is the candidate order, not creation order.
        dir.makeFile("src", "not a folder");
        dir.makeDir("Code");
        dir.makeDir("Developer");
        dir.makeLink("Sites", "/nonexistent/target");
        // The candidates are put on disk before this call so that they are there when the defaults
        // are worked out.
        ScanSettings::registerDefaults();
        const ScanSettings settings = ScanSettings::current(false);
        const QString home = dir.home();
        QCOMPARE(paths(settings.projectFolders),
                 QStringList({home + "/Developer", home + "/Code", home + "/src"}));
        QCOMPARE(paths(settings.duplicateFolders),
                 QStringList({home + "/Desktop", home + "/Documents", home + "/Downloads"}));
        QCOMPARE(settings.largeFileMinBytes, qint64(250'000'000));
        QCOMPARE(settings.downloadsMinAge, 30 * 86400.0);

        // A stored value wins over the default, an empty list included.
        Preferences::instance().setValue(PreferenceKeys::projectFolders, QString());
        QVERIFY(ScanSettings::current(false).projectFolders.isEmpty());
        clearStored();
        // The three default folders return without registering again, so removing a stored value
        // uncovers the default beneath it.
        QCOMPARE(ScanSettings::current(false).projectFolders.size(), 3);
    }

    void localisedDownloadsFolder()
    {
        TestDir dir;
        clearStored();
        dir.makeFile(".config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n");
        ScanSettings::registerDefaults();
        // Downloads is the last of the three default folders. Its name must come from the
        // user-dirs file, with $HOME replaced by the home path.
        QCOMPARE(paths(ScanSettings::current(false).duplicateFolders).last(),
                 dir.home() + QStringLiteral("/Téléchargements"));
    }

    // With none of the candidates present, the list must have no entries, not one entry with an
    // empty path.
    void noCandidatesRegistersEmptyList()
    {
        TestDir dir;
        clearStored();
        ScanSettings::registerDefaults();
        QCOMPARE(Preferences::instance().string(PreferenceKeys::projectFolders), QString());
        QVERIFY(ScanSettings::current(false).projectFolders.isEmpty());
    }

    void garbageFolderList()
    {
        TestDir dir;
        const Location file = dir.makeFile("plain.txt", "x");
        Preferences::instance().setValue(PreferenceKeys::duplicateFolders,
                                         QStringLiteral("\n\n%1\n\n/gone/folder\n").arg(file.path()));
        // A path to a file and one that is gone stay in the list; the scanners skip what they can't read.
        QCOMPARE(paths(ScanSettings::current(false).duplicateFolders),
                 QStringList({file.path(), "/gone/folder"}));
    }
};

QTEST_GUILESS_MAIN(TestScanSettings)
#include "tst_scansettings.moc"
