/*
 * Feeds raw paths through Location::fromNative() and standardized() and compares the resulting
 * bytes. The paths need not exist, since the expected results follow from the text alone.
 */
#include "platform/Location.h"

#include <QTest>

// Standardizing a location by name only, as bundle locations are compared.
class TestLocation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void standardized_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("standardized");
        QTest::newRow("already standard")
            << QByteArray("/Applications/Writer.app") << QByteArray("/Applications/Writer.app");
        QTest::newRow("dot") << QByteArray("/Applications/./Writer.app")
                             << QByteArray("/Applications/Writer.app");
        // The name before ".." is simply dropped. On disk the result could differ if that folder
        // were a link.
        QTest::newRow("dot dot") << QByteArray("/Applications/Utilities/../Writer.app")
                                 << QByteArray("/Applications/Writer.app");
        QTest::newRow("repeated slashes")
            << QByteArray("//Applications///Writer.app//") << QByteArray("/Applications/Writer.app");
        // With nothing left to drop, a further ".." has no effect.
        QTest::newRow("above the root stays at the root")
            << QByteArray("/../../Writer.app") << QByteArray("/Writer.app");
        QTest::newRow("the root") << QByteArray("/.") << QByteArray("/");
        // Only a component that is exactly "." or ".." is special; "..b", "c." and "..." stay.
        QTest::newRow("dots inside names are names")
            << QByteArray("/a/..b/c./...") << QByteArray("/a/..b/c./...");
        QTest::newRow("bytes that are not UTF-8")
            << QByteArray("/a/\xff\xfe/./x") << QByteArray("/a/\xff\xfe/x");
    }

    void standardized()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, standardized);
        QCOMPARE(Location::fromNative(path).standardized().native(), standardized);
    }
};

QTEST_MAIN(TestLocation)
#include "tst_location.moc"
