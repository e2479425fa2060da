/*
 * Runs the `clean` and `putback` commands as a user would and checks their exit code, their output
 * and the files on disk. Each test fills the Downloads folder of its own TestDir, whose
 * environment is passed to the child process so that the command works on the fixture home.
 * Without `--yes` both commands just list, with it they act. A put back needs an earlier clean in
 * the same TestDir, because it works from the records in the Trash.
 */
#include "support/TestDir.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// `revav clean` end to end: the executable on a fixture home.
class TestCleanCommand : public QObject
{
    Q_OBJECT

private:
    // Waits up to a minute for the command and parses its standard output. Output that is not JSON
    // gives an empty object, so calls without `--json` are useful for their exit code alone.
    static QJsonObject run(const TestDir &dir, const QStringList &arguments, int *exitCode)
    {
        QProcess process;
        process.setProcessEnvironment(dir.environment());
        process.start(revavExecutable(), arguments);
        process.waitForFinished(60000);
        *exitCode = process.exitCode();
        return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    }

    // Two old downloads (suggested) and a recent one.
    static QList<Location> makeDownloads(const TestDir &dir)
    {
        // Returned in creation order, which the tests rely on when they compare with at(0) and
        // at(1). The quotes in the names check that such characters survive the JSON output and
        // the Trash records.
        QList<Location> old;
        for (const QString &name : {QStringLiteral("Old \"one\".dmg"), QStringLiteral("Old 'two'.zip")}) {
            old.append(dir.makeSizedFile(QStringLiteral("Downloads/") + name, 5000));
            // Set after the file is written, as writing would make it recent again. 90 days is old
            // enough to be suggested.
            TestDir::setTimes(old.last(), QDateTime::currentDateTimeUtc().addDays(-90));
        }
        dir.makeSizedFile(QStringLiteral("Downloads/recent.zip"), 5000);
        return old;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase() skips the whole class, so the tests below can count on the
        // executable.
        if (revavExecutable().isEmpty())
            QSKIP("REVAV_CLI is set by ctest");
    }

    void withoutYesNothingMoves()
    {
        TestDir dir;
        const QList<Location> old = makeDownloads(dir);
        int exitCode = -1;
        const QJsonObject output = run(
            dir, {QStringLiteral("clean"), QStringLiteral("downloads"), QStringLiteral("--json")}, &exitCode);
        QCOMPARE(exitCode, 0);
        // The key has to be present with an explicit null: a missing key reads as undefined, for
        // which isNull() is false.
        QVERIFY(output.value(QStringLiteral("result")).isNull());
        QStringList wouldMove;
        for (const QJsonValue &value : output.value(QStringLiteral("wouldMove")).toArray())
            wouldMove.append(value.toString());
        // The order of the output is not part of the check. Sorted, the double quote comes before
        // the single quote, so the list matches the creation order of the two files.
        wouldMove.sort();
        QCOMPARE(wouldMove, (QStringList{old.at(0).path(), old.at(1).path()}));
        for (const Location &location : old)
            QVERIFY(QFile::exists(location.path()));
    }

    void withYesTheStoreCleans()
    {
        TestDir dir;
        const QList<Location> old = makeDownloads(dir);
        int exitCode = -1;
        // Here `--json` stands before the command name, which must work as well. `--all` adds the
        // recent file that is not suggested, hence three items instead of two.
        const QJsonObject output =
            run(dir,
                {QStringLiteral("--json"), QStringLiteral("clean"), QStringLiteral("downloads"),
                 QStringLiteral("--all"), QStringLiteral("--yes")},
                &exitCode);
        QCOMPARE(exitCode, 0);
        const QJsonObject result = output.value(QStringLiteral("result")).toObject();
        QCOMPARE(result.value(QStringLiteral("category")).toString(), QStringLiteral("downloads"));
        QCOMPARE(result.value(QStringLiteral("movedCount")).toInt(), 3);
        const qint64 movedBytes = qint64(result.value(QStringLiteral("movedBytes")).toDouble());
        // A lower bound, since sizes are counted as space on disk: three files of 5000 bytes hold
        // 15000, but with blocks of 4096 bytes they take up 24576.
        QVERIFY(movedBytes >= 15000);
        QVERIFY(result.value(QStringLiteral("failures")).toArray().isEmpty());
        // The Trash was empty before, so its size is exactly what was moved.
        QCOMPARE(qint64(output.value(QStringLiteral("trashSize")).toDouble()), movedBytes);
        QVERIFY(QFile::exists(dir.trashFiles() + QStringLiteral("/Old 'two'.zip")));
        // The Trash keeps its records in `info`, next to `files`, under the item's name with
        // `.trashinfo` added.
        QVERIFY(QFile::exists(dir.trashFiles() + QStringLiteral("/../info/Old \"one\".dmg.trashinfo")));
    }

