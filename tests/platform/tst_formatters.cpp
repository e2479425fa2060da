/*
 * Pins the exact text the formatters give for sizes, relative dates, lists and counts, mostly as
 * rows of input and expected string. The dates are measured from a fixed moment passed in, so they
 * do not depend on the clock. The locale test is the one that changes shared state, the
 * process-wide default QLocale, and it puts the C locale in place before it compares anything.
 */
#include "platform/Formatters.h"

#include <QTest>

class TestFormatters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void byteCount_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("expected");
        // Zero has wording of its own instead of "0 bytes".
        QTest::newRow("zero") << qint64(0) << "Zero KB";
        QTest::newRow("one byte") << qint64(1) << "1 byte";
        QTest::newRow("bytes") << qint64(532) << "532 bytes";
        QTest::newRow("999 bytes") << qint64(999) << "999 bytes";
        QTest::newRow("1 KB") << qint64(1000) << "1 KB";
        QTest::newRow("KB whole") << qint64(12'345) << "12 KB";
        // Kilobytes are shown whole, so 1.5 is rounded to 2; a decimal appears only from megabytes
        // up.
        QTest::newRow("KB rounds") << qint64(1'500) << "2 KB";
        QTest::newRow("999 KB") << qint64(999'499) << "999 KB";
        // The unit has to be chosen with the rounding in mind: 999.999 KB would round to "1000
        // KB", so it moves on to the next unit, while 999,499 above still rounds down to 999.
        QTest::newRow("rounds up into MB") << qint64(999'999) << "1 MB";
        QTest::newRow("MB one decimal") << qint64(310'200'000) << "310.2 MB";
        QTest::newRow("MB whole drops .0") << qint64(5'000'000) << "5 MB";
        QTest::newRow("GB") << qint64(1'300'000'000) << "1.3 GB";
        // 2^30 bytes is 1.07 in units of 10^9 and rounds to 1.1; with binary units it would be
        // exactly 1.
        QTest::newRow("decimal, not binary") << qint64(1'073'741'824) << "1.1 GB";
        QTest::newRow("TB") << qint64(2'000'000'000'000) << "2 TB";
        QTest::newRow("negative") << qint64(-532) << "-532 bytes";
        // The top of the qint64 range, about 9.22 * 10^18, needs units up to EB.
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "9.2 EB";
    }
    void byteCount()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, expected);
        QCOMPARE(Format::byteCount(bytes), expected);
    }

    void relativeDate_data()
    {
        QTest::addColumn<qint64>("offset"); // seconds from now
        QTest::addColumn<QString>("expected");
        QTest::newRow("now") << qint64(0) << "now";
        QTest::newRow("1 second ago") << qint64(-1) << "1 second ago";
        // 150 seconds are two and a half minutes: the count is cut down, not rounded.
        QTest::newRow("minutes") << qint64(-150) << "2 minutes ago";
        QTest::newRow("1 hour") << qint64(-3600) << "1 hour ago";
        QTest::newRow("2 days ago") << qint64(-2 * 86400 - 5) << "2 days ago";
        QTest::newRow("in 3 weeks") << qint64(21 * 86400) << "in 3 weeks";
        // A larger unit takes over as soon as one of it is full, so seven days read as a week.
        QTest::newRow("1 week") << qint64(-7 * 86400) << "1 week ago";
        QTest::newRow("months") << qint64(-65 * 86400) << "2 months ago";
        QTest::newRow("1 year") << qint64(-400 * 86400) << "1 year ago";
        // 1825 days without leap days, two short of five calendar years from the fixed date. A
        // strict calendar count cut down to whole years would give four.
        QTest::newRow("in 5 years") << qint64(5 * 365 * 86400) << "in 5 years";
    }
    void relativeDate()
    {
        QFETCH(qint64, offset);
        QFETCH(QString, expected);
        const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
        QCOMPARE(Format::relativeDate(now.addSecs(offset), now), expected);
    }

    void list_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("one") << QStringList{"Mail"} << "Mail";
        QTest::newRow("two") << QStringList{"Mail", "Notes"} << "Mail and Notes";
        // Commas separate all but the last two items, and there is none before "and".
        QTest::newRow("three") << QStringList{"Mail", "Notes", "Preview"} << "Mail, Notes and Preview";
        QTest::newRow("four") << QStringList{"A", "B", "C", "D"} << "A, B, C and D";
    }
    void list()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, expected);
        QCOMPARE(Format::list(items), expected);
    }

    void count_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("small") << qint64(7) << "7";
        QTest::newRow("grouped") << qint64(12'345) << "12,345";
        QTest::newRow("negative") << qint64(-1'000'000) << "-1,000,000";
    }
    void count()
    {
        QFETCH(qint64, n);
        QFETCH(QString, expected);
        QCOMPARE(Format::count(n), expected);
    }

    // Numbers in the locale's own form, the byte units as they are; the C locale writes English.
    void localeNumbers_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("count");
        QTest::newRow("German") << "de_DE" << qint64(1'500'000'000) << "1,5 GB"
                                << "1.500.000.000";
        // The dot in "12.345" groups thousands, while the size is rounded to whole kilobytes and
        // needs no separator.
        QTest::newRow("German whole") << "de_DE" << qint64(12'345) << "12 KB"
                                      << "12.345";
        // French groups digits with U+202F, a narrow no-break space, written as an escape because
        // it looks like an ordinary space in the source.
        QTest::newRow("French") << "fr_FR" << qint64(310'200'000) << "310,2 MB"
                                << QString::fromUtf8("310\u202f200\u202f000");
        QTest::newRow("English") << "en_GB" << qint64(1'300'000'000) << "1.3 GB"
                                 << "1,300,000,000";
        // Qt's C locale leaves out group separators by default, so the commas have to come from
        // the formatter.
        QTest::newRow("C") << "C" << qint64(1'300'000'000) << "1.3 GB"
                           << "1,300,000,000";
    }
    void localeNumbers()
    {
        QFETCH(QString, locale);
        QFETCH(qint64, bytes);
        QFETCH(QString, size);
        QFETCH(QString, count);
        QLocale::setDefault(QLocale(locale));
        // Both texts are made while the row's locale is the default and compared only after the
        // reset. A failing QCOMPARE returns at once and would otherwise leave that locale set for
        // the rows that follow.
        const QString shownSize = Format::byteCount(bytes);
        const QString shownCount = Format::count(bytes);
        QLocale::setDefault(QLocale::c());
        QCOMPARE(shownSize, size);
        QCOMPARE(shownCount, count);
    }
};

QTEST_GUILESS_MAIN(TestFormatters)
#include "tst_formatters.moc"
