/*
 * Runs the trash mover against real files in a temporary tree and checks which items leave, which
 * failures are reported and which commands would have been started. A staged file manager refuses
 * chosen items or calls chosen bundles read-only, which pushes them out of the direct move and
 * into an administrator batch. That batch is either an osascript call, caught by a recording
 * runner, or a request to a helper callback. Canned process results stand in for cancelled
 * prompts, failures and false claims of success. Expectations cover the texts as well as the disk,
 * because the mover has to judge success by where the file is, not by an exit status.
 */
#include "fs/FileSystem.h"
#include "fs/Status.h"
#include "platform/SystemProcessRunner.h"
#include "support/TestDir.h"
#include "trash/TrashMover.h"
#include "trashhelper/TrashHelperProtocol.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// QtTest keeps table cells as QVariant, so a type used in addColumn and QFETCH has to be declared
// as a metatype, and the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ProcessResult)
Q_DECLARE_METATYPE(std::vector<TrashHelperProtocol::Answer>)

namespace {

using HelperStatus = TrashHelperProtocol::Answer::Status;

// Shell function t, expected byte for byte in each script. It splits the name at its last dot and
// counts up from 2 until the target is free: "archive.tar.gz" gives b "archive.tar" and e ".gz",
// so the second copy is "archive.tar 2.gz"; "README" has no dot, e is empty and the copy is
// "README 2". The -L test is needed because -e follows links and calls a dangling one absent.
// Quoting "$b" inside the expansion keeps a * in a name from acting as a pattern. T has to be set
// before the first call.
const QByteArray kFunction = QByteArrayLiteral(
    R"(t() { n=${1##*/}; b=${n%.*}; e=${n#"$b"}; d="$T/$n"; i=2; while [ -e "$d" ] || [ -L "$d" ]; do d="$T/$b $i$e"; i=$((i+1)); done; /bin/mv "$1" "$d"; })");
// These wordings are compared in full with what the mover reports after "name: ", so a changed
// message there has to be changed here too.
const QString kCancelled = QStringLiteral("Cancelled in the password prompt.");
const QString kAdministratorFailed = QStringLiteral("It couldn’t be moved to the Trash.");
const QString kUnreadable =
    QStringLiteral("It can’t be looked at, so it can’t be moved with administrator rights.");
#ifdef Q_OS_MACOS
// The two branches hold the same pair of reasons in each platform's wording; the tests use the
// names and need no conditions of their own.
const QString kFinderFailed = QStringLiteral("Finder couldn’t move it to the Trash.");
const QString kNotAllowed = QStringLiteral("Quelm Revav isn’t allowed to ask Finder. Allow it in System "
                                           "Settings › Privacy & Security › Automation.");
#else
const QString kFinderFailed = QStringLiteral("The file manager couldn’t move it to the Trash.");
const QString kNotAllowed = QStringLiteral("Quelm Revav isn’t allowed to ask the file manager.");
#endif

// Tells the two osascript forms apart by length alone. The administrator form has three "-e"
// pairs, then the shell script at index 6 and the prompt at index 7, which makes 8; the Finder
// form is one "-e" pair, so 2. An argument added to the administrator form would send its calls to
// the finder callback.
bool isAdministratorCall(const QByteArrayList &arguments)
{
    return arguments.size() == 8;
}

// Records every process the mover would start. By default it plays a willing administrator (the
// script runs with /bin/sh as the current user) and a willing Finder (the platform Trash).
class RecordingRunner : public ProcessRunner
{
public:
    struct Call
    {
        QString executable;
        QByteArrayList arguments;
    };
    // Kept in the order the mover made the calls, so tests can tell the first batch from the
    // second.
    QList<Call> calls;
    // Takes the shell script out of the osascript arguments and really runs it, so quoting and
    // renaming are tried by a shell and not just compared as text. Tests replace this to fake a
    // refusal or a failure.
    std::function<ProcessResult(const QByteArrayList &)> administrator = [](const QByteArrayList &arguments) {
        return SystemProcessRunner::spawn("/bin/sh", {"-c", arguments.at(6)});
    };
    // Hands the arguments on to the installed osascript. The test that expects a Finder call puts
    // its own function here, so its result doesn't depend on the machine.
    std::function<ProcessResult(const QByteArrayList &)> finder = [](const QByteArrayList &arguments) {
        return SystemProcessRunner().run(QStringLiteral("/usr/bin/osascript"), arguments);
    };

    ProcessResult run(const QString &executable, const QByteArrayList &arguments) override
    {
        // Recorded before the callback runs, so a call counts even when its answer is a failure.
        calls.append({executable, arguments});
        return isAdministratorCall(arguments) ? administrator(arguments) : finder(arguments);
    }