    // The text counts in words that agree with the number: "1 item", "2 items".
    void textCounts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("items");
        QTest::newRow("one") << 1 << "1 item";
        QTest::newRow("two") << 2 << "2 items";
    }
    void textCounts()
    {
        QFETCH(int, count);
        QFETCH(QString, items);
        TestDir dir;
        for (int i = 0; i < count; ++i)
            TestDir::setTimes(dir.makeSizedFile(QStringLiteral("Downloads/old%1.zip").arg(i), 5000),
                              QDateTime::currentDateTimeUtc().addDays(-90));
        const auto text = [&](const QStringList &arguments) {
            QProcess process;
            process.setProcessEnvironment(dir.environment());
            process.start(revavExecutable(), arguments);
            process.waitForFinished(60000);
            return QString::fromUtf8(process.readAllStandardOutput());
        };
        // The four calls build on each other: the listing must leave the files in place for the
        // clean, and the clean fills the Trash for the two put backs.
        const QString listed = text({QStringLiteral("clean"), QStringLiteral("downloads")});
        // The space and bracket after the words matter: without them, `1 items` would pass as `1
        // item`.
        QVERIFY2(listed.startsWith(QStringLiteral("Would move %1 (").arg(items)), qPrintable(listed));
        const QString moved =
            text({QStringLiteral("clean"), QStringLiteral("downloads"), QStringLiteral("--yes")});
        QVERIFY2(moved.startsWith(QStringLiteral("Moved %1 (").arg(items)), qPrintable(moved));
        const QString wouldRestore = text({QStringLiteral("putback")});
        QVERIFY2(wouldRestore.startsWith(QStringLiteral("Would put back %1 (").arg(items)),
                 qPrintable(wouldRestore));
        const QString restored = text({QStringLiteral("putback"), QStringLiteral("--yes")});
        QVERIFY2(restored.startsWith(QStringLiteral("Put back %1 (").arg(items)), qPrintable(restored));
    }

    void itemsThatStayMakeItFail()
    {
        // As a user who can read the home folder but not create the Trash in it.
        if (!TestDir::canRunUnprivileged())
            QSKIP("needs setpriv to run as an unprivileged user");
        TestDir dir;
        const QList<Location> old = makeDownloads(dir);
        QByteArray out;
        int exitCode = -1;
        dir.runUnprivileged(revavExecutable(),
                            {QStringLiteral("clean"), QStringLiteral("downloads"), QStringLiteral("--yes"),
                             QStringLiteral("--json")},
                            &out, &exitCode);
        // Items that could not be moved turn the exit code to 1, while the JSON result is still
        // written.
        QCOMPARE(exitCode, 1);
        const QJsonObject result =
            QJsonDocument::fromJson(out).object().value(QStringLiteral("result")).toObject();
        QCOMPARE(result.value(QStringLiteral("movedCount")).toInt(), 0);
        const QJsonArray failures = result.value(QStringLiteral("failures")).toArray();
        QCOMPARE(failures.size(), 2);
        // A failure message starts with the file name, which is `Old ` for both suggested files.
        for (const QJsonValue &failure : failures)
            QVERIFY2(failure.toString().startsWith(QLatin1String("Old ")), qPrintable(failure.toString()));
        for (const Location &location : old)
            QVERIFY(QFile::exists(location.path()));
    }
    // `revav putback` brings back byte for byte what `revav clean` moved, and leaves no records.
    void putBackUndoesTheClean()
    {
        TestDir dir;
        const QList<Location> old = makeDownloads(dir);
        // Read before the clean, to compare with the contents after the put back.
        QList<QByteArray> bytes;
        for (const Location &location : old) {
            QFile file(location.path());
            QVERIFY(file.open(QIODevice::ReadOnly));
            bytes.append(file.readAll());
        }
        int exitCode = -1;
        // Nothing has been moved yet, so there is nothing to put back, and that gives exit code 2
        // rather than 0 or 1.
        run(dir, {QStringLiteral("putback"), QStringLiteral("--yes"), QStringLiteral("--json")}, &exitCode);
        QCOMPARE(exitCode, 2);
        run(dir, {QStringLiteral("clean"), QStringLiteral("downloads"), QStringLiteral("--yes")}, &exitCode);
        QCOMPARE(exitCode, 0);

        const QJsonObject listing =
            run(dir, {QStringLiteral("putback"), QStringLiteral("--json")}, &exitCode);
        QCOMPARE(exitCode, 0);
        QVERIFY(listing.value(QStringLiteral("result")).isNull());
        QStringList wouldRestore;
        for (const QJsonValue &value : listing.value(QStringLiteral("wouldRestore")).toArray())
            wouldRestore.append(value.toString());
        wouldRestore.sort();
        QCOMPARE(wouldRestore, (QStringList{old.at(0).path(), old.at(1).path()}));
        // The listing must not restore anything, so the files are still gone from Downloads.
        for (const Location &location : old)
            QVERIFY(!QFile::exists(location.path()));

        const QJsonObject output = run(
            dir, {QStringLiteral("putback"), QStringLiteral("--yes"), QStringLiteral("--json")}, &exitCode);
        QCOMPARE(exitCode, 0);
        const QJsonObject result = output.value(QStringLiteral("result")).toObject();
        QCOMPARE(result.value(QStringLiteral("restoredCount")).toInt(), 2);
        // Measured on the restored files. The command reports space on disk, not 5000 bytes per
        // file, and JSON numbers are read as double.
        QCOMPARE(result.value(QStringLiteral("restoredBytes")).toDouble(),
                 double(TestDir::allocated(old.at(0)) + TestDir::allocated(old.at(1))));
        QCOMPARE(result.value(QStringLiteral("failures")).toArray(), QJsonArray());
        for (qsizetype i = 0; i < old.size(); ++i) {
            QFile file(old.at(i).path());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), bytes.at(i));
        }
        // Hidden is named because isEmpty() skips dot files by default, and a leftover record
        // could be one.
        QVERIFY(QDir(dir.trashFiles() + QStringLiteral("/../info"))
                    .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        // With the records gone, a second put back finds nothing and ends with 2 again.
        run(dir, {QStringLiteral("putback"), QStringLiteral("--yes")}, &exitCode);
        QCOMPARE(exitCode, 2);
    }

    void putBackThatFailsExitsWithOne()
    {
        TestDir dir;
        const QList<Location> old = makeDownloads(dir);
        int exitCode = -1;
        run(dir, {QStringLiteral("clean"), QStringLiteral("downloads"), QStringLiteral("--yes")}, &exitCode);
        QCOMPARE(exitCode, 0);
        // Takes the original place of the first file after it was moved. The put back must not
        // overwrite it.
        dir.makeFile(QStringLiteral("Downloads/") + old.at(0).fileName(), "mine");
        const QJsonObject output = run(
            dir, {QStringLiteral("putback"), QStringLiteral("--yes"), QStringLiteral("--json")}, &exitCode);
        QCOMPARE(exitCode, 1);
        const QJsonObject result = output.value(QStringLiteral("result")).toObject();
        // One blocked item does not stop the rest: the second file is restored, yet the exit code
        // is 1.
        QCOMPARE(result.value(QStringLiteral("restoredCount")).toInt(), 1);
        QCOMPARE(result.value(QStringLiteral("failures")).toArray(),
                 QJsonArray{old.at(0).fileName() + QStringLiteral(": something else is there now.")});
    }
};

QTEST_GUILESS_MAIN(TestCleanCommand)
#include "tst_cleancommand.moc"
