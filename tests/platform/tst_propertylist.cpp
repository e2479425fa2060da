#include "platform/Bundle.h"
#include "platform/PropertyList.h"
#include "support/TestDir.h"

#include <QTest>

#include <cstdlib>

#include <plist/plist.h>

namespace {

// The same values as a binary property list, written with libplist itself.
QByteArray binaryInfo()
{
    plist_t dict = plist_new_dict();
    plist_dict_set_item(dict, "CFBundleIdentifier", plist_new_string("com.example.Binary"));
    plist_dict_set_item(dict, "CFBundleName", plist_new_string("Binäry"));
    plist_dict_set_item(dict, "LSUIElement", plist_new_bool(1));
    plist_dict_set_item(dict, "Count", plist_new_uint(42));
    plist_dict_set_item(dict, "Negative", plist_new_uint(uint64_t(-7)));
    plist_dict_set_item(dict, "Ratio", plist_new_real(0.5));
    plist_dict_set_item(dict, "Blob", plist_new_data("\x00\x01\xff", 3));
    plist_t array = plist_new_array();
    plist_array_append_item(array, plist_new_string("one"));
    plist_array_append_item(array, plist_new_uint(2));
    plist_dict_set_item(dict, "List", array);
    char *bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(dict, &bytes, &length);
    const QByteArray result(bytes, qsizetype(length));
    free(bytes);
    plist_free(dict);
    return result;
}

} // namespace

