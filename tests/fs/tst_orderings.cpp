#include "fs/FileSystem.h"
#include "fs/Orderings.h"
#include "support/TestDir.h"

#include <QTest>

namespace {

CleanItem item(const QString &name, qint64 size, const QString &group = {})
{
    CleanItem i;
    i.id = Location::fromPath(QStringLiteral("/x/") + name);
    i.name = name;
    i.group = group;
    i.size = size;
    return i;
}

QStringList names(const QList<CleanItem> &items)
{
    QStringList result;
    for (const CleanItem &i : items)
        result.append(i.name);
    return result;
}

struct DuplicateSet
{
    QString name;
    qint64 size;
    int copies;
};

} // namespace

class TestOrderings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void largestTotalFirst()
    {
        QList<QList<CleanItem>> groups = {
            {item("small", 5)},
            {item("big1", 50), item("big2", 60)},
            {item("tieA", 10), item("tieA2", 20)},
            {item("tieB", 30)},
            {},
        };
        Orderings::largestTotalFirst(groups);
        QStringList firsts;
        for (const QList<CleanItem> &group : groups)
            firsts.append(group.isEmpty() ? QStringLiteral("(empty)") : group.first().name);
        QCOMPARE(firsts, QStringList({"big1", "tieA", "tieB", "small", "(empty)"}));
        QCOMPARE(names(groups[0]), QStringList({"big1", "big2"})); // items inside keep their order
    }

    void groupDescendingThenLargest()
    {
        QList<CleanItem> items = {item("a", 1, "Disk Images"), item("b", 5, "Archives"),
                                  item("c", 9, "Disk Images"), item("d", 5, "Archives"),
                                  item("e", 7, "Installers"),  item("f", 1, "archives")};
        Orderings::groupDescendingThenLargest(items);
        // Plain comparison: lower case sorts after upper case.
        QCOMPARE(names(items), QStringList({"f", "e", "c", "a", "b", "d"}));
    }

    void mostReclaimableFirst()
    {
        QList<DuplicateSet> sets = {{"two of 15", 15, 2},
                                    {"three of 10", 10, 3},
                                    {"tie of 20", 20, 2},
                                    {"one copy", 1000, 1},
                                    {"huge", 4'000'000'000, 3}};
        Orderings::mostReclaimableFirst(
            sets, [](const DuplicateSet &s) { return s.size; },
            [](const DuplicateSet &s) { return s.copies; });
        QStringList order;
        for (const DuplicateSet &s : sets)
            order.append(s.name);
        // 8e9, then 20 (three of 10) before 20 (tie of 20) in their given order, then 15, then 0.
        QCOMPARE(order, QStringList({"huge", "three of 10", "tie of 20", "two of 15", "one copy"}));
    }

    void oldestFirst()
    {
        TestDir dir;
        // Creation dates follow the order the files are made in; files made in the same second may
        // share a date, so stability is checked on two files given one date explicitly below.
        const Location first = dir.makeFile("first");
        QTest::qWait(1100);
        const Location second = dir.makeFile("second");
        const Location missing = dir.path("missing");
        QList<Location> files = {missing, second, first};
        Orderings::oldestFirst(files);
        if (*FileSystem::creationDate(first) == *FileSystem::creationDate(second))
            QSKIP("this file system reports no distinct creation dates");
        QCOMPARE(files, QList<Location>({first, second, missing}));

        // Unknown dates keep their order after all known ones; equal dates keep theirs.
        const Location gone1 = dir.path("gone1");
        const Location gone2 = dir.path("gone2");
        QList<Location> withTies = {gone2, second, gone1, second, first};
        Orderings::oldestFirst(withTies);
        QCOMPARE(withTies, QList<Location>({first, second, second, gone2, gone1}));
    }
};

QTEST_GUILESS_MAIN(TestOrderings)
#include "tst_orderings.moc"
