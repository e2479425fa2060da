/*
 * Runs `revav putback` on what `revav clean` left behind, both as real processes on one fixture
 * home. A clean moves items to the Trash and keeps a batch in the history; each put back takes the
 * newest batch left, and with none left it exits with 2. The tests kill cleans midway, let two of
 * them run at once, and plant a FIFO where a journal would be. They count the entries in the Trash
 * folder themselves instead of relying on the program's numbers alone.
 */
#include "support/TestDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

// `revav putback` over the history of batches: the executable on a fixture home.
class TestPutBackCommand : public QObject
{
    Q_OBJECT

private:
    // exitCode is set to -1 when the process doesn't finish in time. Without --json among the
    // arguments the returned object is empty, so such callers look at the exit code only.
    static QJsonObject run(const TestDir &dir, const QStringList &arguments, int *exitCode)
    {
        QProcess process;
        process.setProcessEnvironment(dir.environment());
        process.start(revavExecutable(), arguments);
        const bool finished = process.waitForFinished(60000);
        *exitCode = finished ? process.exitCode() : -1;
        return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    }

    // Each file holds its own number, so no two have the same content. The date is set after
    // writing, since writing would make the file new again, and the tests count on `clean
    // downloads` taking every one of them.
    static QList<Location> oldDownloads(const TestDir &dir, int count)
    {
        QList<Location> files;
        for (int i = 0; i < count; ++i) {
            files.append(dir.makeFile(QStringLiteral("Downloads/file %1.zip").arg(i), QByteArray::number(i)));
            TestDir::setTimes(files.last(), QDateTime::currentDateTimeUtc().addDays(-90));
        }
        return files;
    }

    // A folder that doesn't exist counts as 0, so the loop that waits for a clean can poll before
    // there is a Trash. The Hidden and System filters make names with a leading dot and broken
    // links count too.
    static int entryCount(const QString &folder)
    {
        return int(QDir(folder)
                       .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                       .size());
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (revavExecutable().isEmpty())
            QSKIP("REVAV_CLI is set by ctest");
    }

    // A clean killed at a random moment leaves its items in place or in the Trash; Put Back brings
    // back every one that reached the Trash.
    void killedCleanIsPutBack()
    {
        TestDir dir;
        const QList<Location> files = oldDownloads(dir, 300);
        int killedMidway = 0;
        for (int round = 0; round < 6; ++round) {
            QProcess clean;
            clean.setProcessEnvironment(dir.environment());
            clean.start(revavExecutable(),
                        {QStringLiteral("clean"), QStringLiteral("downloads"), QStringLiteral("--yes")});
            QVERIFY(clean.waitForStarted());
            // The upper bound is excluded, so the target is 1 to 249. With 300 files at least 51
            // are still to be moved when the count reaches it.
            const int target = QRandomGenerator::global()->bounded(1, 250);
            QElapsedTimer waited;
            waited.start();
            // Ends when enough files are in the Trash, when the clean is done, or after a minute.
            // waitForFinished(1) is both the pause between polls and what keeps state() up to
            // date, as no event loop runs meanwhile.
            while (entryCount(dir.trashFiles()) < target && clean.state() == QProcess::Running &&
                   waited.elapsed() < 60000)
                clean.waitForFinished(1);
            // A clean that ended by itself must not be signalled: processId() is 0 then, and
            // kill() with 0 goes to the test's own process group.
            if (clean.state() == QProcess::Running) {
                ::kill(pid_t(clean.processId()), SIGKILL);
                // SIGKILL doesn't wait for the process to end. The Trash can still change until it
                // is gone, and the count below has to be final.
                QVERIFY(clean.waitForFinished());
            }
            const int inTrash = entryCount(dir.trashFiles());
            // Every round starts with an empty Trash, so this proves that the clean got somewhere.
            // With nothing moved, put back would have nothing to restore.
            QVERIFY(inTrash > 0);
            killedMidway += inTrash < files.size() ? 1 : 0;

            int exitCode = -1;
            const QJsonObject output =
                run(dir, {QStringLiteral("putback"), QStringLiteral("--yes"), QStringLiteral("--json")},
                    &exitCode);
            QCOMPARE(exitCode, 0);
            // Compared with the entries found in the Trash folder, so an item that was moved just
            // before the kill but isn't known to the history makes this fail.
            QCOMPARE(output.value(QStringLiteral("result"))
                         .toObject()
                         .value(QStringLiteral("restoredCount"))
                         .toInt(),
                     inTrash);
            QCOMPARE(entryCount(dir.trashFiles()), 0);
            // Files that were moved and files the clean never got to all have to be at their old
            // paths. This also gives the next round its 300 files again.
            for (const Location &file : files)
                QVERIFY2(QFile::exists(file.path()), file.c_str());
            // The batch is used up by the first put back, so a second one finds nothing and exits
            // with 2.
            run(dir, {QStringLiteral("putback"), QStringLiteral("--yes")}, &exitCode);
            QCOMPARE(exitCode, 2);
        }
        // A round whose clean ended before the kill proves nothing about a kill; most must not.
        QVERIFY(killedMidway >= 3);
    }