class TestPropertyList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void xmlTypes()
    {
        const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>Label</key><string>com.example.agent &amp; "quoted"</string>
  <key>Disabled</key><false/>
  <key>KeepAlive</key><true/>
  <key>Nice</key><integer>-5</integer>
  <key>Interval</key><integer>3600</integer>
  <key>Ratio</key><real>2.5</real>
  <key>When</key><date>2001-01-02T00:00:00Z</date>
  <key>Data</key><data>AAH/</data>
  <key>Args</key><array><string>/bin/sh</string><string>-c</string></array>
  <key>Nested</key><dict><key>Deep</key><string>yes</string></dict>
</dict></plist>)";
        const QVariant parsed = PropertyList::parse(xml);
        QCOMPARE(parsed.typeId(), QMetaType::QVariantMap);
        const QVariantMap map = parsed.toMap();
        QCOMPARE(map.value("Label").toString(), QStringLiteral("com.example.agent & \"quoted\""));
        QCOMPARE(map.value("Disabled").typeId(), QMetaType::Bool);
        QCOMPARE(map.value("Disabled").toBool(), false);
        QCOMPARE(map.value("KeepAlive").toBool(), true);
        QCOMPARE(map.value("Nice").toLongLong(), -5);
        QCOMPARE(map.value("Interval").toLongLong(), 3600);
        QCOMPARE(map.value("Ratio").toDouble(), 2.5);
        QCOMPARE(map.value("When").toDateTime(), QDateTime(QDate(2001, 1, 2), QTime(0, 0), Qt::UTC));
        QCOMPARE(map.value("Data").toByteArray(), QByteArray("\x00\x01\xff", 3));
        QCOMPARE(map.value("Args").toStringList(), QStringList({"/bin/sh", "-c"}));
        QCOMPARE(map.value("Nested").toMap().value("Deep").toString(), QStringLiteral("yes"));
    }

    void binaryTypes()
    {
        const QByteArray bytes = binaryInfo();
        QVERIFY(bytes.startsWith("bplist00"));
        const QVariantMap map = PropertyList::parse(bytes).toMap();
        QCOMPARE(map.value("CFBundleIdentifier").toString(), QStringLiteral("com.example.Binary"));
        QCOMPARE(map.value("CFBundleName").toString(), QStringLiteral("Binäry"));
        QCOMPARE(map.value("LSUIElement").toBool(), true);
        QCOMPARE(map.value("Count").toLongLong(), 42);
        QCOMPARE(map.value("Negative").toLongLong(), -7);
        QCOMPARE(map.value("Ratio").toDouble(), 0.5);
        QCOMPARE(map.value("Blob").toByteArray(), QByteArray("\x00\x01\xff", 3));
        QCOMPARE(map.value("List").toList().size(), 2);
        QCOMPARE(map.value("List").toList().at(1).toLongLong(), 2);
    }

    void unreadableInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("hello, world");
        QTest::newRow("truncated xml") << QByteArray("<?xml version=\"1.0\"?><plist><dict><key>a</key>");
        QTest::newRow("truncated binary") << binaryInfo().left(20);
        QTest::newRow("binary header only") << QByteArray("bplist00");
    }
    void unreadableInput()
    {
        QFETCH(QByteArray, bytes);
        const QVariant parsed = PropertyList::parse(bytes);
        QVERIFY(!parsed.isValid() || parsed.typeId() != QMetaType::QVariantMap || parsed.toMap().isEmpty());
    }

    void readFile()
    {
        TestDir dir;
        const Location binary = dir.makeFile("b.plist", binaryInfo());
        QCOMPARE(PropertyList::read(binary).toMap().value("CFBundleIdentifier").toString(),
                 QStringLiteral("com.example.Binary"));
        QVERIFY(!PropertyList::read(dir.path("missing.plist")).isValid());
        QVERIFY(!PropertyList::read(dir.makeDir("folder.plist")).isValid());
        QVERIFY(!PropertyList::read(binary, 10).isValid()); // larger than allowed
    }

    void bundleFromXml()
    {
        TestDir dir;
        const Location app = dir.makeBundle("/Applications/Mail Helper.app", "com.example.mail",
                                            {{"CFBundleName", "Mail"},
                                             {"CFBundleDisplayName", "Mail Display"},
                                             {"CFBundleShortVersionString", "2.1"},
                                             {"CFBundleExecutable", "MailHelper"},
                                             {"LSBackgroundOnly", true}});
        const std::optional<Bundle> bundle = Bundle::open(app);
        QVERIFY(bundle);
        QCOMPARE(bundle->identifier(), QStringLiteral("com.example.mail"));
        QCOMPARE(bundle->displayName(), QStringLiteral("Mail Display"));
        QCOMPARE(bundle->shortVersion(), QStringLiteral("2.1"));
        QCOMPARE(bundle->executableName(), QStringLiteral("MailHelper"));
        QCOMPARE(bundle->activationPolicy(), Bundle::ActivationPolicy::Prohibited);
        QCOMPARE(bundle->location(), app);
    }

    void bundleFromBinary()
    {
        TestDir dir;
        const Location app = dir.makeDir("/Applications/Binary.app");
        dir.makeFile("/Applications/Binary.app/Contents/Info.plist", binaryInfo());
        const std::optional<Bundle> bundle = Bundle::open(app);
        QVERIFY(bundle);
        QCOMPARE(bundle->identifier(), QStringLiteral("com.example.Binary"));
        QCOMPARE(bundle->displayName(), QStringLiteral("Binäry"));
        QCOMPARE(bundle->activationPolicy(), Bundle::ActivationPolicy::Accessory);
    }

    void bundleWithoutInfo()
    {
        TestDir dir;
        // No Info.plist, or one that is garbage: a bundle with no identifier, named after its folder.
        const std::optional<Bundle> bare = Bundle::open(dir.makeDir("/Applications/Bare Tool.app"));
        QVERIFY(bare);
        QCOMPARE(bare->identifier(), QString());
        QCOMPARE(bare->displayName(), QStringLiteral("Bare Tool"));
        QCOMPARE(bare->activationPolicy(), Bundle::ActivationPolicy::Regular);

        dir.makeFile("/Applications/Broken.app/Contents/Info.plist", "<plist><dict><key>CFBundleIdentifier");
        const std::optional<Bundle> broken = Bundle::open(dir.path("/Applications/Broken.app"));
        QVERIFY(broken);
        QCOMPARE(broken->identifier(), QString());

        // An identifier that is not a string is no identifier.
        dir.makeBundle("/Applications/Odd.app", {}, {{"CFBundleIdentifier", 12}});
        QCOMPARE(Bundle::open(dir.path("/Applications/Odd.app"))->identifier(), QString());

        QVERIFY(!Bundle::open(dir.makeFile("/Applications/File.app", "x")));
        QVERIFY(!Bundle::open(dir.path("/Applications/Missing.app")));
    }
};

QTEST_GUILESS_MAIN(TestPropertyList)
#include "tst_propertylist.moc"
