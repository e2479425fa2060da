#include "fs/SpaceTree.h"
#include "support/TestDir.h"
#include "ui/spacemap/MapFindings.h"

#include <QTest>

// What the categories found, placed on a measured tree: each byte counted once in every folder that
// holds it, whichever categories list it or what holds it.
class TestMapFindings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bytesBelow_data()
    {
        // Found items (category raw value ":" path under the home), the folder asked about, and the
        // found paths whose measured sizes the answer is.
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("counted");
        QTest::newRow("nothing found") << QStringList() << QString() << QStringList();
        QTest::newRow("one folder, asked from above")
            << QStringList{"caches:Library/Caches/app"} << QString() << QStringList{"Library/Caches/app"};
        QTest::newRow("a file inside a found folder counts once")
            << QStringList{"caches:Library/Caches/app", "largeFiles:Library/Caches/app/big.bin"} << QString()
            << QStringList{"Library/Caches/app"};
        QTest::newRow("asked from inside a found folder: all of it")
            << QStringList{"caches:Library/Caches/app"} << QStringLiteral("Library/Caches/app/sub")
            << QStringList{"Library/Caches/app/sub"};
        QTest::newRow("two categories side by side")
            << QStringList{"caches:Library/Caches/app", "downloads:Downloads/old.zip"} << QString()
            << QStringList{"Library/Caches/app", "Downloads/old.zip"};
        QTest::newRow("found elsewhere")
            << QStringList{"downloads:Downloads/old.zip"} << QStringLiteral("Library") << QStringList();
        QTest::newRow("outside the measured place")
            << QStringList{"caches:/elsewhere/cache"} << QString() << QStringList();
    }

    void bytesBelow()
    {
        QFETCH(QStringList, found);
        QFETCH(QString, folder);
        QFETCH(QStringList, counted);
        TestDir dir;
        dir.makeSizedFile(QStringLiteral("Library/Caches/app/big.bin"), 90000, 1);
        dir.makeSizedFile(QStringLiteral("Library/Caches/app/sub/small"), 9000, 2);
        dir.makeSizedFile(QStringLiteral("Downloads/old.zip"), 30000, 3);
        dir.makeSizedFile(QStringLiteral("Documents/letter.txt"), 3000, 4);
        dir.makeSizedFile(QStringLiteral("/elsewhere/cache/x"), 3000, 5);
        const SpaceTree tree = SpaceTree::measure(dir.homeLocation());

        QHash<Category, QList<CleanItem>> items;
        for (const QString &entry : found) {
            CleanItem item;
            item.id = dir.path(entry.section(u':', 1));
            items[*Categories::fromRawValue(entry.section(u':', 0, 0))].append(item);
        }
        const MapFindings findings(tree, items);
        qint64 expected = 0;
        for (const QString &path : counted)
            expected += tree.size(tree.find(dir.path(path)));
        const SpaceTree::Index node = folder.isEmpty() ? tree.root() : tree.find(dir.path(folder));
        QVERIFY(node != SpaceTree::kNone);
        QCOMPARE(findings.bytesBelow(tree, node), expected);
    }

    // A tile takes the tint of the category that found it or the folder holding it, never of what
    // lies above the shown folder's children.
    void categoryOfATile()
    {
        TestDir dir;
        dir.makeSizedFile(QStringLiteral("Library/Caches/app/big.bin"), 90000, 1);
        dir.makeSizedFile(QStringLiteral("Documents/letter.txt"), 3000, 4);
        const SpaceTree tree = SpaceTree::measure(dir.homeLocation());
        CleanItem cache;
        cache.id = dir.path(QStringLiteral("Library/Caches/app"));
        CleanItem large;
        large.id = dir.path(QStringLiteral("Library/Caches/app/big.bin"));
        const MapFindings findings(tree, {{Category::LargeFiles, {large}}, {Category::Caches, {cache}}});

        const SpaceTree::Index big = tree.find(large.id);
        const SpaceTree::Index app = tree.find(cache.id);
        QCOMPARE(findings.categoryOf(tree, big, tree.root()), Category::LargeFiles);
        QCOMPARE(findings.categoryOf(tree, app, tree.root()), Category::Caches);
        QCOMPARE(findings.categoryOf(tree, tree.find(dir.path(QStringLiteral("Documents"))), tree.root()),
                 std::nullopt);
        QCOMPARE(findings.categoriesBelow(tree, tree.root()),
                 (QList<Category>{Category::Caches, Category::LargeFiles}));
        QCOMPARE(findings.categoriesBelow(tree, tree.find(dir.path(QStringLiteral("Documents")))),
                 QList<Category>());

        // What marks a folder whose findings have no tiles: the first category found inside it, in
        // the categories' order, never what found the folder itself.
        QCOMPARE(findings.categoryInside(tree.root()), Category::Caches);
        QCOMPARE(findings.categoryInside(tree.find(dir.path(QStringLiteral("Library")))), Category::Caches);
        QCOMPARE(findings.categoryInside(app), Category::LargeFiles);
        QCOMPARE(findings.categoryInside(big), std::nullopt);
        QCOMPARE(findings.categoryInside(tree.find(dir.path(QStringLiteral("Documents")))), std::nullopt);
    }
};

QTEST_MAIN(TestMapFindings)
#include "tst_mapfindings.moc"
