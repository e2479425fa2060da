/*
 * Checks how property lists become QVariant values, from XML and from the binary form, and how
 * bundles take their properties from them. Small builders make the input: binaryInfo() through
 * libplist, xmlNested() as text, and TestDir for raw binary arrays and files on disk. The parser
 * tests cover value types, broken input and the nesting limit of 64 from both sides. The later
 * tests go through files, first with PropertyList::read() and its size limit, then with
 * Bundle::open().
 */
#include "platform/Bundle.h"
#include "platform/PropertyList.h"
#include "support/TestDir.h"

#include <QFileInfo>
#include <QTest>

#include <cstdlib>

#include <plist/plist.h>

namespace {

// Serves twice: as the largest file that read() accepts by default, and as the bound that the
// hostile inputs stay below.
constexpr qint64 kOneMiB = 1024 * 1024;

// The same values as a binary property list, written with libplist itself.
QByteArray binaryInfo()
{
    // The dictionary takes ownership of each node put into it, and the array of its entries, so
    // freeing the dictionary at the end releases them all. Freeing a node separately would release
    // it twice.
    plist_t dict = plist_new_dict();
    plist_dict_set_item(dict, "CFBundleIdentifier", plist_new_string("com.example.Binary"));
    plist_dict_set_item(dict, "CFBundleName", plist_new_string("Binäry"));
    plist_dict_set_item(dict, "LSUIElement", plist_new_bool(1));
    plist_dict_set_item(dict, "Count", plist_new_uint(42));
    // The cast turns -7 into 18446744073709551609, which has the same 64 bits. binaryTypes()
    // expects -7 again when the value is read as a signed number.
    plist_dict_set_item(dict, "Negative", plist_new_uint(uint64_t(-7)));
    plist_dict_set_item(dict, "Ratio", plist_new_real(0.5));
    // The length is passed explicitly because the data starts with a NUL byte, which would end a C
    // string at once.
    plist_dict_set_item(dict, "Blob", plist_new_data("\x00\x01\xff", 3));
    plist_t array = plist_new_array();
    plist_array_append_item(array, plist_new_string("one"));
    plist_array_append_item(array, plist_new_uint(2));
    plist_dict_set_item(dict, "List", array);
    char *bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(dict, &bytes, &length);
    // QByteArray copies the bytes here, so the buffer that libplist allocated can be freed on the
    // next line.
    const QByteArray result(bytes, qsizetype(length));
    free(bytes);
    plist_free(dict);
    return result;
}

// `depth` arrays (or dictionaries) in an XML property list, each holding the next.
QByteArray xmlNested(int depth, bool dictionaries = false, const QByteArray &inside = {})
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i) {
        out += dictionaries ? "<dict>" : "<array>";
        // A nested dictionary needs a key in front of it, but the innermost one has no value to
        // name. Depth 2 gives <dict><key>k</key><dict></dict></dict>; a key in the last one would
        // stand without a value and make the list malformed.
        if (dictionaries && i + 1 < depth)
            out += "<key>k</key>";
    }
    // The extra content lands in the innermost container, so it does not change how deep the
    // containers nest.
    out += inside;
    for (int i = 0; i < depth; ++i)
        out += dictionaries ? "</dict>" : "</array>";
    return out + "</plist>";
}

// How many arrays and dictionaries nest along the first entries.
int nesting(QVariant value)
{
    // Walks down in a loop, not by recursion, so deep values cost no stack. An empty container
    // still counts as a level: for [[]] the first round steps to the inner array, the second
    // leaves an invalid value, and the third returns 2.
    int levels = 0;
    for (;;) {
        if (value.typeId() == QMetaType::QVariantList) {
            // The list keeps the entries alive while value, which held them, is overwritten with
            // the first one.
            const QVariantList list = value.toList();
            value = list.isEmpty() ? QVariant() : list.first();
        } else if (value.typeId() == QMetaType::QVariantMap) {
            const QVariantMap map = value.toMap();
            value = map.isEmpty() ? QVariant() : map.first();
        } else {
            return levels;
        }
        ++levels;
    }
}

} // namespace

