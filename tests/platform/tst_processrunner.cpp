#include "fs/FileSystem.h"
#include "platform/SystemProcessRunner.h"
#include "support/TestDir.h"
#include "trash/TrashMover.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Real child processes through the platform runner, and its stand-ins for the macOS tools.
class TestProcessRunner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsWithByteArgumentsAndCollectsStandardError()
    {
        // The argument holds a byte that is not UTF-8 and must reach the child unchanged; standard
        // output is discarded, standard error comes back decoded with the bad byte replaced.
        const QByteArray odd = QByteArrayLiteral("caf\xe9 \"q\" $(x)");
        const ProcessResult result = ProcessRunner::platform().run(
            QStringLiteral("/bin/sh"),
            {QByteArrayLiteral("-c"),
             QByteArrayLiteral(
                 "echo out; [ \"$1\" = \"$(printf 'caf\\351 \"q\" $(x)')\" ] && printf '%s' \"$1\" >&2; "
                 "exit 3"),
             QByteArrayLiteral("sh"), odd});
        QVERIFY(result.started);
        QVERIFY(result.startError.isEmpty());
        QCOMPARE(result.exitStatus, 3);
        QCOMPARE(result.standardError, QStringLiteral("caf\uFFFD \"q\" $(x)"));
    }

    void exitStatusZeroAndSignals_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("status");
        QTest::newRow("success") << QByteArrayLiteral("true") << 0;
        QTest::newRow("killed") << QByteArrayLiteral("kill -KILL $$") << 128 + 9;
    }

    void exitStatusZeroAndSignals()
    {
        QFETCH(QByteArray, script);
        QFETCH(int, status);
        const ProcessResult result = ProcessRunner::platform().run(QStringLiteral("/bin/sh"), {"-c", script});
        QVERIFY(result.started);
        QCOMPARE(result.exitStatus, status);
    }

    void missingExecutableIsAStartFailure()
    {
        // /bin/launchctl does not exist on Linux: the uninstaller's unload calls fail to start, which
        // the callers ignore.
        if (QFile::exists(QStringLiteral("/bin/launchctl")))
            QSKIP("this machine has a launchctl");
        const ProcessResult result =
            ProcessRunner::platform().run(QStringLiteral("/bin/launchctl"), {"bootout", "gui/0/com.example"});
        QVERIFY(!result.started);
        QCOMPARE(result.startError,
                 QStringLiteral("“launchctl” couldn’t be started: No such file or directory."));
    }

    void finderDeleteStandInMovesItemsToTheTrash()
    {
        if (QFile::exists(QStringLiteral("/usr/bin/osascript")))
            QSKIP("this machine has the real osascript");
        TestDir dir;
        QList<Location> items = {
            dir.makeBundle(QStringLiteral("Apps/Quote\"d \\Back.app"), QStringLiteral("com.example.q")),
            dir.makeBundle(QStringLiteral("Apps/Comma, \"POSIX file \".app"),
                           QStringLiteral("com.example.c")),
        };
        dir.makeDir(QStringLiteral("Apps/bytes"));
        const Location odd =
            Location::fromNative(dir.path(QStringLiteral("Apps/bytes")).native() + "/Caf\xe9\nNew.app");
        QCOMPARE(::mkdir(odd.c_str(), 0755), 0);
        items.append(odd);

        const ProcessResult result = ProcessRunner::platform().run(
            QStringLiteral("/usr/bin/osascript"), {QByteArrayLiteral("-e"), TrashMover::finderScript(items)});
        QVERIFY(result.started);
        QCOMPARE(result.exitStatus, 0);
        for (const Location &item : items) {
            QVERIFY2(!FileSystem::existsNoFollow(item), item.c_str());
            const Location inTrash = Location::fromPath(dir.trashFiles()).child(item.nativeFileName());
            QVERIFY2(FileSystem::existsNoFollow(inTrash), inTrash.c_str());
            QVERIFY(
                FileSystem::existsNoFollow(Location::fromPath(dir.trashFiles() + QStringLiteral("/../info"))
                                               .child(item.nativeFileName() + ".trashinfo")));
        }

        // The temporary folder's clean-up goes through QString names and can't remove these.
        ::rmdir((dir.trashFiles().toUtf8() + '/' + odd.nativeFileName()).constData());
        ::unlink((dir.trashFiles().toUtf8() + "/../info/" + odd.nativeFileName() + ".trashinfo").constData());

        // An item Finder cannot find fails the command without naming it in the error text.
        const ProcessResult missing = ProcessRunner::platform().run(
            QStringLiteral("/usr/bin/osascript"),
            {QByteArrayLiteral("-e"),
             TrashMover::finderScript({dir.path(QStringLiteral("Apps/Gone-128.app"))})});
        QVERIFY(missing.started);
        QCOMPARE(missing.exitStatus, 1);
        QVERIFY(!missing.standardError.contains(QLatin1String("-128")));
    }

    void administratorScriptIsNeverRunHere()
    {
        // The shell script with administrator rights is the macOS form; here the Trash mover goes
        // through its own helper, and the script is not run by any shell.
        if (QFile::exists(QStringLiteral("/usr/bin/osascript")))
            QSKIP("this machine has the real osascript");
        TestDir dir;
        const QString marker = dir.root() + QStringLiteral("/ran");
        const ProcessResult result =
            ProcessRunner::platform().run(QStringLiteral("/usr/bin/osascript"),
                                          TrashMover::administratorArguments(
                                              "touch " + TrashMover::shellQuoted(QFile::encodeName(marker))));
        QVERIFY(!result.started);
        QCOMPARE(result.startError,
                 QStringLiteral("“osascript” couldn’t be started: No such file or directory."));
        QVERIFY(!QFile::exists(marker));
    }

    void inputAndOutputThroughMemoryFiles()
    {
        // Input and output larger than a pipe holds, NUL bytes and bytes that are not UTF-8 included.
        QByteArray input;
        for (int i = 0; input.size() < 1024 * 1024; ++i)
            input += QByteArray::number(i) + '\0' + "caf\xe9\n";
        const ProcessResult result =
            SystemProcessRunner::spawn("/bin/sh", {"-c", "cat; echo done >&2"}, input);
        QVERIFY(result.started);
        QCOMPARE(result.exitStatus, 0);
        QCOMPARE(result.standardOutput, input);
        QCOMPARE(result.standardError, QStringLiteral("done\n"));
    }
};

QTEST_GUILESS_MAIN(TestProcessRunner)
#include "tst_processrunner.moc"
