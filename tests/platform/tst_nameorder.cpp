/*
 * Checks the ordering of names that compareNamesStandard and namesStandardLess give. The compare
 * rows hold two names and the expected sign, and compare() tests each pair in both directions, so
 * a row also covers its mirror image. The sorting test then uses the less-than form on a whole
 * list. initTestCase() sets the default locale before the first comparison, and the tests after it
 * rely on that.
 */
#include "platform/NameOrder.h"

#include <QLocale>
#include <QTest>

#include <algorithm>

class TestNameOrder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void compare_data();
    void compare();
    void stableSortKeepsEqualNames();
};

void TestNameOrder::initTestCase()
{
    // The order must not depend on the locale; the C locale is where collators lose numeric mode.
    QLocale::setDefault(QLocale::c());
}

void TestNameOrder::compare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");
    QTest::newRow("numbers by value") << "Foo 9"
                                      << "Foo 10" << -1;
    QTest::newRow("numbers by value, reversed") << "file10"
                                                << "file2" << 1;
    QTest::newRow("case ignored") << "foo"
                                  << "FOO" << 0;
    QTest::newRow("case ignored, order by letters") << "abc"
                                                    << "ABD" << -1;
    QTest::newRow("upper before lower does not matter") << "Zeta"
                                                        << "alpha" << 1;
    // The value alone decides: 01 and 1 are both one, and the extra zero does not break the tie.
    QTest::newRow("leading zeros") << "a01"
                                   << "a1" << 0;
    // Twenty nines are already above 18446744073709551615, the largest unsigned 64-bit value, so
    // converting the digits to an integer would overflow. Comparing them as text would put the 1
    // before the 9 and give the opposite sign.
    QTest::newRow("numbers longer than 64 bits") << "a99999999999999999999"
                                                 << "a100000000000000000000" << -1;
    QTest::newRow("number then text") << "x1y"
                                      << "x1z" << -1;
    QTest::newRow("prefix first") << "Foo"
                                  << "Foo Bar" << -1;
    QTest::newRow("empty first") << ""
                                 << "a" << -1;
    // É counts as E at first, so i before m decides. By code point É (U+00C9) would come after
    // every ASCII letter.
    QTest::newRow("accents are secondary") << "Émile"
                                           << "Emma" << -1;
    QTest::newRow("accent breaks a tie") << "Eclair"
                                         << "Éclair" << -1;
    QTest::newRow("accented letter among others") << "éclair"
                                                  << "Zeta" << -1;
    QTest::newRow("non-ASCII case") << "ÄRGER"
                                    << "ärger" << 0;
}

void TestNameOrder::compare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    // Reduces the result to -1, 0 or 1, so the rows fix the direction of a comparison and not its
    // magnitude.
    const auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
    QCOMPARE(sign(compareNamesStandard(a, b)), expected);
    QCOMPARE(sign(compareNamesStandard(b, a)), -expected);
}

void TestNameOrder::stableSortKeepsEqualNames()
{
    // The three spellings of notes compare equal, so only the stable sort fixes their order, which
    // is that of the input. Safari 9 has to move ahead of Safari 10.
    QStringList names = {"Safari 10", "notes", "Safari 9", "Notes", "NOTES", "2Do"};
    std::stable_sort(names.begin(), names.end(), namesStandardLess);
    QCOMPARE(names, (QStringList{"2Do", "notes", "Notes", "NOTES", "Safari 9", "Safari 10"}));
}

QTEST_GUILESS_MAIN(TestNameOrder)
#include "tst_nameorder.moc"
