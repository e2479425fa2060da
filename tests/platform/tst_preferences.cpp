/*
 * Checks how stored values, registered defaults and neutral fallbacks combine when a preference is
 * read. A stored value wins over a default, and a key with neither reads as zero, empty or the
 * caller's fallback. The tests share the object from Preferences::instance(), so each uses keys of
 * its own. Each also creates its TestDir before touching preferences, because the storage path
 * lies in that folder's home.
 */
#include "platform/Preferences.h"
#include "support/TestDir.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

class TestPreferences : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsApplyOnlyWhileNothingStored()
    {
        TestDir dir;
        Preferences &prefs = Preferences::instance();
        prefs.registerDefaults({{"test.number", 250}, {"test.text", "default text"}});
        QCOMPARE(prefs.integer("test.number"), 250);
        QCOMPARE(prefs.string("test.text"), QStringLiteral("default text"));
        QVERIFY(!prefs.hasUserValue("test.number"));
        // Registering never writes: no preferences file comes into being.
        QVERIFY(!QFile::exists(Preferences::storagePath()));
        QVERIFY(Preferences::storagePath().startsWith(dir.home()));

        prefs.setValue("test.number", 100);
        QCOMPARE(prefs.integer("test.number"), 100);
        QVERIFY(prefs.hasUserValue("test.number"));
        // Registering again (the next launch) doesn't override what the user stored.
        prefs.registerDefaults({{"test.number", 500}});
        QCOMPARE(prefs.integer("test.number"), 100);

        prefs.remove("test.number");
        // The default that shows again is 500 and not 250: a later registration replaces the
        // earlier default even while a stored value hides it.
        QCOMPARE(prefs.integer("test.number"), 500);
        QVERIFY(!prefs.hasUserValue("test.number"));

        // The file was written by setValue() and has to remain after remove(), or the open fails.
        // It is searched for the defaults to show that neither storing nor removing a value writes
        // them out.
        QFile file(Preferences::storagePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        QVERIFY2(!stored.contains("500") && !stored.contains("default text"), stored.constData());
    }

    void unregisteredKeysReadNeutrally()
    {
        TestDir dir;
        Preferences &prefs = Preferences::instance();
        QCOMPARE(prefs.integer("test.never"), 0);
        QCOMPARE(prefs.string("test.never"), QString());
        QVERIFY(!prefs.value("test.never").isValid());
        // Here the caller supplies the fallback, and it is returned because the key has neither a
        // stored value nor a default.
        QCOMPARE(prefs.boolean("test.never", true), true);
    }

    void garbageInTheFile_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<QString>("string");
        QTest::newRow("text where a number belongs") << QByteArray("k=lots") << qint64(0) << "lots";
        // The quotes keep the spaces in the string, while the integer reading ignores them.
        QTest::newRow("number with spaces") << QByteArray("k=\" 42 \"") << qint64(42) << " 42 ";
        QTest::newRow("real number truncates") << QByteArray("k=3.7") << qint64(3) << "3.7";
        // The whole text has to be a number: the leading 12 is not taken on its own.
        QTest::newRow("number then text") << QByteArray("k=12abc") << qint64(0) << "12abc";
        QTest::newRow("empty") << QByteArray("k=") << qint64(0) << "";
        QTest::newRow("infinity") << QByteArray("k=inf") << qint64(0) << "inf";
        // A value beyond the range of qint64 reads as 0 and is not clamped to the largest integer.
        QTest::newRow("huge") << QByteArray("k=1e300") << qint64(0) << "1e300";
        // An unquoted comma makes the value a list, which is neither a number nor a single string,
        // so both readings are neutral.
        QTest::newRow("a list") << QByteArray("k=a, b") << qint64(0) << "";
        QTest::newRow("negative") << QByteArray("k=-5") << qint64(-5) << "-5";
    }
    void garbageInTheFile()
    {
        QFETCH(QByteArray, line);
        QFETCH(qint64, integer);
        QFETCH(QString, string);
        TestDir dir;
        const QString path = Preferences::storagePath();
        // QFile does not create missing parent folders, so the open below would fail without this.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\n" + line + "\n");
        // Closing flushes the buffered line to disk before the preferences read the file.
        file.close();
        QCOMPARE(Preferences::instance().integer("k"), integer);
        QCOMPARE(Preferences::instance().string("k"), string);
    }

    void unreadableFileReadsAsNothingStored()
    {
        TestDir dir;
        const QString path = Preferences::storagePath();
        QDir().mkpath(path); // a folder where the file belongs
        Preferences::instance().registerDefaults({{"test.folder", 7}});
        QCOMPARE(Preferences::instance().integer("test.folder"), 7);
        QVERIFY(!Preferences::instance().hasUserValue("test.folder"));
    }

    void textSurvivesRoundTrip()
    {
        TestDir dir;
        // The text gathers characters that mean something in an INI file, such as the comma that
        // splits a list, quotes, backslashes, line breaks and a leading @. Each has to be escaped
        // on writing and restored on reading.
        const QString text = QStringLiteral("/a, b\n/c \"quoted\"\n/back\\slash\n@odd=value;#x");
        Preferences::instance().setValue("test.list", text);
        QCOMPARE(Preferences::instance().string("test.list"), text);
    }

    void changesAreSignalled()
    {
        TestDir dir;
        // The spy has to be connected before the first change, since it records only later
        // signals. Storing and removing give one signal each, with the key as the first argument.
        QSignalSpy spy(&Preferences::instance(), &Preferences::changed);
        Preferences::instance().setValue("test.signal", 1);
        Preferences::instance().remove("test.signal");
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("test.signal"));
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