class TestPropertyList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void xmlTypes()
    {
        // The sample has one entry for each type, including an escaped ampersand that must come
        // back as a plain one. The base64 text AAH/ stands for the three bytes 00 01 FF.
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
        // The type is checked as well as the value, because a missing key would also read as
        // false.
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
        // Makes sure that the sample really is binary, so the checks below exercise the binary
        // reader and not the XML one.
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
        // Twenty bytes hold the 8-byte header and the start of the objects. The trailer at the end
        // of a binary list, which says where its objects are, is cut off.
        QTest::newRow("truncated binary") << binaryInfo().left(20);
        QTest::newRow("binary header only") << QByteArray("bplist00");
    }
    void unreadableInput()
    {
        QFETCH(QByteArray, bytes);
        const QVariant parsed = PropertyList::parse(bytes);
        // Accepts any result except a dictionary with entries, so the parser may return an invalid
        // value, some other type or an empty map.
        QVERIFY(!parsed.isValid() || parsed.typeId() != QMetaType::QVariantMap || parsed.toMap().isEmpty());
    }

    // Planted files meant to exhaust the stack or the memory of the reader, or to nest deeper for
    // libplist than a plain count of tags shows: each reads as no property list.
    void hostileNesting_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("100,000 nested binary arrays") << TestDir::nestedBinaryArrays(100000);
        QTest::newRow("65 nested binary arrays") << TestDir::nestedBinaryArrays(65);
        // Each of the first 40 arrays refers twice to the next, and the last is empty. Only 41
        // objects are stored and the depth stays below 64, but expanding every reference would
        // give 2^40 copies of the innermost array. A depth limit alone therefore does not stop it.
        QList<QList<quint32>> doubling(41);
        for (quint32 i = 0; i < 40; ++i)
            doubling[i] = {i + 1, i + 1};
        QTest::newRow("binary arrays each holding the next twice") << TestDir::binaryArrays(doubling);
        // Object 0 lists itself as its only entry, so following the references would never end.
        QTest::newRow("binary array holding itself") << TestDir::binaryArrays({{0}});
        // The list has a single object, so index 7 points past the end of its table.
        QTest::newRow("binary reference to nothing") << TestDir::binaryArrays({{7}});
        // An opening and a closing tag take 15 bytes together, so 60,000 pairs make about 900,000
        // bytes. That is under 1 MiB, and the nesting has to be what rejects it.
        QTest::newRow("60,000 nested XML arrays") << xmlNested(60000);
        QTest::newRow("65 nested XML arrays") << xmlNested(65);
        QTest::newRow("65 nested XML dictionaries") << xmlNested(65, true);
        // libplist skips quoted text while it looks for the end of a tag or an instruction, so
        // these hide their closing tags from it.
        QTest::newRow("closing tags in a quoted attribute")
            << QByteArray("<plist><array>" + QByteArray("<array x=\"></array>\">").repeated(70) +
                          QByteArray("</array>").repeated(71) + "</plist>");
        // A scan that ends the instruction at the first ?> sees each array closed again at once
        // and never counts more than two levels. With the quoted text skipped, the 70 arrays stay
        // open inside the first one, which makes 71 levels and passes the limit. The row before
        // does the same with an attribute.
        QTest::newRow("closing tags in a quoted instruction")
            << QByteArray("<plist><array>" + QByteArray("<array><?x \"?></array>\" ?>").repeated(70) +
                          QByteArray("</array>").repeated(71) + "</plist>");
    }
    void hostileNesting()
    {
        QFETCH(QByteArray, bytes);
        // Keeps every input within the size that read() accepts, so that a size limit could not be
        // what turns it away.
        QVERIFY(bytes.size() < kOneMiB);
        QVERIFY(!PropertyList::parse(bytes).isValid());
    }

    void nestingWithinTheLimitIsRead()
    {
        // The limit is inclusive: 64 levels are read, while the 65-level rows above are refused.
        QCOMPARE(nesting(PropertyList::parse(TestDir::nestedBinaryArrays(64))), 64);
        QCOMPARE(nesting(PropertyList::parse(xmlNested(64))), 64);
        QCOMPARE(nesting(PropertyList::parse(xmlNested(64, true))), 64);
        // Binary objects referred to from many places, as writers share equal strings.
        const QVariantList shared = PropertyList::parse(TestDir::binaryArrays({{1, 1, 1}, {}})).toList();
        // Three references to one empty array count as three entries. Repetition is allowed,
        // unlike the array that holds itself.
        QCOMPARE(shared.size(), 3);
        // Markup that only looks like elements: a comment, CDATA, quoted text in the declarations.
        const QByteArray tags = QByteArray("<array>").repeated(100);
        // Counting the 100 tags in the comment or in the CDATA section as elements would go far
        // past the limit and reject a list that nests only 64 deep.
        const QVariant commented = PropertyList::parse(
            xmlNested(64, false, "<!-- " + tags + " --><string><![CDATA[" + tags + "]]></string>"));
        QCOMPARE(nesting(commented), 64);
        QVariant innermost = commented;
        // Peels off the 64 arrays one at a time, which leaves the string in the innermost one. Its
        // text has to be the tags themselves, unchanged.
        for (int i = 0; i < 64; ++i)
            innermost = innermost.toList().first();
        QCOMPARE(innermost.toString(), QString::fromLatin1(tags));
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

        // An Info.plist up to 1 MiB is read, a larger one is not.
        const QByteArray empty =
            TestDir::xmlPropertyList({{"CFBundleIdentifier", "com.example.Big"}, {"Pad", ""}});
        // The list with an empty Pad gives the fixed overhead, and each x adds one byte, so the
        // padding brings the file to exactly 1048576 bytes and then to 1048577.
        for (const qint64 size : {kOneMiB, kOneMiB + 1}) {
            const QVariantMap info = {{"CFBundleIdentifier", "com.example.Big"},
                                      {"Pad", QString(size - empty.size(), u'x')}};
            const Location file = dir.makeFile("big.plist", TestDir::xmlPropertyList(info));
            // Guards the arithmetic above: if the file missed the intended size, the check of the
            // limit would prove nothing.
            QCOMPARE(QFileInfo(file.path()).size(), size);
            QCOMPARE(PropertyList::read(file).isValid(), size <= kOneMiB);
        }
    }

    void bundleFromXml()
    {
        TestDir dir;
        // The folder name, CFBundleName and CFBundleDisplayName all differ, so the name that comes
        // back shows which source wins: the display name.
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
        // LSBackgroundOnly gives the Prohibited policy. The binary sample sets LSUIElement
        // instead, which gives Accessory, and a bundle with neither is Regular.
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
        // The binary sample has no CFBundleDisplayName, so CFBundleName is used.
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

        // The text breaks off inside the key. The bundle still has to open, since a damaged
        // Info.plist costs it only its properties.
        dir.makeFile("/Applications/Broken.app/Contents/Info.plist", "<plist><dict><key>CFBundleIdentifier");
        const std::optional<Bundle> broken = Bundle::open(dir.path("/Applications/Broken.app"));
        QVERIFY(broken);
        QCOMPARE(broken->identifier(), QString());

        // An identifier that is not a string is no identifier.
        dir.makeBundle("/Applications/Odd.app", {}, {{"CFBundleIdentifier", 12}});
        // The number 12 must not turn into the text "12", and the bundle itself must still open.
        QCOMPARE(Bundle::open(dir.path("/Applications/Odd.app"))->identifier(), QString());

        // Only an existing folder opens as a bundle: a plain file with the .app suffix and a
        // missing path both give nothing.
        QVERIFY(!Bundle::open(dir.makeFile("/Applications/File.app", "x")));
        QVERIFY(!Bundle::open(dir.path("/Applications/Missing.app")));
    }
};

QTEST_GUILESS_MAIN(TestPropertyList)
#include "tst_propertylist.moc"
