#include "ScannerTestSupport.h"

#include "platform/Cancellation.h"
#include "scanners/DeveloperJunkScanner.h"
#include "support/TestDir.h"

#include <QTest>

#include <sys/stat.h>

using namespace ScannerTest;

namespace {

const QString kXcode = QStringLiteral("Library/Developer/Xcode/");
const QString kHash = QStringLiteral("abcdefghijklmnopqrstuvwxyzab"); // 28 lower-case letters

// A folder holding a little over 1,000,000 allocated bytes, the threshold of this scanner.
Location makeListedFolder(const TestDir &dir, const QString &relative, qint64 extra = 0)
{
    const Location folder = dir.makeDir(relative);
    makeFileNear(dir, relative + QStringLiteral("/content.bin"), 1'000'000 + extra, true);
    return folder;
}

} // namespace

class TestDeveloperJunkScanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void derivedDataNames_data();
    void derivedDataNames();
    void threshold_data();
    void threshold();
    void allSourcesInGroupOrder();
    void withoutProjectFolders();
    void findNodeModulesDepthAndNesting();
    void overlappingProjectFolders();
    void cancelledScanAddsNothing();
    void unreadableFolders();
};

void TestDeveloperJunkScanner::derivedDataNames_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("hash suffix") << QStringLiteral("MyApp-") + kHash << QStringLiteral("MyApp");
    QTest::newRow("no suffix") << QStringLiteral("ModuleCache.noindex")
                               << QStringLiteral("ModuleCache.noindex");
    QTest::newRow("27 letters") << QStringLiteral("MyApp-") + kHash.left(27)
                                << QStringLiteral("MyApp-") + kHash.left(27);
    QTest::newRow("29 letters") << QStringLiteral("MyApp-z") + kHash << QStringLiteral("MyApp-z") + kHash;
    QTest::newRow("upper case") << QStringLiteral("MyApp-") + kHash.toUpper()
                                << QStringLiteral("MyApp-") + kHash.toUpper();
    QTest::newRow("hyphens in name") << QStringLiteral("My-Big-App-") + kHash << QStringLiteral("My-Big-App");
}

void TestDeveloperJunkScanner::derivedDataNames()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    TestDir dir;
    const Location entry = makeListedFolder(dir, kXcode + QStringLiteral("DerivedData/") + folder);

    const QList<CleanItem> items = scanDeveloperJunk({});
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].id, entry);
    QCOMPARE(items[0].name, name);
    QCOMPARE(items[0].detail, QStringLiteral("~/Library/Developer/Xcode/DerivedData/") + folder);
}

void TestDeveloperJunkScanner::threshold_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("atOrAbove");
    QTest::newRow("DerivedData below") << kXcode + QStringLiteral("DerivedData/App/x") << false;
    QTest::newRow("DerivedData at") << kXcode + QStringLiteral("DerivedData/App/x") << true;
    QTest::newRow("package cache below") << QStringLiteral(".npm/_cacache/x") << false;
    QTest::newRow("package cache at") << QStringLiteral(".npm/_cacache/x") << true;
    QTest::newRow("node_modules below") << QStringLiteral("Code/web/node_modules/x") << false;
    QTest::newRow("node_modules at") << QStringLiteral("Code/web/node_modules/x") << true;
}

void TestDeveloperJunkScanner::threshold()
{
    QFETCH(QString, path);
    QFETCH(bool, atOrAbove);
    TestDir dir;
    const Location file = makeFileNear(dir, path, 1'000'000, atOrAbove);
    const qint64 size = TestDir::allocated(file);
    QVERIFY2(atOrAbove ? size >= 1'000'000 : size < 1'000'000, "fixture does not straddle the threshold");

    const QList<CleanItem> items = scanDeveloperJunk({dir.path(QStringLiteral("Code"))});
    QCOMPARE(items.size(), atOrAbove ? 1 : 0);
    if (atOrAbove) {
        QCOMPARE(items[0].id, file.parent());
        QCOMPARE(items[0].size, size);
    }
}

