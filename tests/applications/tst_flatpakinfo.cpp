/*
 * Checks how FlatpakInfo turns the text of a sandbox description into an ID and an app path, and
 * that it reports nothing for processes outside a sandbox. Rows from parse_data() feed parse(),
 * where an empty expected ID stands for a parse that must return no value, so the path is then not
 * compared.
 */
#include "applications/FlatpakInfo.h"

#include <QTest>

#include <unistd.h>

class TestFlatpakInfo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void ownProcessIsNoSandbox();
};

void TestFlatpakInfo::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("id"); // empty: nothing
    QTest::addColumn<QByteArray>("appPath");

    QTest::newRow("as Flatpak writes it")
        << QByteArray("[Application]\nname=org.example.Notes\nruntime=runtime/org.x.Platform/x86_64/46\n\n"
                      "[Instance]\ninstance-id=123\napp-path=/var/lib/flatpak/app/org.example.Notes/x86_64/"
                      "stable/ab/files\n")
        << "org.example.Notes" << QByteArray("/var/lib/flatpak/app/org.example.Notes/x86_64/stable/ab/files");
    QTest::newRow("spaces, no instance")
        << QByteArray("[Application]\n name = org.example.Notes \n") << "org.example.Notes" << QByteArray();
    // `files` has no leading slash, so the path is dropped while the ID still counts, even though
    // its group comes second.
    QTest::newRow("relative app path ignored")
        << QByteArray("[Instance]\napp-path=files\n[Application]\nname=org.example.Notes\n")
        << "org.example.Notes" << QByteArray();
    QTest::newRow("name in another group")
        << QByteArray("[Runtime]\nname=org.example.Notes\n") << "" << QByteArray();
    QTest::newRow("not a Flatpak ID") << QByteArray("[Application]\nname=../../etc\n") << "" << QByteArray();
    // The explicit length keeps the bytes behind the embedded NUL, where a plain literal would
    // end.
    QTest::newRow("garbage") << QByteArray("\xff\xfe\0[[=\n", 7) << "" << QByteArray();
}

void TestFlatpakInfo::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, id);
    QFETCH(QByteArray, appPath);
    const std::optional<FlatpakInfo> info = FlatpakInfo::parse(text);
    QCOMPARE(info.has_value(), !id.isEmpty());
    if (!info)
        return;
    QCOMPARE(info->id, id);
    QCOMPARE(info->appPath.value_or(Location()).native(), appPath);
}

void TestFlatpakInfo::ownProcessIsNoSandbox()
{
    QVERIFY(!FlatpakInfo::ofProcess(::getpid()));
    // Linux process IDs stay below 4194304, so no process can have this one.
    QVERIFY(!FlatpakInfo::ofProcess(0x7ffffff0));
}

QTEST_GUILESS_MAIN(TestFlatpakInfo)
#include "tst_flatpakinfo.moc"