    QList<Call> administratorCalls() const
    {
        QList<Call> result;
        for (const Call &call : calls)
            if (isAdministratorCall(call.arguments))
                result.append(call);
        return result;
    }
    QList<Call> finderCalls() const
    {
        QList<Call> result;
        for (const Call &call : calls)
            if (!isAdministratorCall(call.arguments))
                result.append(call);
        return result;
    }
};

// A process that did start and then ended with the given status. One that couldn't be started is
// built by hand in the tables instead, with just startError set.
ProcessResult answer(int status, const QString &standardError = {})
{
    ProcessResult result;
    result.started = true;
    result.exitStatus = status;
    result.standardError = standardError;
    return result;
}

// The file manager as a user who may not touch `denied`, and for whom `readOnly` bundles are not
// writable; everything else goes to the platform Trash.
struct StagedFileManager
{
    // A direct move of these fails with a permission error. That is what sends an item on to the
    // administrator, while other errors are final.
    QSet<Location> denied;
    // Bundles in this set need not be in `denied`: a direct move of them would succeed here, so
    // finding one in an administrator batch shows that the mover asks about writability before it
    // tries to move a bundle.
    QSet<Location> readOnly;

    // Without `runHelper` the administrator batches take the osascript form.
    TrashMover mover(ProcessRunner &runner, TrashMover::RunHelper runHelper = {}) const
    {
        // The callbacks hold copies of both sets, so the mover doesn't depend on how long this
        // object lives. The runner goes in by reference, which lets the test read the calls
        // afterwards.
        return TrashMover(
            runner,
            [denied = denied](const Location &item, const std::optional<FileIdentity> &listed) {
                // Answered without touching the disk, so the refused item is still in place for
                // the administrator step.
                if (denied.contains(item))
                    return PlatformTrash::MoveResult{
                        false, true, QStringLiteral("Permission denied"), {}, {}};
                return PlatformTrash::moveToTrash(item, listed);
            },
            [readOnly = readOnly](const Location &item) { return !readOnly.contains(item); },
            std::move(runHelper));
    }
};

// Builds the script for a batch: the T line, the function, then one "t '<path>'" line for each
// item in batch order, with no newline at the end. It adds the quotes without escaping, so it fits
// just paths that hold no single quote, and it knows nothing of the launchctl lines that launch
// daemons add.
QByteArray expectedScript(const QList<Location> &batch)
{
    QByteArray script = "T='" + Status::trashDirectory().native() + "'\n" + kFunction;
    for (const Location &item : batch)
        script += "\nt '" + item.native() + "'";
    return script;
}

// Opens by raw bytes because a QString can't carry a name such as "caf\xe9\xff.bin", which isn't
// valid UTF-8, without changing it. A file that can't be opened yields "(missing)", which a
// comparison shows clearly and which can't be mistaken for an empty file.
QByteArray readNative(const QByteArray &path)
{
    QByteArray content;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "(missing)";
    char buffer[256];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, n);
    ::close(fd);
    return content;
}

// Doesn't follow links, so a link that was moved counts as present even when its target is gone.
bool inTrash(const TestDir &dir, const QByteArray &name)
{
    return FileSystem::existsNoFollow(Location::fromPath(dir.trashFiles()).child(name));
}

// The info folder sits beside the files folder, and "plain.log" has its record in
// "plain.log.trashinfo". The shell function just moves the file, so tests ask for records after a
// direct move or a helper run, not after a script.
bool hasRecord(const TestDir &dir, const QByteArray &name)
{
    return FileSystem::existsNoFollow(
        Location::fromPath(dir.trashFiles() + QStringLiteral("/../info")).child(name + ".trashinfo"));
}

// The administrator helper without pkexec: the tests that use it run as root already.
ProcessResult runHelperDirectly(const QByteArray &request)
{
    // The argument list is empty and the request is passed separately, so its size isn't bound by
    // the limit on a single argument.
    return SystemProcessRunner::spawn(QFile::encodeName(AdministratorHelper::executable()), {}, request);
}

ProcessResult helperAnswer(int status, const std::vector<TrashHelperProtocol::Answer> &answers)
{
    ProcessResult result = answer(status);
    // Each answer carries its item's position in the request. That is the mover's batch order,
    // plain files before read-only bundles, and not the order of the list given to move().
    for (size_t i = 0; i < answers.size(); ++i)
        result.standardOutput += QByteArray::fromStdString(TrashHelperProtocol::encodeAnswer(i, answers[i]));
    return result;
}

} // namespace