void TestDeveloperJunkScanner::allSourcesInGroupOrder()
{
    TestDir dir;
    const QDateTime old = QDateTime(QDate(2023, 5, 6), QTime(7, 8, 9), Qt::UTC);
    // node_modules is the largest, DerivedData the smallest: the order is the sources', not sizes'.
    const Location nodeModules = makeListedFolder(dir, QStringLiteral("Code/web/node_modules"), 5'000'000);
    const Location cargo = makeListedFolder(dir, QStringLiteral(".cargo/registry/cache"), 2'000'000);
    const Location homebrew = makeListedFolder(dir, QStringLiteral("Library/Caches/Homebrew"));
    const Location archive =
        makeListedFolder(dir, kXcode + QStringLiteral("Archives/2024-03-01/App.xcarchive"));
    makeFileNear(dir, kXcode + QStringLiteral("Archives/2024-03-01/notes.txt"), 2'000'000, true);
    makeListedFolder(dir, kXcode + QStringLiteral("Archives/2024-03-01/Other.XCARCHIVE"));
    const Location tvos = makeListedFolder(dir, kXcode + QStringLiteral("tvOS DeviceSupport/17.0 (21J354)"));
    const Location ios = makeListedFolder(dir, kXcode + QStringLiteral("iOS DeviceSupport/17.2 (21C62)"));
    const Location simulators =
        makeListedFolder(dir, QStringLiteral("Library/Developer/CoreSimulator/Caches"));
    const Location derived = makeListedFolder(dir, kXcode + QStringLiteral("DerivedData/MyApp-") + kHash);
    TestDir::setTimes(derived, old);

    const QList<CleanItem> items = scanDeveloperJunk({dir.path(QStringLiteral("Code"))});
    QCOMPARE(groupOrder(items), (QStringList{"Xcode DerivedData", "Simulators", "Device support files",
                                             "Xcode archives", "Package caches", "node_modules"}));
    QCOMPARE(ids(items),
             (QList<Location>{derived, simulators, ios, tvos, archive, homebrew, cargo, nodeModules}));
    for (const CleanItem &item : items) {
        QCOMPARE(item.size, treeAllocated(item.id));
        QCOMPARE(item.group, item.groupID);
    }

    struct Expected
    {
        QString name;
        QString detail;
        bool selected;
    };
    const QList<Expected> expected = {
        {"MyApp", "~/Library/Developer/Xcode/DerivedData/MyApp-" + kHash, true},
        {"Simulator caches", "~/Library/Developer/CoreSimulator/Caches", true},
        {"iOS 17.2 (21C62)", "~/Library/Developer/Xcode/iOS DeviceSupport/17.2 (21C62)", false},
        {"tvOS 17.0 (21J354)", "~/Library/Developer/Xcode/tvOS DeviceSupport/17.0 (21J354)", false},
        {"App", "Archived 2024-03-01 · keep it if you need its crash logs", false},
        {"Homebrew", "~/Library/Caches/Homebrew", true},
        {"Cargo registry", "~/.cargo/registry/cache", true},
        {"web", "~/Code/web", false},
    };
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(items[i].name, expected[i].name);
        QCOMPARE(items[i].detail, expected[i].detail);
        QCOMPARE(items[i].selectedByDefault, expected[i].selected);
    }
    QCOMPARE(items[0].date, std::optional<QDateTime>(old));
}

void TestDeveloperJunkScanner::withoutProjectFolders()
{
    TestDir dir;
    const Location derived = makeListedFolder(dir, kXcode + QStringLiteral("DerivedData/App"));
    const Location pip = makeListedFolder(dir, QStringLiteral("Library/Caches/pip"));
    makeListedFolder(dir, QStringLiteral("Code/web/node_modules"));

    QCOMPARE(ids(scanDeveloperJunk({})), (QList<Location>{derived, pip}));
    // A project folder that does not exist finds nothing and costs nothing else.
    QCOMPARE(ids(scanDeveloperJunk({dir.path(QStringLiteral("Missing"))})), (QList<Location>{derived, pip}));
}

