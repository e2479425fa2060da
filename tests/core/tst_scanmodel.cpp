/*
 * Pins down the plain values that a scan hands to the rest of the program: the category table, the
 * grouping, ordering and filtering of items, equality and hashing, and the size sum. The grouping
 * tests build CleanItem values in memory with item(), pass them to formGroups() and compare the
 * names that come back. A test with a _data() partner runs once per row of its table and fetches
 * the columns by name. The tests share no state, so their order doesn't matter.
 */
#include "core/Category.h"
#include "core/CleanResult.h"
#include "core/Destination.h"
#include "core/ItemGroup.h"
#include "fs/CleanItem.h"

#include <QSet>
#include <QTest>

namespace {

// The id comes from the name alone, so two items with the same name are the same item to a
// selection. When no group title is given, groupID doubles as the title.
CleanItem item(const QString &name, const QString &groupID, qint64 size, const QString &group = {},
               const QString &detail = {})
{
    CleanItem i;
    i.id = Location::fromPath(QStringLiteral("/items/") + name);
    i.name = name;
    i.detail = detail;
    i.group = group.isEmpty() ? groupID : group;
    i.groupID = groupID;
    i.size = size;
    return i;
}

// Keeps the stored order, so one comparison checks both which items a group holds and how they are
// sorted.
QStringList names(const ItemGroup &group)
{
    QStringList result;
    for (const CleanItem &i : group.items)
        result.append(i.name);
    return result;
}

} // namespace

class TestScanModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The lists below run in parallel: index i describes the same category in each. A category
    // that is added or moved needs the same change in all of them, and in the count of 7.
    void categoryOrderAndConstants()
    {
        const QList<Category> all = Categories::allCases();
        // A failed QCOMPARE leaves the test, so the loop below can't index past the end of a
        // shorter list.
        QCOMPARE(all.size(), 7);
        const QStringList raw = {"caches",     "leftovers", "largeFiles", "developer",
                                 "duplicates", "downloads", "system"};
        const QStringList titles = {"Caches & Logs", "App Leftovers", "Large Files", "Developer Junk",
                                    "Duplicates",    "Downloads",     "System Junk"};
        const QStringList symbols = {"archivebox.fill",
                                     "shippingbox.fill",
                                     "chart.bar.fill",
                                     "hammer.fill",
                                     "plus.square.fill.on.square.fill",
                                     "arrow.down.circle.fill",
                                     "internaldrive.fill"};
        const QList<Tint> tints = {Tint::Orange, Tint::Purple, Tint::Blue,  Tint::Gray,
                                   Tint::Teal,   Tint::Green,  Tint::Indigo};
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(Categories::rawValue(all[i]), raw[i]);
            QCOMPARE(Categories::title(all[i]), titles[i]);
            QCOMPARE(Categories::symbol(all[i]), symbols[i]);
            QCOMPARE(Categories::tint(all[i]), tints[i]);
            QVERIFY(!Categories::summary(all[i]).isEmpty());
        }
        // The curly apostrophe is part of the text.
        QCOMPARE(Categories::summary(Category::Leftovers),
                 QStringLiteral(
                     "Files left behind by apps you’ve removed. To remove an app, use the Uninstaller."));
        QCOMPARE(Categories::summary(Category::System),
                 QStringLiteral(
                     "Package downloads, old system logs and crash dumps kept outside your home folder."));
    }

    void categoryFromRawValue_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<int>("expected"); // -1: nothing
        QTest::newRow("exact") << "largeFiles" << int(Category::LargeFiles);
        // Matching is exact. One letter in the wrong case is enough to find nothing, and
        // surrounding spaces aren't trimmed either.
        QTest::newRow("lower-case f") << "largefiles" << -1;
        QTest::newRow("upper-case") << "CACHES" << -1;
        QTest::newRow("empty") << "" << -1;
        // "Downloads" is the title of a category whose raw value is "downloads", so this row and
        // the last one differ in a single letter and in their result.
        QTest::newRow("title") << "Downloads" << -1;
        QTest::newRow("padded") << " caches" << -1;
        QTest::newRow("downloads") << "downloads" << int(Category::Downloads);
    }
    void categoryFromRawValue()
    {
        QFETCH(QString, raw);
        QFETCH(int, expected);
        const std::optional<Category> category = Categories::fromRawValue(raw);
        // Since -1 stands for no category, this needs the enum's values to be 0 or above.
        QCOMPARE(category.has_value(), expected >= 0);
        if (category)
            QCOMPARE(int(*category), expected);
    }

    // The first items seen of each group are a, b and d, which fixes the group order as g1, g2,
    // g3, although g2's first item is larger than g1's.
    void groupsKeepFirstSeenOrderAndTitle()
    {
        const QList<CleanItem> items = {
            item("a", "g1", 1, "First title"),
            item("b", "g2", 5, "Shared"),
            item("c", "g1", 9, "Other title"),
            item("d", "g3", 2, "Shared"),
        };
        const QList<ItemGroup> groups = formGroups(Category::Caches, items, {});
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups[0].id, QStringLiteral("g1"));
        // Equal groupID with different titles: one group, titled by its first item.
        QCOMPARE(groups[0].title, QStringLiteral("First title"));
        // Size 9 comes before size 1, so c leads the group. The title still comes from a, which
        // was scanned first: sorting must not change which item names the group.
        QCOMPARE(names(groups[0]), QStringList({"c", "a"}));
        QCOMPARE(groups[0].totalSize(), 10);
        // Equal titles with different groupIDs: two groups.
        QCOMPARE(groups[1].title, QStringLiteral("Shared"));
        QCOMPARE(groups[2].title, QStringLiteral("Shared"));
        QCOMPARE(groups[1].id, QStringLiteral("g2"));
        QCOMPARE(groups[2].id, QStringLiteral("g3"));
    }

    void orderWithinGroup_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<QStringList>("expected");
        // Items in scanner order: small(1), big(7), tieA(3), tieB(3).
        QTest::newRow("caches: largest first, ties stable")
            << int(Category::Caches) << QStringList{"big", "tieA", "tieB", "small"};
        QTest::newRow("largeFiles") << int(Category::LargeFiles)
                                    << QStringList{"big", "tieA", "tieB", "small"};
        // Copies of a file belong next to each other as the scanner found them, so here the 7 is
        // not moved ahead of the 1.
        QTest::newRow("duplicates: scanner order")
            << int(Category::Duplicates) << QStringList{"small", "big", "tieA", "tieB"};
    }
    void orderWithinGroup()
    {
        QFETCH(int, category);
        QFETCH(QStringList, expected);
        const QList<CleanItem> items = {item("small", "g", 1), item("big", "g", 7), item("tieA", "g", 3),
                                        item("tieB", "g", 3)};
        const QList<ItemGroup> groups = formGroups(Category(category), items, {});
        QCOMPARE(groups.size(), 1);
        QCOMPARE(names(groups[0]), expected);
        // No title was passed to item(), so the groupID shows through.
        QCOMPARE(groups[0].title, QStringLiteral("g"));
    }

    void filter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty keeps all") << "" << QStringList{"Xcode Cache", "notes.txt", "Ünïcode"};
        QTest::newRow("capitals match lower case") << "NOTES" << QStringList{"notes.txt"};
        // The name doesn't contain the text but the detail "~/Library/Caches" does, again without
        // regard to case.
        QTest::newRow("detail only") << "~/library" << QStringList{"Xcode Cache"};
        QTest::newRow("non-ASCII case-insensitive") << "üNÏ" << QStringList{"Ünïcode"};
        QTest::newRow("no match, no groups") << "zzz" << QStringList{};
        // The text has to occur in one piece, across the space in "Xcode Cache". Searching for "e"
        // and "c" separately would also keep "Ünïcode", which has both letters.
        QTest::newRow("substring, no tokenising") << "e c" << QStringList{"Xcode Cache"};
    }
    void filter()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        const QList<CleanItem> items = {item("Xcode Cache", "a", 3, {}, "~/Library/Caches"),
                                        item("notes.txt", "b", 2, {}, "~/Documents"),
                                        item("Ünïcode", "c", 1, {}, "")};
        QStringList kept;
        for (const ItemGroup &group : formGroups(Category::Caches, items, filter)) {
            // An empty group would add no names to kept, so the final comparison would miss it.
            // This check catches a group that should have disappeared.
            QVERIFY(!group.items.isEmpty());
            kept += names(group);
        }
        QCOMPARE(kept, expected);
    }

    void itemEqualityAndIdentity()
    {
        CleanItem a = item("a", "g", 10);
        CleanItem b = a;
        QCOMPARE(a, b);
        // Equal values must hash alike, or a QSet or QHash would fail to find them.
        QCOMPARE(qHash(a), qHash(b));
        b.size = 11;
        QVERIFY(a != b);
        // Unequal values, yet one identity: a selection of ids holds both.
        const QSet<Location> selection = {a.id};
        QVERIFY(selection.contains(b.id));

        CleanItem dated = a;
        // The epoch is a real date whose value happens to be 0. It must not be taken for an item
        // without a date.
        dated.date = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
        QVERIFY(dated != a);
        CleanItem undated = a;
        QCOMPARE(undated, a);
        // Hashing doesn't require unequal values to differ here; the check shows that the date
        // takes part in the hash.
        QVERIFY(qHash(dated) != qHash(a));
    }

    void resultAndDestination()
    {
        CleanResult r1{Category::Downloads, 2, 300, {QStringLiteral("x: failed")}};
        CleanResult r2 = r1;
        QCOMPARE(r1, r2);
        r2.failures.clear();
        QVERIFY(!(r1 == r2));

        QCOMPARE(Destination::overview(), Destination::overview());
        QCOMPARE(Destination::category(Category::Caches), Destination::category(Category::Caches));
        QVERIFY(Destination::category(Category::Caches) != Destination::category(Category::Duplicates));
        QVERIFY(Destination::overview() != Destination::uninstaller());
        QVERIFY(Destination::overview() != Destination::category(Category::Caches));
        QSet<Destination> set = {Destination::overview(), Destination::uninstaller()};
        for (Category c : Categories::allCases())
            set.insert(Destination::category(c));
        // The overview, the uninstaller and the 7 categories make 9. Two destinations that
        // compared equal would fold into one and lower the count.
        QCOMPARE(set.size(), 9);
        QCOMPARE(qHash(Destination::category(Category::LargeFiles)),
                 qHash(Destination::category(Category::LargeFiles)));
    }

    // Each size is already above the signed 32-bit limit of 2,147,483,647, and the sum of
    // 6,000,000,000 would wrap to 1,705,032,704 in 32 bits.
    void totalSizeIsSigned64Bit()
    {
        const QList<CleanItem> items = {item("a", "g", 3'000'000'000), item("b", "g", 3'000'000'000)};
        QCOMPARE(totalSize(items), qint64(6'000'000'000));
        QCOMPARE(totalSize({}), qint64(0));
    }
};

// A core application without a window system is enough, so the test runs on machines with no
// display.
QTEST_GUILESS_MAIN(TestScanModel)
#include "tst_scanmodel.moc"