// QtTest runs the private slots by itself, and a slot ending in _data fills the table for the slot
// of the same name. Each test that touches files makes its own TestDir, so none relies on what
// another left behind.
class TestTrashMover : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty batch must not bring up a password prompt for nothing.
    void emptyListStartsNothing()
    {
        RecordingRunner runner;
        const Trash::Outcome outcome = StagedFileManager().mover(runner).move({});
        QVERIFY(outcome.moved.isEmpty());
        QVERIFY(outcome.failures.isEmpty());
        QVERIFY(runner.calls.isEmpty());
    }

    void writableItemsGoThroughTheFileManager()
    {
        TestDir dir;
        const Location file = dir.makeFile(QStringLiteral("Library/Caches/com.example.a/cache.db"), "x");
        const Location bundle =
            dir.makeBundle(QStringLiteral("Applications/A.app"), QStringLiteral("com.example.a"));
        RecordingRunner runner;
        const Trash::Outcome outcome = StagedFileManager().mover(runner).move({bundle, file});
        QCOMPARE(outcome.moved, (QSet<Location>{bundle, file}));
        QVERIFY(outcome.failures.isEmpty());
        QVERIFY(runner.calls.isEmpty());
        QVERIFY(inTrash(dir, "A.app"));
        QVERIFY(inTrash(dir, "cache.db"));
        QVERIFY(QFile::exists(dir.trashFiles() + QStringLiteral("/../info/A.app.trashinfo")));
    }

    void permissionErrorsEscalateInOneBatch()
    {
        TestDir dir;
        const Location denied = dir.makeFile(QStringLiteral("/Library/Application Support/A/data"), "d");
        // Just a path, no file is made. The direct move fails because nothing is there, which
        // administrator rights wouldn't change, so this item must not show up in the script.
        const Location vanished = dir.path(QStringLiteral("Library/Caches/gone"));
        const Location readOnly =
            dir.makeBundle(QStringLiteral("/Applications/A.app"), QStringLiteral("com.example.a"));
        const Location writable =
            dir.makeBundle(QStringLiteral("/Applications/B.app"), QStringLiteral("com.example.b"));
        const Location other = dir.makeFile(QStringLiteral("Library/Preferences/com.example.a.plist"), "p");
        RecordingRunner runner;
        StagedFileManager fileManager{{denied}, {readOnly}};

        // Of the five items, writable and other move directly, vanished fails for good, denied is
        // refused and readOnly isn't tried directly. The last two share one script and so one
        // password prompt.
        const Trash::Outcome outcome =
            fileManager.mover(runner).move({writable, denied, readOnly, vanished, other});

        QCOMPARE(runner.calls.size(), 1);
        QCOMPARE(runner.calls.first().executable, QStringLiteral("/usr/bin/osascript"));
        const QByteArray script = expectedScript({denied, readOnly});
        // The script and the prompt are handed over as argv items, not pasted into the AppleScript
        // source, so the shell text needs no second layer of AppleScript escaping.
        QCOMPARE(runner.calls.first().arguments,
                 (QByteArrayList{
                     "-e", "on run argv", "-e",
                     "do shell script (item 1 of argv) with prompt (item 2 of argv) with administrator "
                     "privileges",
                     "-e", "end run", script,
                     "Quelm Revav wants to move files that belong to the system to the Trash."}));
        QCOMPARE(outcome.moved, (QSet<Location>{writable, denied, readOnly, other}));
        QCOMPARE(outcome.failures.size(), 1);
        // The rest of the reason comes from the system, so just the name and the telling part of
        // the text are checked.
        QVERIFY2(outcome.failures.first().startsWith(QLatin1String("gone: ")),
                 qPrintable(outcome.failures.first()));
        QVERIFY(outcome.failures.first().contains(QLatin1String("No such file")));
        QVERIFY(inTrash(dir, "data"));
        QVERIFY(inTrash(dir, "A.app"));
    }

    void itemsOnAnotherVolumeAreNeverCopied()
    {
        // /bin/mv would copy and then delete across file systems; such items stay where they are.
        TestDir dir;
        QTemporaryDir otherVolume(QStringLiteral("/dev/shm/revav-test-XXXXXX"));
        struct stat shm, home;
        // The case needs two devices. If /dev/shm and the home folder, where the Trash is, shared
        // one, far.log could simply be renamed into the Trash and the expected failure wouldn't
        // come.
        if (!otherVolume.isValid() || ::stat(otherVolume.path().toUtf8().constData(), &shm) != 0 ||
            ::stat(dir.home().toUtf8().constData(), &home) != 0 || shm.st_dev == home.st_dev)
            QSKIP("needs /dev/shm on a file system of its own");
        const Location far = Location::fromPath(otherVolume.path()).child(QByteArrayLiteral("far.log"));
        QFile(far.path()).open(QIODevice::WriteOnly);
        const Location near = dir.makeFile(QStringLiteral("/Library/Logs/near.log"), "n");
        RecordingRunner runner;
        const Trash::Outcome outcome = StagedFileManager{{far, near}, {}}.mover(runner).move({far, near});
        QCOMPARE(runner.calls.size(), 1);
        // Both items were refused by the direct move, but far.log is sorted out before the script
        // is written and so gets its own reason.
        QCOMPARE(runner.calls.first().arguments.at(6), expectedScript({near}));
        QCOMPARE(outcome.moved, QSet<Location>{near});
        QCOMPARE(outcome.failures,
                 QStringList{QStringLiteral(
                     "far.log: It’s on another volume than the Trash, so it can’t be moved there "
                     "with administrator rights.")});
        QVERIFY(QFile::exists(far.path()));
    }

    void writableBundlesThatFailMakeASecondBatch()
    {
        TestDir dir;
        const Location deniedFile = dir.makeFile(QStringLiteral("/Library/Caches/x"), "x");
        const Location readOnly =
            dir.makeBundle(QStringLiteral("/Applications/A.app"), QStringLiteral("com.example.a"));
        const Location deniedBundle =
            dir.makeBundle(QStringLiteral("/Applications/B.app"), QStringLiteral("com.example.b"));
        RecordingRunner runner;
        // B.app counts as writable, so it is tried directly and refused; by then it is too late
        // for the first batch. The file and the read-only A.app go first, in that order, although
        // the list began with the bundles.
        const Trash::Outcome outcome =
            StagedFileManager{{deniedFile, deniedBundle}, {readOnly}}.mover(runner).move(
                {deniedBundle, readOnly, deniedFile});
        QCOMPARE(runner.calls.size(), 2);
        QCOMPARE(runner.calls.at(0).arguments.at(6), expectedScript({deniedFile, readOnly}));
        QCOMPARE(runner.calls.at(1).arguments.at(6), expectedScript({deniedBundle}));
        QCOMPARE(outcome.moved, (QSet<Location>{deniedFile, readOnly, deniedBundle}));
        QVERIFY(outcome.failures.isEmpty());
    }

    void cancelledPasswordPromptKeepsFinderOut()
    {
        TestDir dir;
        const Location deniedFile = dir.makeFile(QStringLiteral("/Library/Caches/x"), "x");
        const Location readOnly =
            dir.makeBundle(QStringLiteral("/Applications/A.app"), QStringLiteral("com.example.a"));
        const Location deniedBundle =
            dir.makeBundle(QStringLiteral("/Applications/B.app"), QStringLiteral("com.example.b"));
        RecordingRunner runner;
        // What osascript prints when the user dismisses the prompt. The mover has to tell this
        // from an ordinary failure, because bundles left by a failed script go on to Finder, and
        // someone who just said no would be asked again.
        runner.administrator = [](const QByteArrayList &) {
            return answer(1, QStringLiteral("0:97: execution error: User canceled. (-128)\n"));
        };
        const Trash::Outcome outcome =
            StagedFileManager{{deniedFile, deniedBundle}, {readOnly}}.mover(runner).move(
                {deniedBundle, readOnly, deniedFile});
        // Both batches ask; neither goes on to Finder.
        QCOMPARE(runner.administratorCalls().size(), 2);
        QVERIFY(runner.finderCalls().isEmpty());
        QVERIFY(outcome.moved.isEmpty());
        // Failures follow the batches, x and A.app and then B.app, not the order of the list.
        QCOMPARE(outcome.failures,
                 (QStringList{QStringLiteral("x: ") + kCancelled, QStringLiteral("A.app: ") + kCancelled,
                              QStringLiteral("B.app: ") + kCancelled}));
        QVERIFY(FileSystem::existsNoFollow(readOnly));
    }

    void bundlesLeftByTheScriptGoToFinder_data()
    {
        QTest::addColumn<ProcessResult>("administrator");
        QTest::addColumn<ProcessResult>("finder");
        // Kept apart from Finder's exit status on purpose, so a row can have Finder report success
        // and leave the bundle where it was.
        QTest::addColumn<bool>("finderMoves");
        QTest::addColumn<QString>("bundleReason"); // empty: moved
        QTest::addColumn<QString>("fileReason");

        ProcessResult notStarted;
        notStarted.startError = QStringLiteral("“osascript” couldn’t be started: No such file or directory.");
        QTest::newRow("exit 0, Finder moves it")
            << answer(0) << answer(0) << true << QString() << kAdministratorFailed;
        // Status 0 alone doesn't count: the bundle is still there, so it is reported as failed.
        QTest::newRow("exit 0, Finder says 0 but it stays")
            << answer(0) << answer(0) << false << kFinderFailed << kAdministratorFailed;
        QTest::newRow("Finder not allowed")
            << answer(0)
            << answer(1, QStringLiteral("execution error: Not authorized to send Apple "
                                        "events to Finder. (-1743)"))
            << false << kNotAllowed << kAdministratorFailed;
        QTest::newRow("Finder cancelled") << answer(0) << answer(1, QStringLiteral("User canceled. (-128)"))
                                          << false << kCancelled << kAdministratorFailed;
        QTest::newRow("Finder fails") << answer(0) << answer(1, QStringLiteral("error (-10006)")) << false
                                      << kFinderFailed << kAdministratorFailed;
        // The opposite case: the script's failure isn't held against the bundle once Finder has
        // moved it.
        QTest::newRow("script fails") << answer(1, QStringLiteral("mv: cannot move")) << answer(0) << true
                                      << QString() << kAdministratorFailed;
        // When neither process starts, the start error is passed on word for word, as it says more
        // than a general failure would.
        QTest::newRow("osascript missing")
            << notStarted << notStarted << false << notStarted.startError << notStarted.startError;
    }

    void bundlesLeftByTheScriptGoToFinder()
    {
        QFETCH(ProcessResult, administrator);
        QFETCH(ProcessResult, finder);
        QFETCH(bool, finderMoves);
        QFETCH(QString, bundleReason);
        QFETCH(QString, fileReason);
        TestDir dir;
        const Location deniedFile = dir.makeFile(QStringLiteral("/Library/Caches/x"), "x");
        // The quotes and the backslash in the name have to survive as an AppleScript string
        // literal.
        const Location bundle = dir.makeBundle(QStringLiteral("/Applications/Say \"Hi\" \\ Now.app"),
                                               QStringLiteral("com.example.a"));
        RecordingRunner runner;
        // Returns its result without running the script, so both items are still in place when the
        // mover looks.
        runner.administrator = [administrator](const QByteArrayList &) { return administrator; };
        runner.finder = [finder, finderMoves, bundle](const QByteArrayList &) {
            if (finderMoves)
                PlatformTrash::moveToTrash(bundle);
            return finder;
        };
        const Trash::Outcome outcome =
            StagedFileManager{{deniedFile}, {bundle}}.mover(runner).move({bundle, deniedFile});

        // Just the bundle is offered to Finder. The plain file left by the script ends there with
        // the administrator's reason.
        QCOMPARE(runner.finderCalls().size(), 1);
        QCOMPARE(runner.finderCalls().first().arguments,
                 (QByteArrayList{"-e", "tell application \"Finder\" to delete {POSIX file \"" +
                                           dir.systemRoot().toUtf8() +
                                           "/Applications/Say \\\"Hi\\\" \\\\ Now.app\"}"}));
        QStringList failures;
        failures.append(QStringLiteral("x: ") + fileReason);
        // The bundle's failure comes before the file's, hence prepend.
        if (!bundleReason.isEmpty())
            failures.prepend(QStringLiteral("Say \"Hi\" \\ Now.app: ") + bundleReason);
        QCOMPARE(outcome.failures, failures);
        QCOMPARE(outcome.moved.contains(bundle), bundleReason.isEmpty());
    }

    // Compares text alone, so the paths need not exist. The comma in the second name stays inside
    // its quotes and must not split the list.
    void finderScriptNamesEveryItem()
    {
        const QList<Location> batch = {Location::fromPath(QStringLiteral("/Applications/A.app")),
                                       Location::fromPath(QStringLiteral("/Applications/B, \"C\".app"))};
        QCOMPARE(TrashMover::finderScript(batch),
                 QByteArray("tell application \"Finder\" to delete {POSIX file \"/Applications/A.app\", "
                            "POSIX file \"/Applications/B, \\\"C\\\".app\"}"));
    }

    void shellQuoting_data()
    {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QByteArray>("quoted");
        QTest::newRow("plain") << QByteArray("/Applications/Foo.app")
                               << QByteArray("'/Applications/Foo.app'");
        // Nothing can be escaped within single quotes, so the word is closed, an escaped quote is
        // added and the word is opened again: Bob's becomes 'Bob'\''s'.
        QTest::newRow("single quote")
            << QByteArray("/Applications/Bob's App.app") << QByteArray("'/Applications/Bob'\\''s App.app'");
        // Without the quotes an empty word would vanish from the command line and shift the
        // arguments after it.
        QTest::newRow("empty") << QByteArray() << QByteArray("''");
        QTest::newRow("others stay") << QByteArray("a\"b\\c$(d)`e`\n") << QByteArray("'a\"b\\c$(d)`e`\n'");
    }

    void shellQuoting()
    {
        QFETCH(QByteArray, word);
        QFETCH(QByteArray, quoted);
        QCOMPARE(TrashMover::shellQuoted(word), quoted);
    }

    void launchDaemonsAreUnloadedFirst()
    {
        TestDir dir;
        const Location agent = dir.makeFile(
            QStringLiteral("/Library/LaunchDaemons/com.example.agent.plist"),
            TestDir::xmlPropertyList({{QStringLiteral("Label"), QStringLiteral("com.example.agent")}}));
        const Location hostile =
            dir.makeFile(QStringLiteral("/Library/LaunchDaemons/h.plist"),
                         TestDir::xmlPropertyList({{QStringLiteral("Label"), QStringLiteral("it's $(x)")}}));
        const Location numberLabel = dir.makeFile(QStringLiteral("/Library/LaunchDaemons/n.plist"),
                                                  TestDir::xmlPropertyList({{QStringLiteral("Label"), 7}}));
        const Location garbage =
            dir.makeFile(QStringLiteral("/Library/LaunchDaemons/g.plist"), "not a plist");
        const Location missing = dir.path(QStringLiteral("/Library/LaunchDaemons/missing.plist"));
        const Location elsewhere = dir.makeFile(
            QStringLiteral("/Library/LaunchAgents/com.example.agent.plist"),
            TestDir::xmlPropertyList({{QStringLiteral("Label"), QStringLiteral("com.example.other")}}));
        // Just agent and hostile are unloaded. The others lie in LaunchAgents, can't be parsed,
        // have a number for a label or don't exist, and each of these is passed over without an
        // error. All six still get their move line, in this order.
        const QList<Location> batch = {elsewhere, agent, garbage, numberLabel, missing, hostile};

        QByteArray expected = "T='" + Status::trashDirectory().native() + "'\n" + kFunction + '\n';
        // Unloading comes before the moves, and its errors are dropped because a daemon that isn't
        // loaded is no problem. The commands stand on lines of their own, so a failed bootout
        // doesn't stop what follows.
        expected += "/bin/launchctl bootout system/'com.example.agent' 2>/dev/null\n";
        // Just the label is quoted; the shell joins system/ and the quoted part into one word, and
        // $(x) stays plain text.
        expected += "/bin/launchctl bootout system/'it'\\''s $(x)' 2>/dev/null";
        for (const Location &item : batch)
            expected += "\nt '" + item.native() + "'";
        QCOMPARE(TrashMover::administratorScript(batch), expected);
    }

    void hostileNamesThroughTheRealShell()
    {
        TestDir dir;
        const QString previous = QDir::currentPath();
        // If a name were expanded, its touch command would create a file in the current folder.
        // Making that the test root puts such a file where the last two checks look.
        QDir::setCurrent(dir.root());
        const QByteArray folder = dir.makeDir(QStringLiteral("/Library/Odd")).native();
        const QList<QByteArray> names = {
            "Bob's App.app",  "say \"hi\".txt",  "back\\slash", "line\nbreak.log", "$(touch pwned)",
            "`touch pwned2`", "caf\xe9\xff.bin", "-rf",         "star *.txt",
        };
        QList<Location> items;
        // Each file holds its own name, so its content later proves which file arrived under that
        // name.
        for (const QByteArray &name : names)
            items.append(dir.makeFileNative(folder + '/' + name, name));
        // Names already taken in the Trash, a dangling link among them.
        const Location trash = Location::fromPath(dir.trashFiles());
        // The Trash may not exist yet, and it has to be there before names in it can be taken.
        QDir().mkpath(dir.trashFiles());
        dir.makeFileNative(trash.native() + "/Foo.app");
        dir.makeFileNative(trash.native() + "/Foo 2.app");
        // Foo.app, "Foo 2.app" and this dangling link are all taken, so the bundle has to land on
        // "Foo 4.app". A check with -e alone would pick 3.
        QCOMPARE(::symlink("/nonexistent", (trash.native() + "/Foo 3.app").constData()), 0);
        dir.makeFileNative(trash.native() + "/archive.tar.gz");
        dir.makeFileNative(trash.native() + "/README");
        const Location foo =
            dir.makeBundle(QStringLiteral("/Applications/Foo.app"), QStringLiteral("com.example.foo"));
        const Location archive = dir.makeFileNative(folder + "/archive.tar.gz", "archive");
        const Location readme = dir.makeFileNative(folder + "/README", "readme");
        items += {foo, archive, readme};

        RecordingRunner runner;
        const QSet<Location> all(items.cbegin(), items.cend());
        // All items are refused directly. Foo.app and Bob's App.app are read-only as well, since a
        // writable bundle that is refused would open a second batch, and one call is expected
        // below.
        const Trash::Outcome outcome = StagedFileManager{all, {foo, items.first()}}.mover(runner).move(items);
        // Put back before the outcome is checked, because a failed check returns at once and would
        // leave later tests in a deleted folder.
        QDir::setCurrent(previous);

        QCOMPARE(runner.administratorCalls().size(), 1);
        QVERIFY(runner.finderCalls().isEmpty());
        QVERIFY(outcome.failures.isEmpty());
        QCOMPARE(outcome.moved, all);
        for (const QByteArray &name : names)
            QCOMPARE(readNative(trash.native() + '/' + name), name);
        // The temporary folder's clean-up goes through QString names and can't remove this one.
        ::unlink((trash.native() + "/caf\xe9\xff.bin").constData());
        QVERIFY(FileSystem::isDirectory(trash.child(QByteArrayLiteral("Foo 4.app"))));
        // 7 is the length of "archive" and the 6 below that of "readme", so these are the new
        // files and not the ones that held the names before.
        QCOMPARE(QFile(dir.trashFiles() + QStringLiteral("/archive.tar 2.gz")).size(), 7);
        QCOMPARE(QFile(dir.trashFiles() + QStringLiteral("/README 2")).size(), 6);
        QVERIFY(!QFile::exists(dir.root() + QStringLiteral("/pwned")));
        QVERIFY(!QFile::exists(dir.root() + QStringLiteral("/pwned2")));
    }

    void helperMovesOnlyWhatItMay()
    {
        if (!TestDir::runningAsRoot())
            QSKIP("the helper runs without pkexec only for the root user");
        TestDir dir;
        const Location plain = dir.makeFile(QStringLiteral("/Library/Logs/plain.log"), "plain");
        // Reached through a linked folder, and replaced after it was listed.
        // The link is a user's: one of the administrator's own would be part of the system and followed.
        const Location linked = dir.makeLink(QStringLiteral("/Library/Linked"),
                                             dir.path(QStringLiteral("/Library/Logs")).native());
        // Changes the owner of the link itself; chown would follow it and change the Logs folder.
        QCOMPARE(::lchown(linked.c_str(), 4242, 4242), 0);
        dir.makeFile(QStringLiteral("/Library/Logs/behind-link.log"), "behind");
        const Location throughLink = dir.path(QStringLiteral("/Library/Linked/behind-link.log"));
        const Location replaced = dir.makeFile(QStringLiteral("/Library/Logs/replaced.log"), "listed");
        const std::optional<FileIdentity> listed = FileIdentity::of(replaced);
        // Made while the listed file still exists, so the two can't share an inode number.
        // Removing the old file first could let the new one take over its number and look like the
        // same file.
        dir.makeFile(QStringLiteral("/Library/Logs/impostor"), "impostor");
        QVERIFY(QFile::remove(replaced.path()));
        QVERIFY(QFile::rename(dir.path(QStringLiteral("/Library/Logs/impostor")).path(), replaced.path()));
        RecordingRunner runner;

        // All three are refused directly, which sends them to the helper. Just the replaced file
        // carries the identity it was listed with; the others have none to compare.
        const Trash::Outcome outcome =
            StagedFileManager{{plain, throughLink, replaced}, {}}
                .mover(runner, runHelperDirectly)
                .moveItems(QList<Trash::Item>{
                    {plain, std::nullopt}, {throughLink, std::nullopt}, {replaced, listed}});

        // With a helper callback given, osascript isn't used at all.
        QVERIFY(runner.calls.isEmpty());
        QCOMPARE(outcome.moved, QSet<Location>{plain});
        QCOMPARE(
            outcome.failures,
            (QStringList{QStringLiteral("behind-link.log: A folder on its path is a symbolic link, so it "
                                        "isn’t moved with administrator rights."),
                         QStringLiteral("replaced.log: It was replaced after it was listed, so it stays "
                                        "where it is.")}));
        QVERIFY(inTrash(dir, "plain.log"));
        QVERIFY(hasRecord(dir, "plain.log"));
        QVERIFY(FileSystem::existsNoFollow(throughLink));
        QVERIFY(FileSystem::existsNoFollow(replaced));
    }

    void largeBatchGoesToTheHelperWhole()
    {
        // A batch past the 128 KiB a single argument may hold.
        if (!TestDir::runningAsRoot())
            QSKIP("the helper runs without pkexec only for the root user");
        TestDir dir;
        const QByteArray folder = dir.makeDir(QStringLiteral("/Library/Caches/many")).native();
        QList<Location> items;
        qsizetype pathBytes = 0;
        // Counts path bytes, not files. Each name is at least 102 bytes long, so 160 KiB (163,840
        // bytes) is passed after fewer than 1,607 files.
        for (int i = 0; pathBytes <= 160 * 1024; ++i) {
            items.append(
                dir.makeFileNative(folder + '/' + QByteArray::number(i) + '-' + QByteArray(100, 'x')));
            pathBytes += items.last().native().size();
        }
        QByteArray request;
        RecordingRunner runner;
        const QSet<Location> all(items.cbegin(), items.cend());
        const Trash::Outcome outcome = StagedFileManager{all, {}}
                                           .mover(runner,
                                                  [&request](const QByteArray &r) {
                                                      request = r;
                                                      return runHelperDirectly(r);
                                                  })
                                           .move(items);

        // The callback keeps just the latest request, so a batch split into small parts would
        // leave a short one here and fail.
        QVERIFY(request.size() > 128 * 1024);
        QVERIFY(outcome.failures.isEmpty());
        QCOMPARE(outcome.moved, all);
        for (const Location &item : std::as_const(items)) {
            QVERIFY(inTrash(dir, item.nativeFileName()));
            QVERIFY(hasRecord(dir, item.nativeFileName()));
        }
    }

    // The helper's word is checked against the files; a bundle it left in place stays there, never
    // handed to the file manager, which would move it without checking it is what was listed.
    void helperAnswersAreCheckedAgainstTheFiles_data()
    {
        QTest::addColumn<ProcessResult>("helper");
        QTest::addColumn<QString>("fileReason");
        QTest::addColumn<QString>("bundleReason");

        ProcessResult notStarted;
        notStarted.startError =
            QStringLiteral("Administrator rights can’t be asked for: pkexec isn’t installed.");
        // pkexec ends with 126 when its dialog is dismissed, so this has to read as a cancel and
        // not as a failure of the helper.
        QTest::newRow("dialog dismissed") << answer(126) << kCancelled << kCancelled;
        // The helper claims both moves but none took place, so its word is overruled for both
        // items.
        QTest::newRow("moved, yet still there")
            << helperAnswer(0, {{HelperStatus::Moved, "x"}, {HelperStatus::Moved, "B.app"}})
            << kAdministratorFailed << kAdministratorFailed;
        QTest::newRow("refused") << helperAnswer(1, {{HelperStatus::Refused, "Its reason."},
                                                     {HelperStatus::Refused, "Another."}})
                                 << QStringLiteral("Its reason.") << QStringLiteral("Another.");
        // With no answer for an item there is no reason to quote, and the general one is used.
        QTest::newRow("no answers") << answer(1) << kAdministratorFailed << kAdministratorFailed;
        QTest::newRow("not started") << notStarted << notStarted.startError << notStarted.startError;
    }

    void helperAnswersAreCheckedAgainstTheFiles()
    {
        QFETCH(ProcessResult, helper);
        QFETCH(QString, fileReason);
        QFETCH(QString, bundleReason);
        TestDir dir;
        const Location deniedFile = dir.makeFile(QStringLiteral("/Library/Caches/x"), "x");
        const Location bundle =
            dir.makeBundle(QStringLiteral("/Applications/B.app"), QStringLiteral("com.example.b"));
        RecordingRunner runner;
        QList<QByteArray> requests;

        const Trash::Outcome outcome = StagedFileManager{{deniedFile}, {bundle}}
                                           .mover(runner,
                                                  [&](const QByteArray &request) {
                                                      requests.append(request);
                                                      return helper;
                                                  })
                                           .move({bundle, deniedFile});

        // The file and the bundle share one request. It lists the file first, which is why the
        // first answer belongs to x although the bundle leads the list given to move().
        QCOMPARE(requests.size(), 1);
        QVERIFY(runner.calls.isEmpty());
        QVERIFY(outcome.moved.isEmpty());
        QCOMPARE(outcome.failures,
                 (QStringList{QStringLiteral("x: ") + fileReason, QStringLiteral("B.app: ") + bundleReason}));
        QVERIFY(FileSystem::existsNoFollow(bundle));
    }

    void itemsThatCantBeLookedAtNeverCountAsMoved_data()
    {
        QTest::addColumn<bool>("helperForm");
        QTest::newRow("script") << false;
        QTest::newRow("helper") << true;
    }

    void itemsThatCantBeLookedAtNeverCountAsMoved()
    {
        // lstat fails with "File name too long", not with "No such file": nothing says it left.
        QFETCH(bool, helperForm);
        TestDir dir;
        QByteArray path = dir.path(QStringLiteral("/Library")).native();
        // Each folder name is 200 bytes, which is allowed on its own; it is the whole path, past
        // 5000 bytes, that is too long. Nothing is created, as the failing lookup is all that is
        // needed.
        while (path.size() <= 5000)
            path += '/' + QByteArray(200, 'd');
        const Location unreachable = Location::fromNative(path + "/item");
        RecordingRunner runner;
        int helperRuns = 0;
        // Left empty for the "script" row, which makes the mover use the osascript form.
        TrashMover::RunHelper runHelper;
        if (helperForm)
            runHelper = [&helperRuns](const QByteArray &) {
                ++helperRuns;
                // Would report success if it were asked. The count of 0 at the end shows that an
                // item that can't be looked at is turned away before the request is sent, while
                // the script form tries it and reports the administrator's failure.
                return answer(0);
            };

        const Trash::Outcome outcome =
            StagedFileManager{{unreachable}, {}}.mover(runner, runHelper).move({unreachable});

        QVERIFY(outcome.moved.isEmpty());
        QCOMPARE(outcome.failures,
                 QStringList{QStringLiteral("item: ") + (helperForm ? kUnreadable : kAdministratorFailed)});
        QCOMPARE(helperRuns, 0);
    }
};

// Starts a QCoreApplication, so no display is needed. The moc output is included below because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestTrashMover)
#include "tst_trashmover.moc"