void TestDeveloperJunkScanner::findNodeModulesDepthAndNesting()
{
    TestDir dir;
    const QString project = QStringLiteral("Code/project/");
    const Location top = dir.makeDir(project + QStringLiteral("node_modules"));
    dir.makeDir(project + QStringLiteral("node_modules/pkg/node_modules"));
    const Location level6 = dir.makeDir(project + QStringLiteral("a/b/c/d/e/node_modules"));
    dir.makeDir(project + QStringLiteral("a/b/c/d/e/f/node_modules"));
    dir.makeDir(project + QStringLiteral(".hidden/node_modules"));
    dir.makeDir(project + QStringLiteral("Tool.app/node_modules"));
    dir.makeFile(project + QStringLiteral("x/node_modules"));
    dir.makeLink(project + QStringLiteral("y/node_modules"), top.native());
    dir.makeDir(project + QStringLiteral("Node_Modules"));

    QList<Location> found = findNodeModules(dir.path(QStringLiteral("Code/project")));
    std::sort(found.begin(), found.end());
    QList<Location> expected = {top, level6};
    std::sort(expected.begin(), expected.end());
    QCOMPARE(found, expected);
    QVERIFY(findNodeModules(dir.path(QStringLiteral("Code/missing"))).isEmpty());
}

void TestDeveloperJunkScanner::overlappingProjectFolders()
{
    TestDir dir;
    const Location outer = makeListedFolder(dir, QStringLiteral("Code/web/node_modules"));
    makeListedFolder(dir, QStringLiteral("Code/web/node_modules/tool/node_modules"));

    const QList<Location> folders = {dir.path(QStringLiteral("Code/web/node_modules/tool")),
                                     dir.path(QStringLiteral("Code")), dir.path(QStringLiteral("Code/web"))};
    const QList<CleanItem> items = scanDeveloperJunk(folders);
    QCOMPARE(ids(items), QList<Location>{outer});
    QCOMPARE(items[0].size, treeAllocated(outer));
}

void TestDeveloperJunkScanner::cancelledScanAddsNothing()
{
    TestDir dir;
    makeListedFolder(dir, kXcode + QStringLiteral("DerivedData/App"));
    makeListedFolder(dir, QStringLiteral("Code/web/node_modules"));
    QCOMPARE(scanDeveloperJunk({dir.path(QStringLiteral("Code"))}).size(), 2);

    CancellationFlag flag;
    CurrentTask::Scope scope(flag);
    flag.cancel();
    QVERIFY(scanDeveloperJunk({dir.path(QStringLiteral("Code"))}).isEmpty());
    QVERIFY(findNodeModules(dir.path(QStringLiteral("Code"))).isEmpty());
}

void TestDeveloperJunkScanner::unreadableFolders()
{
    TestDir dir;
    makeListedFolder(dir, kXcode + QStringLiteral("DerivedData/Hidden"));
    const Location archive =
        makeListedFolder(dir, kXcode + QStringLiteral("Archives/2024-01-01/App.xcarchive"));
    makeListedFolder(dir, QStringLiteral("Code/locked/node_modules"));
    const Location web = makeListedFolder(dir, QStringLiteral("Code/web/node_modules"));
    const Location odd = Location::fromNative(dir.path(QStringLiteral("Code")).native() + "/odd\xff \"q\"\n");
    QVERIFY(::mkdir(odd.c_str(), 0755) == 0);
    QVERIFY(::mkdir(odd.child(QByteArrayLiteral("node_modules")).c_str(), 0755) == 0);
    dir.makeFileNative(odd.native() + "/node_modules/big.bin", QByteArray(1'100'000, 'x'));
    QVERIFY(::chmod(dir.path(kXcode + QStringLiteral("DerivedData")).c_str(), 0) == 0);
    QVERIFY(::chmod(dir.path(QStringLiteral("Code/locked")).c_str(), 0) == 0);

    const ChildResult result =
        scanUnprivileged(dir, [&] { return encode(scanDeveloperJunk({dir.path(QStringLiteral("Code"))})); });
    QVERIFY2(result.ran, "the unprivileged scan did not finish");
    QCOMPARE(result.items.size(), 3);
    QVERIFY(result.contains(archive));
    QVERIFY(result.contains(web));
    QVERIFY(result.contains(odd.child(QByteArrayLiteral("node_modules"))));
}

QTEST_GUILESS_MAIN(TestDeveloperJunkScanner)

#include "tst_developerjunk.moc"
