/*
 * Drives `revav keep` as a separate process on a fresh fixture home per test and reads back what
 * it stored. `revav` goes through /bin/sh so that arguments can hold bytes that aren't UTF-8, and
 * `kept` asks the program for its list with `keep --json`, so the stored paths are seen as the
 * program reports them. The tests add, forget and refuse paths, and one of them checks that kept
 * files drop out of a scan.
 */
#include "support/TestDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// `revav keep` against fixture homes, and what a kept item means to `revav scan`.
class TestKeepCommands : public QObject
{
    Q_OBJECT

private:
    struct Run
    {
        // Stays -1 when the process doesn't start, crashes or runs out of time, so a comparison
        // with 0 or 2 fails then.
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    // Arguments travel as bytes: the shell builds each one from octal escapes, since a name that is
    // not UTF-8 can't travel as a QString argument.
    static Run revav(const TestDir &dir, const QList<QByteArray> &arguments,
                     const QString &workingFolder = {})
    {
        // The first word after the script of `sh -c` becomes $0, here the executable, so its path
        // needs no escaping. exec replaces the shell, so the exit code is the program's own.
        QByteArray script = "exec \"$0\"";
        for (const QByteArray &argument : arguments) {
            // The argument `a b` becomes "$(printf '\141\040\142')". The double quotes keep it one
            // word, and an empty argument is still passed as an empty one. Command substitution
            // drops line feeds at the end, so an argument must not end in one; a line feed in the
            // middle is kept.
            script += " \"$(printf '";
            // The cast to uchar keeps bytes above 0x7f positive: 0xe9 becomes \351, where a signed
            // char would give a negative number. Padding to three digits turns a line feed into
            // \012.
            for (const char byte : argument)
                script += '\\' + QByteArray::number(uchar(byte), 8).rightJustified(3, '0');
            script += "')\"";
        }
        QProcess process;
        process.setProcessEnvironment(dir.environment());
        process.setWorkingDirectory(workingFolder.isEmpty() ? dir.home() : workingFolder);
        // The script holds nothing but ASCII by now, so turning it into a QString loses no byte.
        process.start("/bin/sh", {"-c", QString::fromLatin1(script), revavExecutable()});
        Run result;
        if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit) {
            result.exitCode = process.exitCode();
            result.out = process.readAllStandardOutput();
            result.err = process.readAllStandardError();
        }
        return result;
    }

    // Fits only names that are text: a name that isn't UTF-8 comes as an array of numbers, which
    // toString() turns into an empty string. The list is also empty when the output can't be
    // parsed.
    static QStringList kept(const TestDir &dir)
    {
        const Run r = revav(dir, {"keep", "--json"});
        QStringList paths;
        for (const QJsonValue &value : QJsonDocument::fromJson(r.out).object().value("kept").toArray())
            paths.append(value.toString());
        return paths;
    }

private Q_SLOTS:
    void keepForgetAndList()
    {
        TestDir dir;
        dir.makeFile("Downloads/a.zip");
        dir.makeFile("Downloads/b, c.zip");
        dir.makeDir("Media/Big");
        QCOMPARE(kept(dir), QStringList());

        // Relative to the working folder, as the other path arguments.
        Run r = revav(dir, {"keep", "a.zip", "b, c.zip"}, dir.home() + "/Downloads");
        QCOMPARE(r.exitCode, 0);
        // The answer gives absolute paths, one per line in the order of the arguments. The name
        // with a comma and a space stays one entry.
        QCOMPARE(r.out, (dir.home() + "/Downloads/a.zip\n" + dir.home() + "/Downloads/b, c.zip\n").toUtf8());
        // The slash at the end is dropped and a path kept twice is listed once: four arguments in
        // two runs leave three entries.
        QCOMPARE(revav(dir, {"keep", "Media/Big/", "Downloads/a.zip"}).exitCode, 0);
        QCOMPARE(kept(dir), QStringList({dir.home() + "/Downloads/a.zip", dir.home() + "/Downloads/b, c.zip",
                                         dir.home() + "/Media/Big"}));

        // What is forgotten may be gone already.
        QVERIFY(QFile::remove(dir.home() + "/Downloads/a.zip"));
        // One path is relative and one absolute, and both have to match their stored entries. The
        // relative one is resolved although its file no longer exists.
        r = revav(dir, {"keep", "--remove", "Downloads/a.zip", dir.home().toUtf8() + "/Media/Big"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(kept(dir), QStringList({dir.home() + "/Downloads/b, c.zip"}));
    }

    void refusals_data()
    {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("missing path") << QList<QByteArray>{"keep", "Downloads/nothing.zip"} << "nothing.zip";
        // One bad path refuses the whole command: here.zip exists, yet the empty list at the end
        // of the test shows that it wasn't kept either.
        QTest::newRow("one of two missing")
            << QList<QByteArray>{"keep", "Downloads/here.zip", "gone"} << "gone";
        QTest::newRow("empty path") << QList<QByteArray>{"keep", ""} << "empty";
        // `keep` without a path prints the list, but with --remove at least one path is required.
        QTest::newRow("forget nothing") << QList<QByteArray>{"keep", "--remove"} << "PATH";
    }
    void refusals()
    {
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QString, mentions);
        TestDir dir;
        dir.makeFile("Downloads/here.zip");
        const Run r = revav(dir, arguments);
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.startsWith("revav: ") && QString::fromUtf8(r.err).contains(mentions),
                 r.err.constData());
        QCOMPARE(kept(dir), QStringList());
    }

