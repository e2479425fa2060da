/*
 * Runs the revav executable as a child process against a fixture home folder and checks what a
 * user or a script would see: exit code, standard output and standard error. Calls go mainly
 * through run(), which hands back a Run whose json() parses the output for comparison. Expected
 * sizes are taken from the files a test has just written. State passes from one command to the
 * next through the preferences file in the fixture home, so the settings tests depend on the order
 * of their calls.
 */
#include "fs/Status.h"
#include "platform/Formatters.h"
#include "support/TestDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <sys/stat.h>

namespace {

// Outcome of one command. An exitCode still at -1 with empty output means the program didn't
// start, didn't end in time or crashed, so a comparison with 0, 1 or 2 fails by itself.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    // Parses the whole of out, so stray text or a second object after the first is a parse error
    // and gives a warning. Unusable output yields an empty object, and the failure then shows in
    // the caller's comparison.
    QJsonObject json() const
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(out, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            qWarning("not one JSON object: %s", out.constData());
        return document.object();
    }
};

// Blocks until the program ends, for at most 60 seconds. An empty workingFolder means the fixture
// home, which is why relative paths in the tests resolve to paths below dir.home().
Run run(const TestDir &dir, const QString &program, const QStringList &arguments,
        const QString &workingFolder = {})
{
    QProcess process;
    process.setProcessEnvironment(dir.environment());
    process.setWorkingDirectory(workingFolder.isEmpty() ? dir.home() : workingFolder);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

Run revav(const TestDir &dir, const QStringList &arguments, const QString &workingFolder = {})
{
    return run(dir, revavExecutable(), arguments, workingFolder);
}

// A set makes the comparison independent of key order yet still exact: one key too many fails just
// as one missing does.
QSet<QString> keySet(const QJsonObject &object)
{
    const QStringList keys = object.keys();
    return QSet<QString>(keys.begin(), keys.end());
}

// A location given in JSON as the array of its bytes.
QByteArray bytes(const QJsonValue &array)
{
    // Each element is one byte as a number from 0 to 255, so 233 becomes 0xe9. A value that is a
    // plain string has no array and gives an empty result, which fails against the expected bytes.
    QByteArray result;
    for (const QJsonValue &v : array.toArray())
        result.append(char(v.toInt(-1)));
    return result;
}

// A missing key and an empty array both give an empty list, so a test that expects an empty list
// needs keySet() to show that the key is there.
QStringList strings(const QJsonValue &array)
{
    QStringList result;
    for (const QJsonValue &v : array.toArray())
        result.append(v.toString());
    return result;
}

} // namespace

class TestStatusCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A failure here makes Qt Test skip the test functions, giving one clear message in place of a
    // failure per row.
    void initTestCase()
    {
        if (revavExecutable().isEmpty())
            QFAIL(
                "the revav executable was not found (REVAV_CLI is unset and it is not in the build folder)");
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("no command") << QStringList{} << "no command";
        QTest::newRow("only an option") << QStringList{"--json"} << "no command";
        QTest::newRow("unknown command") << QStringList{"bogus"} << "bogus";
        QTest::newRow("size without a path") << QStringList{"size", "--json"} << "PATH";
        QTest::newRow("unknown option") << QStringList{"size", "--bogus", "x"} << "--bogus";
        QTest::newRow("status takes nothing") << QStringList{"status", "extra"} << "extra";
        QTest::newRow("set without a key") << QStringList{"settings", "set"} << "KEY";
        QTest::newRow("unknown key lists the keys")
            << QStringList{"settings", "set", "bogus", "1"} << "largeFileMinMB, downloadsMinAgeDays";
        QTest::newRow("integer missing") << QStringList{"settings", "set", "largeFileMinMB"} << "integer";
        QTest::newRow("two integers")
            << QStringList{"settings", "set", "downloadsMinAgeDays", "1", "2"} << "integer";
        QTest::newRow("not an integer")
            << QStringList{"settings", "set", "largeFileMinMB", "ten"} << "integer";
        QTest::newRow("unset without a key") << QStringList{"settings", "unset"} << "KEY";
        QTest::newRow("unset two keys") << QStringList{"settings", "unset", "largeFileMinMB", "x"} << "KEY";
        QTest::newRow("unset unknown key") << QStringList{"settings", "unset", "colour"} << "colour";
        // Folder lists are stored separated by line feeds, so this one name would read back as two
        // folders, /a and /b.
        QTest::newRow("line feed in a folder")
            << QStringList{"settings", "set", "projectFolders", "/a\n/b"} << "line feed";
        // Each would otherwise store something the user didn't mean: the working folder, every file
        // large, a download still being written taken as old, a product beyond 64 bits.
        QTest::newRow("empty folder name")
            << QStringList{"settings", "set", "duplicateFolders", "/a", "", "/b"} << "empty folder name";
        QTest::newRow("negative megabytes")
            << QStringList{"settings", "set", "largeFileMinMB", "-5"} << "from 1 to 1000000000 (megabytes)";
        QTest::newRow("zero megabytes")
            << QStringList{"settings", "set", "largeFileMinMB", "0"} << "from 1 to 1000000000";
        QTest::newRow("megabytes beyond range")
            << QStringList{"settings", "set", "largeFileMinMB", "1000000001"} << "from 1 to 1000000000";
        QTest::newRow("negative days") << QStringList{"settings", "set", "downloadsMinAgeDays", "-1"}
                                       << "from 1 to 36500 (days), not '-1'";
        // This number still fits in a signed 64-bit integer, but multiplied by 86400 seconds a day
        // it wouldn't, so the range has to be checked before the conversion.
        QTest::newRow("largest 64-bit days")
            << QStringList{"settings", "set", "downloadsMinAgeDays", "9223372036854775807"}
            << "from 1 to 36500";
        // Here the number itself is too large for 64 bits. It must get the range message as well,
        // not the one for text that isn't an integer.
        QTest::newRow("days beyond 64 bits")
            << QStringList{"settings", "set", "downloadsMinAgeDays", "99999999999999999999"}
            << "from 1 to 36500";
        QTest::newRow("empty path to measure") << QStringList{"size", "/", ""} << "empty PATH";
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, mentions);
        TestDir dir;
        const Run r = revav(dir, arguments);
        // 2 means the command line was refused; size() expects 1 for a path that is missing.
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.out.isEmpty(), r.out.constData());
        // One line feed, at the very end, keeps the message to a single line, also in the row
        // whose folder name contains a line feed.
        QVERIFY2(r.err.startsWith("revav: ") && r.err.count('\n') == 1 && r.err.endsWith('\n'),
                 r.err.constData());
        QVERIFY2(QString::fromUtf8(r.err).contains(mentions), r.err.constData());
        // Bad usage changes nothing.
        QVERIFY(!QFile::exists(dir.home() + "/.config/quelm-revav/preferences.conf"));
    }

    void help()
    {
        TestDir dir;
        for (const QStringList &arguments :
             {QStringList{"--help"}, QStringList{"size", "--help"}, QStringList{"-h"}}) {
            const Run r = revav(dir, arguments);
            QCOMPARE(r.exitCode, 0);
            QVERIFY(r.out.startsWith("usage: revav"));
            QVERIFY(r.out.contains("settings set KEY VALUE"));
        }
        // After "--" it is a path like any other.
        dir.makeFile("--help", "x");
        const Run r = revav(dir, {"size", "--json", "--", "--help"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.json().value("sizes").toArray().at(0).toObject().value("path").toString(),
                 dir.home() + "/--help");
    }

    void status()
    {
        TestDir dir;
        const Run before = revav(dir, {"--json", "status"});
        QCOMPARE(before.exitCode, 0);
        const QJsonObject object = before.json();
        QCOMPARE(keySet(object), QSet<QString>({"disk", "trashDirectory", "trashSize", "hasFullDiskAccess"}));
        const QJsonObject disk = object.value("disk").toObject();
        QCOMPARE(keySet(disk), QSet<QString>({"name", "total", "available"}));
        QVERIFY(disk.value("total").toDouble() > 0);
        QVERIFY(!disk.value("name").toString().isEmpty());
        QCOMPARE(object.value("trashDirectory").toString(), dir.trashFiles());
        QCOMPARE(object.value("trashSize"), QJsonValue(0));
        // Where the system has no Full Disk Access, access is always granted and the text says nothing.
        const bool accessExists = Status::fullDiskAccessExists();
        // Where the permission exists, the fixture has no folder yet that shows it was granted, so
        // the value is false; elsewhere it's true from the start.
        QCOMPARE(object.value("hasFullDiskAccess"), QJsonValue(!accessExists));

        const qint64 trashed =
            TestDir::allocated(dir.makeSizedFile(".local/share/Trash/files/old.bin", 40'000));
        // The presence of this folder turns the value to true where the permission exists, so the
        // second run expects true on every system.
        dir.makeDir("Library/Mail");
        const Run after = revav(dir, {"status", "--json"});
        QCOMPARE(after.json().value("trashSize").toDouble(), double(trashed));
        QCOMPARE(after.json().value("hasFullDiskAccess"), QJsonValue(true));

        const Run text = revav(dir, {"status"});
        QCOMPARE(text.exitCode, 0);
        QVERIFY(text.out.contains("Trash:") && text.out.contains("~/.local/share/Trash/files"));
        QCOMPARE(text.out.contains("Full Disk Access:   allowed"), accessExists);
        QVERIFY(!text.out.contains("not allowed"));
    }

    void size()
    {
        TestDir dir;
        const qint64 file = TestDir::allocated(dir.makeSizedFile("data/a.bin", 25'000, 1));
        const qint64 nested = TestDir::allocated(dir.makeSizedFile("data/sub/.hidden/b.bin", 9000, 2));
        // The link points back to the fixture home, the parent of data. Following it would lead
        // into data again and count files from outside it.
        dir.makeLink("data/loop", "..");
        // If links were followed, this one would add 500'000 bytes to data and have a size other
        // than 0 itself.
        dir.makeLink("data/big-link", dir.makeSizedFile("elsewhere.bin", 500'000).native());
        dir.makeFile("it's \"quoted\"\\\nname", QByteArray(7000, 'q'));
        const qint64 odd = TestDir::allocated(dir.path("it's \"quoted\"\\\nname"));

        // Options after the paths; relative paths against the working folder; order kept.
        const Run r = revav(dir,
                            QStringList{"size", dir.home() + "/data", "data/a.bin", "./missing",
                                        "data/big-link", "it's \"quoted\"\\\nname", "--json"},
                            dir.home());
        // The missing path is named, not measured as 0 bytes; the others are still measured.
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err, "revav: './missing' doesn’t exist\n");
        const QJsonArray sizes = r.json().value("sizes").toArray();
        // Five paths went in and four entries come out, so the entries after the missing path move
        // up by one place.
        QCOMPARE(sizes.size(), 4);
        // Relative arguments come back absolute. A link keeps its own path and isn't replaced by
        // its target, and data is the sum of its two files, the one in the hidden folder included.
        const QList<std::pair<QString, qint64>> expected = {{dir.home() + "/data", file + nested},
                                                            {dir.home() + "/data/a.bin", file},
                                                            {dir.home() + "/data/big-link", 0},
                                                            {dir.home() + "/it's \"quoted\"\\\nname", odd}};
        for (int i = 0; i < 4; ++i) {
            const QJsonObject entry = sizes.at(i).toObject();
            QCOMPARE(keySet(entry), QSet<QString>({"path", "size"}));
            QCOMPARE(entry.value("path").toString(), expected[i].first);
            QCOMPARE(entry.value("size").toDouble(), double(expected[i].second));
        }

        const Run text = revav(dir, {"size", "data/a.bin"});
        QCOMPARE(text.exitCode, 0);
        QCOMPARE(text.out.split('\t').value(0).toLongLong(), file);
        const Run missing = revav(dir, {"size", "nowhere", "data/a.bin"});
        QCOMPARE(missing.exitCode, 1);
        QCOMPARE(missing.out.split('\t').value(0).toLongLong(), file);
        QCOMPARE(missing.err, "revav: 'nowhere' doesn’t exist\n");
    }

    // A name's control characters are shown escaped, so each value keeps to its line and column;
    // JSON keeps the name exact.
    void controlCharactersInText_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("line feed") << QByteArray("a\nb") << QByteArray("a\\nb");
        QTest::newRow("carriage return") << QByteArray("a\rb") << QByteArray("a\\rb");
        QTest::newRow("tab") << QByteArray("a\tb") << QByteArray("a\\tb");
        QTest::newRow("escape") << QByteArray("a\x1b[2Jb") << QByteArray("a\\x1b[2Jb");
        // U+0085 is the two bytes c2 85 in UTF-8, and each byte is escaped. The literal is split
        // because a hex escape takes in every hex digit that follows, and the b would be read as
        // part of it.
        QTest::newRow("next line (C1)") << QByteArray("a\xc2\x85"
                                                      "b")
                                        << QByteArray("a\\xc2\\x85"
                                                      "b");
        QTest::newRow("line separator") << QByteArray("a\xe2\x80\xa8"
                                                      "b")
                                        << QByteArray("a\\xe2\\x80\\xa8"
                                                      "b");
        // This name holds a real backslash and the letter n. It prints the same as the line feed
        // row, and only the JSON form tells the two apart.
        QTest::newRow("backslash stays") << QByteArray("a\\nb") << QByteArray("a\\nb");
    }
    void controlCharactersInText()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, shown);
        TestDir dir;
        const qint64 size = TestDir::allocated(dir.makeFileNative(dir.home().toUtf8() + '/' + name, "x"));
        const Run text = revav(dir, {"size", QString::fromUtf8(name)});
        QCOMPARE(text.exitCode, 0);
        QCOMPARE(text.out, QByteArray::number(size) + '\t' + Format::byteCount(size).toUtf8() + '\t' +
                               dir.home().toUtf8() + '/' + shown + '\n');
        const Run json = revav(dir, {"size", "--json", QString::fromUtf8(name)});
        QCOMPARE(json.json().value("sizes").toArray().at(0).toObject().value("path").toString().toUtf8(),
                 dir.home().toUtf8() + '/' + name);
    }

    // The shell gets the executable as $0, and exec replaces the shell with it, so the exit code
    // and output are revav's own. printf turns octal 351 into 3*64 + 5*8 + 1 = 233, the byte 0xe9,
    // and 377 into 255, the byte 0xff.
    void sizeOfNonUtf8Name()
    {
        TestDir dir;
        const Location folder = dir.makeDir("raw");
        // In UTF-8, e9 must be followed by continuation bytes and ff can't occur, so this name
        // isn't valid UTF-8.
        const QByteArray name = "caf\xe9-\xff.bin";
        const qint64 expected =
            TestDir::allocated(dir.makeFileNative(folder.native() + '/' + name, QByteArray(12'000, 'z')));
        // An expected size of 0 would let the comparisons below pass even if nothing had been
        // measured.
        QVERIFY(expected > 0);
        // The name can't travel as a QString argument; the shell builds it from octal escapes.
        const Run r = run(
            dir, "/bin/sh",
            {"-c", "exec \"$0\" size \"$(printf 'raw/caf\\351-\\377.bin')\" raw --json", revavExecutable()});
        QCOMPARE(r.exitCode, 0);
        const QJsonArray sizes = r.json().value("sizes").toArray();
        QCOMPARE(sizes.at(0).toObject().value("size").toDouble(), double(expected));
        // The folder holds just this file and has the same size, so the folder itself adds
        // nothing.
        QCOMPARE(sizes.at(1).toObject().value("size").toDouble(), double(expected));
        // A path that is not UTF-8 is the array of its bytes; one that is stays a string.
        QCOMPARE(bytes(sizes.at(0).toObject().value("path")), folder.native() + '/' + name);
        QCOMPARE(sizes.at(1).toObject().value("path"), QJsonValue(folder.path()));
        // Text output carries the name's own bytes.
        const Run text =
            run(dir, "/bin/sh",
                {"-c", "exec \"$0\" size \"$(printf 'raw/caf\\351-\\377.bin')\"", revavExecutable()});
        QVERIFY(text.out.endsWith(folder.native() + '/' + name + '\n'));
    }

    void settingsRoundTrip()
    {
        TestDir dir;
        // Made before the first run, because the default project folders are expected to contain
        // it.
        dir.makeDir("Projects");
        const Run defaults = revav(dir, {"settings", "--json"});
        QCOMPARE(defaults.exitCode, 0);
        QJsonObject object = defaults.json();
        QCOMPARE(keySet(object),
                 QSet<QString>({"largeFileMinBytes", "downloadsMinAge", "projectFolders", "duplicateFolders",
                                "hasFullDiskAccess", "excludedFolders", "duplicateReferenceFolders"}));
        QCOMPARE(strings(object.value("excludedFolders")), QStringList());
        QCOMPARE(strings(object.value("duplicateReferenceFolders")), QStringList());
        // Settings are given in megabytes and days but shown in bytes and seconds: 250 MB is 250 *
        // 10^6 bytes, and 30 days are 30 * 86400 = 2592000 seconds.
        QCOMPARE(object.value("largeFileMinBytes").toDouble(), 250e6);
        QCOMPARE(object.value("downloadsMinAge").toDouble(), 30 * 86400.0);
        QCOMPARE(strings(object.value("projectFolders")), QStringList({dir.home() + "/Projects"}));
        QCOMPARE(
            strings(object.value("duplicateFolders")),
            QStringList({dir.home() + "/Desktop", dir.home() + "/Documents", dir.home() + "/Downloads"}));
        QCOMPARE(object.value("hasFullDiskAccess"), QJsonValue(!Status::fullDiskAccessExists()));
        // Showing the settings registers the defaults but writes nothing.
        QVERIFY(!QFile::exists(dir.home() + "/.config/quelm-revav/preferences.conf"));

        // Between them the rows cover --json in the middle of a command, a comma and a space
        // within one folder name, a relative folder, a folder that looks like an option after --,
        // and a list without folders.
        for (const QStringList &arguments :
             {QStringList{"settings", "set", "largeFileMinMB", "1000"},
              QStringList{"settings", "--json", "set", "downloadsMinAgeDays", "7"},
              QStringList{"settings", "set", "projectFolders", "/work/a, b", "rel/c", "--", "--odd"},
              QStringList{"settings", "set", "duplicateFolders"},
              QStringList{"settings", "set", "excludedFolders", "Big", "/work/x"},
              QStringList{"settings", "set", "duplicateReferenceFolders", "Pictures"}}) {
            const Run r = revav(dir, arguments);
            QCOMPARE(r.exitCode, 0);
            QVERIFY2(r.err.isEmpty(), r.err.constData());
            // The settings after the change, as 'revav settings' prints them.
            const QStringList show =
                arguments.contains("--json") ? QStringList{"settings", "--json"} : QStringList{"settings"};
            QCOMPARE(r.out, revav(dir, show).out);
        }
        object = revav(dir, {"settings", "--json"}).json();
        QCOMPARE(object.value("largeFileMinBytes").toDouble(), 1e9);
        QCOMPARE(object.value("downloadsMinAge").toDouble(), 7 * 86400.0);
        QCOMPARE(strings(object.value("projectFolders")),
                 QStringList({"/work/a, b", dir.home() + "/rel/c", dir.home() + "/--odd"}));
        // An empty list that was set stays empty; it doesn't fall back to Desktop, Documents and
        // Downloads as an unset one does.
        QCOMPARE(strings(object.value("duplicateFolders")), QStringList());
        QCOMPARE(strings(object.value("excludedFolders")), QStringList({dir.home() + "/Big", "/work/x"}));
        QCOMPARE(strings(object.value("duplicateReferenceFolders")), QStringList({dir.home() + "/Pictures"}));

        for (const char *key : {"largeFileMinMB", "downloadsMinAgeDays", "projectFolders", "duplicateFolders",
                                "excludedFolders", "duplicateReferenceFolders"})
            QCOMPARE(revav(dir, {"settings", "unset", key}).exitCode, 0);
        QCOMPARE(revav(dir, {"settings", "--json"}).json(), defaults.json());
        QCOMPARE(revav(dir, {"settings", "unset", "largeFileMinMB", "--json"}).json(), defaults.json());
        // Unsetting what isn't set is fine too.
        QCOMPARE(revav(dir, {"settings", "unset", "largeFileMinMB"}).exitCode, 0);
    }

    // The folder is stored with its own bytes, not as the replacement character (another folder).
    void nonUtf8Folder()
    {
        TestDir dir;
        const QByteArray name = "caf\xe9";
        const Run r =
            run(dir, "/bin/sh",
                {"-c", "exec \"$0\" settings set excludedFolders \"$(printf 'caf\\351')\" /plain --json",
                 revavExecutable()});
        QCOMPARE(r.exitCode, 0);
        const QJsonArray folders = r.json().value("excludedFolders").toArray();
        QCOMPARE(folders.size(), 2);
        QCOMPARE(bytes(folders.at(0)), dir.home().toUtf8() + '/' + name);
        // The form is chosen per folder: a UTF-8 one stays a string next to one given as bytes.
        QCOMPARE(folders.at(1), QJsonValue("/plain"));
    }

    void garbagePreferences()
    {
        TestDir dir;
        dir.makeFile(
            ".config/quelm-revav/preferences.conf",
            "[General]\nlargeFileMinMB=huge\ndownloadsMinAgeDays=\nprojectFolders=\"\\n\\n/x\\n\\n\"\n");
        const Run r = revav(dir, {"settings", "--json"});
        QCOMPARE(r.exitCode, 0);
        const QJsonObject object = r.json();
        // Text that isn't a number and an empty value both count as 0; they don't bring back the
        // defaults of 250 MB and 30 days.
        QCOMPARE(object.value("largeFileMinBytes").toDouble(), 0.0);
        QCOMPARE(object.value("downloadsMinAge").toDouble(), 0.0);
        // The stored text is two line feeds, /x and two more. Empty lines are dropped, so one
        // folder is left.
        QCOMPARE(strings(object.value("projectFolders")), QStringList({"/x"}));
    }

    // Root reads everything, so the walk runs as "nobody": the locked folder is skipped and the
    // readable rest is measured.
    void unreadableSubfolderMeasuresTheRest()
    {
        TestDir dir;
        if (!TestDir::canRunUnprivileged())
            QSKIP("setpriv is not available to run revav as an unprivileged user");
        const QString program = dir.unprivilegedExecutable(revavExecutable());
        if (program.isEmpty())
            QSKIP("the unprivileged user can run neither the built revav nor a copy of it in the fixture");
        const qint64 readable = TestDir::allocated(dir.makeSizedFile("u/a.bin", 20'000, 1)) +
                                TestDir::allocated(dir.makeSizedFile("u/open/b.bin", 6000, 2));
        // The file has to be written before the chmod below, since a folder with mode 0 refuses
        // new files to an ordinary user.
        dir.makeSizedFile("u/locked/c.bin", 80'000, 3);
        QVERIFY(::chmod(dir.path("u/locked").c_str(), 0) == 0);
        QByteArray out;
        int exitCode = -1;
        QCOMPARE(dir.runUnprivileged(program, {"size", "--json", dir.home() + "/u", dir.home() + "/u/locked"},
                                     &out, &exitCode),
                 QProcess::NormalExit);
        // A folder that can't be read isn't an error for the command, unlike a path that doesn't
        // exist.
        QCOMPARE(exitCode, 0);
        const QJsonArray sizes = QJsonDocument::fromJson(out).object().value("sizes").toArray();
        QCOMPARE(sizes.size(), 2);
        QCOMPARE(sizes.at(0).toObject().value("size").toDouble(), double(readable));
        QCOMPARE(sizes.at(1).toObject().value("size").toDouble(), 0.0);
        // As root the same call sees everything: the fixture really holds more than nobody measured.
        QVERIFY(revav(dir, {"size", "--json", dir.home() + "/u"})
                        .json()
                        .value("sizes")
                        .toArray()
                        .at(0)
                        .toObject()
                        .value("size")
                        .toDouble() > double(readable) ||
                !TestDir::runningAsRoot());
    }
};

// The class is declared in a source file, so the moc output has to be included here, below it, for
// Q_OBJECT to link. The guiless main creates a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestStatusCommands)
#include "tst_statuscommands.moc"
