/*
 * Checks which property lists lead to a launchctl bootout call and with which arguments. The test
 * writes each row's content to a fixture file and passes its location to
 * LaunchAgentUnloader::bootoutArguments(). It then compares the returned list, or expects none
 * where the row's target is empty. Nothing is unloaded, as only the arguments are built.
 */
#include "support/TestDir.h"
#include "uninstaller/LaunchAgentUnloader.h"

#include <QTest>

#include <unistd.h>

class TestLaunchAgentUnloader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bootoutArguments_data();
    void bootoutArguments();
};

void TestLaunchAgentUnloader::bootoutArguments_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("target"); // empty: no launchctl call
    // Takes a QVariant rather than a string so that one row can store the number 7 as its label.
    const auto labelled = [](const QVariant &label) {
        return TestDir::xmlPropertyList({{QStringLiteral("Label"), label}});
    };
    // The domain carries the id of the user running the test, so it is built at run time: for user
    // 501 the first row expects gui/501/com.example.Foo.agent.
    const QByteArray gui = "gui/" + QByteArray::number(::getuid()) + '/';
    QTest::newRow("user agent") << "Library/LaunchAgents/a.plist" << labelled("com.example.Foo.agent")
                                << gui + "com.example.Foo.agent";
    QTest::newRow("system agent") << "/Library/LaunchAgents/a.plist" << labelled("com.example.Foo")
                                  << gui + "com.example.Foo";
    // The label must come through unchanged as part of one argument, with no quoting or escaping
    // added.
    QTest::newRow("label with shell characters")
        << "Library/LaunchAgents/a.plist" << labelled("x'; rm -rf ~ #") << gui + "x'; rm -rf ~ #";
    QTest::newRow("daemon: left to the Trash mover")
        << "/Library/LaunchDaemons/a.plist" << labelled("com.example.d") << QByteArray();
    QTest::newRow("other folder") << "Library/Preferences/a.plist" << labelled("com.example.p")
                                  << QByteArray();
    // A property list that is well formed but names no job gives nothing to unload, so the result
    // is empty rather than a target without a label.
    QTest::newRow("no label") << "Library/LaunchAgents/a.plist"
                              << TestDir::xmlPropertyList({{QStringLiteral("Program"), QStringLiteral("/x")}})
                              << QByteArray();
    QTest::newRow("label not a string") << "Library/LaunchAgents/a.plist" << labelled(7) << QByteArray();
    QTest::newRow("not a dictionary")
        << "Library/LaunchAgents/a.plist" << QByteArray("<plist version=\"1.0\"><array/></plist>")
        << QByteArray();
    QTest::newRow("garbage") << "Library/LaunchAgents/a.plist" << QByteArray("\x01\x02garbage")
                             << QByteArray();
}

void TestLaunchAgentUnloader::bootoutArguments()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, target);
    TestDir t;
    const std::optional<QByteArrayList> arguments =
        LaunchAgentUnloader::bootoutArguments(t.makeFile(file, content));
    // An empty target stands for no arguments at all, which differs from an empty argument list.
    if (target.isEmpty())
        QVERIFY(!arguments);
    else
        QCOMPARE(arguments, std::optional<QByteArrayList>(QByteArrayList{"bootout", target}));
}

QTEST_GUILESS_MAIN(TestLaunchAgentUnloader)
#include "tst_launchagentunloader.moc"
