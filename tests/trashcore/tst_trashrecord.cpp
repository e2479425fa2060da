/*
 * Checks the text side of the Trash with tables of rows: the name tried for a numbered attempt, a
 * record written and read back, and the path a record stores. Qt Test runs each _data slot first,
 * then the slot of the same name once for each row, which fetches the columns and compares. Paths
 * and names are compared as QByteArray because they are plain bytes that need not be UTF-8. The
 * slots share no state, so a row can be run alone.
 */
#include "trashcore/TrashRecord.h"

#include <QTest>

// The record text of the freedesktop.org Trash and the names tried for an item.
class TestTrashRecord : public QObject
{
    Q_OBJECT

    static QByteArray bytes(const std::string &text) { return QByteArray::fromStdString(text); }

private Q_SLOTS:
    void candidateName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("attempt");
        QTest::addColumn<QByteArray>("expected");
        // Attempt 1 is the name itself; a number appears only from attempt 2 on.
        QTest::newRow("first try") << QByteArray("clip.mov") << 1 << QByteArray("clip.mov");
        QTest::newRow("number before the extension")
            << QByteArray("clip.mov") << 2 << QByteArray("clip 2.mov");
        // Only what follows the last dot counts as the extension, so the number lands after
        // "a.tar" and not after "a".
        QTest::newRow("last extension only") << QByteArray("a.tar.gz") << 3 << QByteArray("a.tar 3.gz");
        QTest::newRow("no extension") << QByteArray("notes") << 2 << QByteArray("notes 2");
        // A dot at the very start marks a hidden name, not an extension; otherwise this would
        // become " 2.profile".
        QTest::newRow("leading dot only") << QByteArray(".profile") << 2 << QByteArray(".profile 2");
        QTest::newRow("hidden with extension") << QByteArray(".cache.db") << 2 << QByteArray(".cache 2.db");
        // Also ties kMaxNameAttempts to 100000: changing the constant breaks this row.
        QTest::newRow("last try") << QByteArray("x") << TrashCore::kMaxNameAttempts << QByteArray("x 100000");
    }

    void candidateName()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, attempt);
        QFETCH(QByteArray, expected);
        QCOMPARE(bytes(TrashCore::candidateName(name.toStdString(), attempt)), expected);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("plain") << QByteArray("/home/u/a.txt");
        // A raw line break would end the Path line early, so it has to travel escaped.
        QTest::newRow("newline") << QByteArray("/home/u/two\nlines");
        // The path itself holds "%25", which must come back as those three characters and not as a
        // single percent sign.
        QTest::newRow("percent") << QByteArray("/home/u/100%25 done %");
        QTest::newRow("not UTF-8") << QByteArray("/home/u/caf\xe9\xff");
        QTest::newRow("quotes and backslash") << QByteArray("/home/u/'\"\\ =[x]");
        QTest::newRow("relative") << QByteArray("media/u/disk file");
    }

    void roundTrip()
    {
        QFETCH(QByteArray, path);
        const TrashCore::TrashRecord record{path.toStdString(), "2024-03-01T09:08:07"};
        const std::string text = TrashCore::recordText(record);
        // The expected Path value comes from percentEncoded itself, so this pins the layout and
        // the line order; whether the escapes are right shows only when the text is parsed again
        // below.
        QCOMPARE(bytes(text), "[Trash Info]\nPath=" + bytes(TrashCore::percentEncoded(record.path)) +
                                  "\nDeletionDate=2024-03-01T09:08:07\n");
        const std::optional<TrashCore::TrashRecord> parsed = TrashCore::parseRecord(text);
        QVERIFY(parsed);
        QCOMPARE(bytes(parsed->path), path);
        QCOMPARE(bytes(parsed->deletionDate), QByteArray("2024-03-01T09:08:07"));
    }

    void parse_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("path"); // empty: refused
        QTest::addColumn<QByteArray>("date");
        QTest::newRow("other line ends and comments")
            << QByteArray("# c\r\n[Trash Info]\r\nPath=/a%20b\r\nDeletionDate=D\r\n") << QByteArray("/a b")
            << QByteArray("D");
        QTest::newRow("first key counts") << QByteArray("[Trash Info]\nPath=/a\nPath=/b\nDeletionDate=D\n")
                                          << QByteArray("/a") << QByteArray("D");
        // The Path stands in the wrong group, which leaves [Trash Info] with a date but no path.
        QTest::newRow("keys of another group")
            << QByteArray("[Other]\nPath=/a\n[Trash Info]\nDeletionDate=D\n") << QByteArray() << QByteArray();
        QTest::newRow("no group") << QByteArray("Path=/a\nDeletionDate=D\n") << QByteArray() << QByteArray();
        QTest::newRow("no date") << QByteArray("[Trash Info]\nPath=/a\n") << QByteArray() << QByteArray();
        // One hex digit is left before the line ends, and the whole record is refused for it.
        QTest::newRow("cut escape") << QByteArray("[Trash Info]\nPath=/a%4\nDeletionDate=D\n") << QByteArray()
                                    << QByteArray();
        QTest::newRow("bad escape") << QByteArray("[Trash Info]\nPath=/a%zz\nDeletionDate=D\n")
                                    << QByteArray() << QByteArray();
        // The length is given because the text begins with a zero byte, where a plain C string
        // would end.
        QTest::newRow("binary garbage")
            << QByteArray("\0\xff[Trash Info\n\n=", 16) << QByteArray() << QByteArray();
    }

    void parse()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, date);
        const std::optional<TrashCore::TrashRecord> parsed =
            TrashCore::parseRecord(std::string_view(text.constData(), std::size_t(text.size())));
        QCOMPARE(bool(parsed), !path.isEmpty());
        if (parsed) {
            QCOMPARE(bytes(parsed->path), path);
            QCOMPARE(bytes(parsed->deletionDate), date);
        }
    }

    void recordPath_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("topdir");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("home Trash") << QByteArray("/home/u/a") << QByteArray() << QByteArray("/home/u/a");
        QTest::newRow("volume") << QByteArray("/media/disk/x/y") << QByteArray("/media/disk")
                                << QByteArray("x/y");
        // This topdir already ends in a slash, so cutting one more character for a separator would
        // lose the "x".
        QTest::newRow("root volume") << QByteArray("/x/y") << QByteArray("/") << QByteArray("x/y");
        // The path begins with the bytes of the topdir, but "2" follows and not a slash, so it
        // lies outside and stays absolute.
        QTest::newRow("name sharing a prefix")
            << QByteArray("/media/disk2/x") << QByteArray("/media/disk") << QByteArray("/media/disk2/x");
    }

    void recordPath()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, topdir);
        QFETCH(QByteArray, expected);
        QCOMPARE(bytes(TrashCore::recordPath(path.toStdString(), topdir.toStdString())), expected);
    }
};

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestTrashRecord)
#include "tst_trashrecord.moc"
