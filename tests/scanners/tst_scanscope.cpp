#include "ScannerTestSupport.h"

#include "scanners/CachesScanner.h"
#include "scanners/DeveloperJunkScanner.h"
#include "scanners/DuplicatesScanner.h"
#include "scanners/LargeFilesScanner.h"
#include "scanners/ScanScope.h"
#include "support/TestDir.h"

#include <QMutex>
#include <QTest>

using namespace ScannerTest;

class TestScanScope : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void trashesAndOwnFolders_data();
    void trashesAndOwnFolders();
    void leftAloneByTheUser_data();
    void leftAloneByTheUser();
    void walksNeverEnterWhatIsLeftAlone();
};

// Each row puts a folder beside what a category finds (in ~/.cache for the caches, in ~/Media for
// the walks) and fills it with what that category would list: a big file with a twin outside, in a
// node_modules folder. `xdg` points a base folder at that place, so the home Trash or our own state
// sits there; `inside` scans a folder chosen inside it instead.
void TestScanScope::trashesAndOwnFolders_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("xdg");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<bool>("listed");
    struct Kind
    {
        const char *label;
        const char *name;
        QByteArray xdg;
    };
    const Kind kinds[] = {{".Trash-0", ".Trash-0", {}},
                          {".Trash", ".Trash", {}},
                          {".Trash-1000", ".Trash-1000", {}},
                          {"home Trash", "Trash", "XDG_DATA_HOME"},
                          {"own state", "quelm-revav", "XDG_STATE_HOME"},
                          {"own settings", "quelm-revav", "XDG_CONFIG_HOME"}};
    for (const char *category : {"caches", "largeFiles", "duplicates", "developer"})
        for (const Kind &kind : kinds)
            QTest::addRow("%s, %s", category, kind.label)
                << QString::fromLatin1(category) << QString::fromLatin1(kind.name) << kind.xdg << false
                << false;
    QTest::newRow("duplicates, folder chosen in the Trash")
        << "duplicates"
        << "Trash" << QByteArray("XDG_DATA_HOME") << true << false;
    QTest::newRow("developer, folder chosen in the Trash")
        << "developer"
        << "Trash" << QByteArray("XDG_DATA_HOME") << true << false;
    QTest::newRow("caches, .Trash- without a number") << "caches"
                                                      << ".Trash-old" << QByteArray() << false << true;
    QTest::newRow("caches, Trash elsewhere") << "caches"
                                             << "Trash" << QByteArray() << false << true;
}

void TestScanScope::trashesAndOwnFolders()
{
    QFETCH(QString, category);
    QFETCH(QString, name);
    QFETCH(QByteArray, xdg);
    QFETCH(bool, inside);
    QFETCH(bool, listed);
    TestDir dir;
    const QString place =
        category == QLatin1String("caches") ? QStringLiteral(".cache") : QStringLiteral("Media");
    if (!xdg.isEmpty())
        qputenv(xdg.constData(), dir.path(place).native());
    const QString folder = place + u'/' + name;
    const Location excluded = dir.makeDir(folder);
    dir.makeSizedFile(folder + QStringLiteral("/files/app/node_modules/pkg/blob"), 1'500'000, 7);
    dir.makeSizedFile(place + QStringLiteral("/proj/node_modules/pkg/blob"), 1'500'000, 7);
    dir.makeSizedFile(place + QStringLiteral("/proj/copy"), 1'500'000, 7);

    const QList<Location> roots{inside ? excluded.child(QByteArrayLiteral("files")) : dir.path(place)};
    QList<CleanItem> items;
    if (category == QLatin1String("caches"))
        items = scanCaches();
    else if (category == QLatin1String("largeFiles"))
        items = scanLargeFiles(1'000'000);
    else if (category == QLatin1String("duplicates"))
        items = scanDuplicates(roots);
    else
        items = scanDeveloperJunk(roots);

    // What lies outside is found, so the fixture is one the category looks at.
    QCOMPARE(items.isEmpty(), inside);
    const bool found = std::any_of(items.cbegin(), items.cend(),
                                   [&excluded](const CleanItem &item) { return item.id.isInside(excluded); });
    QCOMPARE(found, listed);
}

