#include "ScannerTestSupport.h"

#include "scanners/CachesScanner.h"
#include "scanners/DeveloperJunkScanner.h"
#include "scanners/DuplicatesScanner.h"
#include "scanners/LargeFilesScanner.h"
#include "support/TestDir.h"

#include <QTest>

using namespace ScannerTest;

class TestScanScope : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void trashesAndOwnFolders_data();
    void trashesAndOwnFolders();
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

QTEST_GUILESS_MAIN(TestScanScope)

#include "tst_scanscope.moc"