    // Names of any bytes are kept exactly: not UTF-8, with a line feed.
    void oddNames()
    {
        TestDir dir;
        // The byte 0xe9 followed by a dot isn't valid UTF-8, so these paths are put together as
        // bytes and not as QStrings.
        const QByteArray folder = dir.makeDir("Downloads").native() + '/';
        const QByteArray latin = folder + "caf\xe9.zip";
        const QByteArray lineFeed = folder + "two\nlines.zip";
        dir.makeFileNative(latin, QByteArray(20000, 'x'));
        dir.makeFileNative(lineFeed, QByteArray(20000, 'y'));
        const Location other = dir.makeSizedFile("Downloads/other.zip", 20000);
        // All three files have the same size and age, so a difference in the scan below comes from
        // keeping and not from the files.
        for (const char *name : {"caf\xe9.zip", "two\nlines.zip", "other.zip"})
            TestDir::setTimes(Location::fromNative(folder + name),
                              QDateTime::currentDateTimeUtc().addDays(-90));
        QCOMPARE(revav(dir, {"keep", latin, lineFeed}).exitCode, 0);
        // The text keeps the bytes but not the line break; JSON gives both names exactly.
        const QByteArray lineFeedShown = folder + "two\\nlines.zip";
        const Run list = revav(dir, {"keep"});
        QCOMPARE(list.out, latin + '\n' + lineFeedShown + '\n');
        const QJsonArray keptJson =
            QJsonDocument::fromJson(revav(dir, {"keep", "--json"}).out).object().value("kept").toArray();
        QCOMPARE(keptJson.size(), 2);
        // The first name comes as an array with one number per byte, as a JSON string can't hold
        // it. The second is valid UTF-8 and stays a string, line feed included.
        QByteArray latinBytes;
        for (const QJsonValue &byte : keptJson.at(0).toArray())
            latinBytes.append(char(byte.toInt()));
        QCOMPARE(latinBytes, latin);
        QCOMPARE(keptJson.at(1).toString().toUtf8(), lineFeed);

        const Run scan = revav(dir, {"scan", "downloads", "--json"});
        QCOMPARE(scan.exitCode, 0);
        const QJsonArray items = QJsonDocument::fromJson(scan.out).object().value("items").toArray();
        // Only other.zip is left, the one file that wasn't kept.
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0).toObject().value("id").toString(), other.path());

        // Forgetting needs the same exact bytes as keeping, and it leaves the other entry alone.
        QCOMPARE(revav(dir, {"keep", "--remove", latin}).exitCode, 0);
        QCOMPARE(revav(dir, {"keep"}).out, lineFeedShown + '\n');
    }

    void helpNamesTheCommand()
    {
        TestDir dir;
        const Run r = revav(dir, {"--help"});
        QVERIFY(r.out.contains("revav keep [PATH...]"));
        QVERIFY(r.out.contains("revav keep --remove PATH..."));
    }
};

QTEST_GUILESS_MAIN(TestKeepCommands)

#include "tst_keepcommands.moc"