// Each row leaves alone, through the user's rules, a folder beside what a category finds (or a file
// in it) and fills it with what that category would list, as above.
void TestScanScope::leftAloneByTheUser_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("wholeFolder");
    for (const char *category : {"caches", "largeFiles", "duplicates", "developer"}) {
        QTest::addRow("%s, folder", category) << QString::fromLatin1(category) << true;
        QTest::addRow("%s, item", category) << QString::fromLatin1(category) << false;
    }
}

void TestScanScope::leftAloneByTheUser()
{
    QFETCH(QString, category);
    QFETCH(bool, wholeFolder);
    TestDir dir;
    const QString place =
        category == QLatin1String("caches") ? QStringLiteral(".cache") : QStringLiteral("Media");
    const Location folder = dir.makeDir(place + QStringLiteral("/mine"));
    // What the category lists of the folder: the folder itself in the caches, a file or a
    // node_modules folder in it elsewhere.
    const Location item = category == QLatin1String("caches") ? folder
                          : category == QLatin1String("developer")
                              ? folder.child(QStringLiteral("app/node_modules"))
                              : folder.child(QStringLiteral("blob"));
    dir.makeSizedFile(place + QStringLiteral("/mine/blob"), 1'500'000, 7);
    dir.makeSizedFile(place + QStringLiteral("/mine/app/package.json"), 100, 1);
    dir.makeSizedFile(place + QStringLiteral("/mine/app/node_modules/pkg/blob"), 1'500'000, 7);
    dir.makeSizedFile(place + QStringLiteral("/proj/node_modules/pkg/blob"), 1'500'000, 7);
    dir.makeSizedFile(place + QStringLiteral("/proj/copy"), 1'500'000, 7);

    const QList<Location> roots{dir.path(place)};
    const auto scan = [&] {
        if (category == QLatin1String("caches"))
            return scanCaches();
        if (category == QLatin1String("largeFiles"))
            return scanLargeFiles(1'000'000);
        if (category == QLatin1String("duplicates"))
            return scanDuplicates(roots);
        return scanDeveloperJunk(roots);
    };
    const auto lists = [](const QList<CleanItem> &items, const Location &location) {
        return std::any_of(items.cbegin(), items.cend(),
                           [&location](const CleanItem &listed) { return listed.id == location; });
    };
    QVERIFY(lists(scan(), item));

    const ScanScope::UserRules::Scope rules({wholeFolder ? folder : item});
    const QList<CleanItem> items = scan();
    QVERIFY(!items.isEmpty());
    QVERIFY(std::none_of(items.cbegin(), items.cend(), [&](const CleanItem &listed) {
        return listed.id.isInside(wholeFolder ? folder : item);
    }));
}

// Folders left alone are pruned, not filtered afterwards: nothing inside one is ever visited.
void TestScanScope::walksNeverEnterWhatIsLeftAlone()
{
    TestDir dir;
    dir.makeFile(QStringLiteral("Media/a/kept/deep/file"));
    dir.makeFile(QStringLiteral("Media/a/kept.txt"));
    dir.makeFile(QStringLiteral("Media/b/file"));
    const Location media = dir.path(QStringLiteral("Media"));
    const Location kept = dir.path(QStringLiteral("Media/a/kept"));
    const ScanScope::UserRules::Scope rules({kept, dir.path(QStringLiteral("Media/a/kept.txt"))});
    QMutex mutex;
    QStringList visited;
    QVERIFY(ScanScope::walk(media, {}, [&](const WalkEntry &entry, const ParallelWalk::Order &, int) {
        const QMutexLocker locker(&mutex);
        visited.append(entry.location().path().mid(media.path().size()));
        return true;
    }));
    visited.sort();
    QCOMPARE(visited, (QStringList{QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/b/file")}));
    QVERIFY(ScanScope::isExcluded(kept.child(QStringLiteral("deep"))));
    QVERIFY(ScanScope::listDirectory(kept).isEmpty());
    QCOMPARE(ScanScope::listDirectory(dir.path(QStringLiteral("Media/a"))), QList<Location>());
}

QTEST_GUILESS_MAIN(TestScanScope)

#include "tst_scanscope.moc"