    // Two cleans at the same time keep a batch each; two put backs bring back both, newest first.
    void everyBatchComesBack()
    {
        TestDir dir;
        const QList<Location> downloads = oldDownloads(dir, 3);
        dir.makeSizedFile(QStringLiteral(".cache/com.example.a/blob"), 200000, 3);
        const Location cache = dir.path(QStringLiteral(".cache/com.example.a"));
        QList<QProcess *> cleans;
        // Both processes are started here and waited for in the next loop, so that they can
        // overlap. Waiting inside this loop would run them one after the other.
        for (const QString &category : {QStringLiteral("downloads"), QStringLiteral("caches")}) {
            // The test object is the parent, so a process that a failed check leaves behind is
            // still deleted with it.
            cleans.append(new QProcess(this));
            cleans.last()->setProcessEnvironment(dir.environment());
            cleans.last()->start(revavExecutable(),
                                 {QStringLiteral("clean"), category, QStringLiteral("--yes")});
        }
        for (QProcess *clean : std::as_const(cleans)) {
            QVERIFY(clean->waitForFinished(60000));
            QCOMPARE(clean->exitCode(), 0);
            delete clean;
        }

        int exitCode = -1;
        const QJsonArray batches =
            run(dir, {QStringLiteral("putback"), QStringLiteral("--list"), QStringLiteral("--json")},
                &exitCode)
                .value(QStringLiteral("batches"))
                .toArray();
        QCOMPARE(exitCode, 0);
        QCOMPARE(batches.size(), 2);
        QSet<QString> subjects;
        for (const QJsonValue &value : batches) {
            const QJsonObject batch = value.toObject();
            subjects.insert(batch.value(QStringLiteral("subject")).toString());
            QCOMPARE(batch.value(QStringLiteral("origin")).toString(), QStringLiteral("clean"));
            QCOMPARE(batch.value(QStringLiteral("id")).toString().size(), 32);
            QVERIFY(QDateTime::fromString(batch.value(QStringLiteral("created")).toString(), Qt::ISODate)
                        .isValid());
            const int count = batch.value(QStringLiteral("itemCount")).toInt();
            // Three files from Downloads against one cache folder, which counts as a single item.
            QCOMPARE(count,
                     batch.value(QStringLiteral("subject")).toString() == QLatin1String("downloads") ? 3 : 1);
            // Nothing has been put back yet, so the part still in the Trash equals the whole
            // batch, in items and in bytes.
            QCOMPARE(batch.value(QStringLiteral("inTrashCount")).toInt(), count);
            QVERIFY(batch.value(QStringLiteral("bytes")).toDouble() > 0);
            QCOMPARE(batch.value(QStringLiteral("inTrashBytes")).toDouble(),
                     batch.value(QStringLiteral("bytes")).toDouble());
        }
        QCOMPARE(subjects, (QSet<QString>{QStringLiteral("downloads"), QStringLiteral("caches")}));
        // The list starts with the newest batch. Which clean that is depends on timing, so the
        // order is read from the output instead of assumed.
        const bool cachesNewest =
            batches.at(0).toObject().value(QStringLiteral("subject")).toString() == QLatin1String("caches");

        for (int i = 0; i < 2; ++i) {
            // With caches newest, the first round gives true == true and expects caches, the
            // second false == true and expects downloads. With downloads newest the two swap.
            const bool caches = (i == 0) == cachesNewest;
            const QJsonObject output =
                run(dir, {QStringLiteral("putback"), QStringLiteral("--yes"), QStringLiteral("--json")},
                    &exitCode);
            QCOMPARE(exitCode, 0);
            QCOMPARE(output.value(QStringLiteral("result"))
                         .toObject()
                         .value(QStringLiteral("restoredCount"))
                         .toInt(),
                     caches ? 1 : 3);
            QVERIFY(QFile::exists(caches ? cache.path() : downloads.first().path()));
        }
        for (const Location &file : downloads)
            QVERIFY(QFile::exists(file.path()));
        run(dir, {QStringLiteral("putback"), QStringLiteral("--yes")}, &exitCode);
        QCOMPARE(exitCode, 2);
        // Batches that were put back leave the list as well, so it is empty now and not just
        // marked as done.
        QCOMPARE(run(dir, {QStringLiteral("putback"), QStringLiteral("--list"), QStringLiteral("--json")},
                     &exitCode)
                     .value(QStringLiteral("batches"))
                     .toArray(),
                 QJsonArray());
    }

    // A FIFO where the history or a journal lives hangs none of the commands that read it.
    void plantedFifoDoesntHang()
    {
        TestDir dir;
        const QString state = dir.home() + QStringLiteral("/.local/state/quelm-revav");
        QVERIFY(QDir().mkpath(state + QStringLiteral("/batches")));
        // Opening a FIFO for reading normally blocks until a writer opens it, and nobody writes
        // here. A command that opened it like a plain file would still be waiting when the 60
        // seconds are over.
        QCOMPARE(
            ::mkfifo(
                QFile::encodeName(state + QStringLiteral("/batches/0000000000000001-00.journal")).constData(),
                0600),
            0);
        for (const QStringList &arguments : {QStringList{QStringLiteral("putback"), QStringLiteral("--list")},
                                             QStringList{QStringLiteral("putback")},
                                             QStringList{QStringLiteral("scan"), QStringLiteral("caches")}}) {
            int exitCode = -1;
            run(dir, arguments, &exitCode);
            // 2 is as good as 0, since it is the answer of a put back that has no batch. A command
            // that hangs comes back from `run` as -1 and fails.
            QVERIFY2(exitCode == 0 || exitCode == 2, qPrintable(arguments.join(u' ')));
        }
    }
};

QTEST_GUILESS_MAIN(TestPutBackCommand)
#include "tst_putbackcommand.moc"
