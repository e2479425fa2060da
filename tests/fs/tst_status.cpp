/*
 * Checks what Status and DiskInfo report about the disk, the Trash and access to protected
 * folders, and how Status opens system views. The tests steer the answers from outside: files
 * placed in a TestDir home, the XDG_DATA_HOME variable, and file modes combined with
 * callUnprivileged. Calls that would reach the desktop are caught by Workspace hooks and a
 * recording ProcessRunner; a hook refers to local variables of its test, so it must be cleared
 * before that test ends. Some expectations depend on the platform, through fullDiskAccessExists or
 * the preprocessor.
 */
#include "fs/DiskInfo.h"
#include "fs/FileSystem.h"
#include "fs/Status.h"
#include "platform/ProcessRunner.h"
#include "platform/Workspace.h"
#include "support/TestDir.h"

#include <QStorageInfo>
#include <QTest>

#include <sys/stat.h>
#include <sys/statvfs.h>

// Lets QVariant hold a ProcessResult, which the data table for openTrash stores in its "gio"
// column. The macro has to stand at global scope.
Q_DECLARE_METATYPE(ProcessResult)

class TestStatus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void diskInfo()
    {
        const std::optional<DiskInfo> disk = DiskInfo::current();
        // QVERIFY returns from the test on failure, so the lines below dereference disk only when
        // it holds a value.
        QVERIFY(disk);
        QVERIFY(!disk->name.isEmpty());
        QVERIFY(disk->total > 0);
        // Only bounds are checked, because free space can change from one moment to the next.
        QVERIFY(disk->available >= 0 && disk->available <= disk->total);
    }

    // Off macOS the disk shown is the one holding the home folder, named by its label or
    // "Computer", never by the Mac's startup volume name.
    void diskHoldingTheHomeFolder()
    {
        if (Status::fullDiskAccessExists())
            QSKIP("macOS shows the startup volume");
        TestDir dir;
        const std::optional<DiskInfo> disk = DiskInfo::current();
        QVERIFY(disk);
        QVERIFY(disk->name != QStringLiteral("Macintosh HD"));
        struct statvfs home;
        QVERIFY(::statvfs(QFile::encodeName(dir.home()).constData(), &home) == 0);
        // statvfs counts f_blocks in units of f_frsize, not f_bsize. Both are widened before
        // multiplying: 2,000,000 blocks of 4096 bytes are 8,192,000,000 bytes, more than 32 bits
        // hold.
        QCOMPARE(disk->total, qint64(home.f_blocks) * qint64(home.f_frsize));
        const QStorageInfo volume(dir.home());
        // A volume without a label has an empty name, and "Computer" is then expected in its
        // place.
        QCOMPARE(disk->name, volume.name().isEmpty() ? QStringLiteral("Computer") : volume.name());
    }

    void trashDirectoryFollowsXdg()
    {
        TestDir dir;
        QCOMPARE(Status::trashDirectory().path(), dir.trashFiles());
        // An absolute path replaces the data folder under the home, and Trash/files is appended to
        // it.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.root() + "/data"));
        QCOMPARE(Status::trashDirectory().path(), dir.root() + "/data/Trash/files");
        // A relative XDG_DATA_HOME is ignored, as the base-directory rules say.
        qputenv("XDG_DATA_HOME", "relative/data");
        QCOMPARE(Status::trashDirectory().path(), dir.trashFiles());
    }

    void measureTrash()
    {
        TestDir dir;
        // Not created yet: the first move creates it, so it holds nothing.
        QCOMPARE(Status::measureTrash(), std::optional<qint64>(0));
        // The folder exists now but is empty. The answer stays 0, so a Trash not yet created and
        // an empty one look the same to callers.
        dir.makeDir(".local/share/Trash/files");
        QCOMPARE(Status::measureTrash(), std::optional<qint64>(0));
        // The expected figure adds allocated sizes, not the lengths 30,000 and 5000, and includes
        // a file one folder down, so the measure has to descend.
        const qint64 expected =
            TestDir::allocated(dir.makeSizedFile(".local/share/Trash/files/a.bin", 30'000)) +
            TestDir::allocated(dir.makeSizedFile(".local/share/Trash/files/f/b.bin", 5000));
        // The record lies in "info", beside "files", and must not change the size.
        dir.makeFile(".local/share/Trash/info/a.bin.trashinfo", "[Trash Info]\n");
        QCOMPARE(Status::measureTrash(), std::optional<qint64>(expected));
        // The Trash's place taken by a file: it can't be listed, so its size is unknown.
        TestDir other;
        // This relies on the newer TestDir being the home that Status looks in, although the first
        // one is still alive.
        other.makeFile(".local/share/Trash/files", "not a folder");
        // nullopt means the size is unknown, which callers must keep apart from 0 for an empty
        // Trash.
        QCOMPARE(Status::measureTrash(), std::nullopt);
    }

    void unreadableTrashIsUnknown()
    {
        TestDir dir;
        dir.makeSizedFile(".local/share/Trash/files/a.bin", 30'000);
        // The folder exists but can't be listed once rights apply. The check needs another user
        // because root would read it despite mode 0.
        QVERIFY(::chmod(dir.path(".local/share/Trash/files").c_str(), 0) == 0);
        const std::optional<QByteArray> answer = dir.callUnprivileged([] {
            const std::optional<qint64> size = Status::measureTrash();
            // The child's answer comes back as bytes, so the missing value is spelled out; a
            // measure that took the failure for an empty Trash would give "0" instead.
            return size ? QByteArray::number(*size) : QByteArray("unknown");
        });
        if (!answer)
            QSKIP("could not run the check as an unprivileged user (setuid to 65534 failed)");
        QCOMPARE(*answer, QByteArray("unknown"));
    }

    void probePathsInOrder()
    {
        // The whole list is compared, so adding, dropping or moving a path means changing this
        // test too. The entries are relative to ~/Library, and the last one is a file.
        QCOMPARE(
            Status::protectedProbePaths(),
            QStringList({"Safari", "Mail", "Messages", "Cookies", "Suggestions", "Metadata/CoreSpotlight",
                         "Containers/com.apple.stocks", "Application Support/AddressBook",
                         "Application Support/com.apple.TCC/TCC.db"}));
    }

    void probeProtectedPaths_data()
    {
        QTest::addColumn<QStringList>("folders"); // under ~/Library
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("granted");
        QTest::newRow("nothing there") << QStringList{} << QStringList{} << false;
        QTest::newRow("Safari listable") << QStringList{"Safari"} << QStringList{} << true;
        QTest::newRow("only the permissions database file")
            << QStringList{} << QStringList{"Application Support/com.apple.TCC/TCC.db"} << true;
        // Only this one of the listed paths exists here, so a single hit is enough, wherever it
        // stands in the list.
        QTest::newRow("a nested folder")
            << QStringList{"Containers/com.apple.stocks"} << QStringList{} << true;
        // Creating Containers/other also creates Containers, but the parent of a listed path
        // doesn't count, only the path itself.
        QTest::newRow("unrelated folders")
            << QStringList{"Caches", "Containers/other"} << QStringList{} << false;
        // Being readable is what counts, not being a folder: a plain file named Mail grants access
        // as well.
        QTest::newRow("a file where a folder is expected") << QStringList{} << QStringList{"Mail"} << true;
    }
    void probeProtectedPaths()
    {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, files);
        QFETCH(bool, granted);
        TestDir dir;
        for (const QString &f : folders)
            dir.makeDir("Library/" + f);
        for (const QString &f : files)
            dir.makeFile("Library/" + f, "x");
        // The two probes can differ. With nothing in the Library this one is false on each
        // platform, while the next one is true wherever Full Disk Access doesn't exist.
        QCOMPARE(Status::probeProtectedPaths(), granted);
        // Where no Full Disk Access exists, the probe answers true whatever lies in the Library.
        QCOMPARE(Status::probeFullDiskAccess(), Status::fullDiskAccessExists() ? granted : true);
    }

    // Without the rights, folders that exist fail the probe the same way missing ones do.
    void probeWithoutRights()
    {
        TestDir dir;
        dir.makeDir("Library/Safari");
        dir.makeFile("Library/Application Support/com.apple.TCC/TCC.db", "x");
        // Both listed paths exist, yet neither can be opened by another user, so a probe that only
        // tested for existence would wrongly answer 1.
        QVERIFY(::chmod(dir.path("Library/Safari").c_str(), 0) == 0);
        QVERIFY(::chmod(dir.path("Library/Application Support/com.apple.TCC/TCC.db").c_str(), 0) == 0);
        const std::optional<QByteArray> denied =
            dir.callUnprivileged([] { return QByteArray::number(Status::probeProtectedPaths()); });
        if (!denied)
            QSKIP("could not run the check as an unprivileged user (setuid to 65534 failed)");
        QCOMPARE(*denied, QByteArray("0"));
        QVERIFY(::chmod(dir.path("Library/Application Support/com.apple.TCC/TCC.db").c_str(), 0644) == 0);
        // Safari is still locked, so the answer turns to 1 through the database file alone: the
        // probe has to go on past a path that fails.
        QCOMPARE(dir.callUnprivileged([] { return QByteArray::number(Status::probeProtectedPaths()); }),
                 std::optional<QByteArray>("1"));
    }

    void fullDiskAccessShortcutOpensItsPlace()
    {
        TestDir dir;
        QList<QUrl> opened;
        // The hook takes the place of the real opener, so no settings window appears; returning
        // true reports the URL as opened.
        Workspace::setUrlOpener([&](const QUrl &url) {
            opened.append(url);
            return true;
        });
        Status::openFullDiskAccessSettings();
        // Cleared before the comparison, since a failing QCOMPARE returns at once and would leave
        // a hook that refers to the destroyed list.
        Workspace::setUrlOpener({});
        QCOMPARE(opened, QList<QUrl>{Workspace::fullDiskAccessSettingsUrl()});
    }

#ifndef Q_OS_MACOS
    // The desktop's Trash view, where a file manager offers to restore: the file manager over D-Bus
    // first, then gio; false when neither opens it. Never the bare files folder.
    void openTrashTriesTheDesktopsViews_data()
    {
        // The first two columns are the answers given to openTrash, the last two what it must do
        // with them: the calls in order, and its result.
        QTest::addColumn<bool>("fileManager");
        QTest::addColumn<ProcessResult>("gio");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("opened");
        const QString shown = QStringLiteral("show trash:///");
        const QString gio = QStringLiteral("gio open trash:///");
        // The first field alone is not success: the "gio without a handler" row has true there
        // too, but 2 instead of 0 in the third field, and expects false.
        const ProcessResult gioOpens{true, {}, 0, {}};
        QTest::newRow("file manager") << true << gioOpens << QStringList{shown} << true;
        QTest::newRow("gio") << false << gioOpens << QStringList{shown, gio} << true;
        QTest::newRow("gio without a handler")
            << false << ProcessResult{true, {}, 2, QStringLiteral("gio: trash:///: Operation not supported")}
            << QStringList{shown, gio} << false;
        QTest::newRow("no gio") << false << ProcessResult{false, QStringLiteral("not found"), -1, {}}
                                << QStringList{shown, gio} << false;
    }

    void openTrashTriesTheDesktopsViews()
    {
        QFETCH(bool, fileManager);
        QFETCH(ProcessResult, gio);
        QFETCH(QStringList, steps);
        QFETCH(bool, opened);
        TestDir dir;
        // Starts no process: it notes the command line and returns the prepared answer, so the gio
        // rows give the same result whether or not gio is installed.
        struct Recorder : ProcessRunner
        {
            ProcessResult answer;
            QStringList *steps = nullptr;
            ProcessResult run(const QString &executable, const QByteArrayList &arguments) override
            {
                steps->append(executable + u' ' + QString::fromUtf8(arguments.join(' ')));
                return answer;
            }
        };
        QStringList seen;
        Recorder runner;
        runner.answer = gio;
        // Runner and folder hook write to the same list, which is what makes their order relative
        // to each other visible. With separate lists, trying gio first would go unnoticed.
        runner.steps = &seen;
        QList<QUrl> urls;
        Workspace::setUrlOpener([&](const QUrl &url) {
            urls.append(url);
            return true;
        });
        Workspace::setFolderShower([&](const QUrl &folder) {
            seen.append(QStringLiteral("show ") + folder.toString());
            // When this is true openTrash has to stop here; the "file manager" row expects no gio
            // step although gio would have succeeded.
            return fileManager;
        });
        const bool result = Status::openTrash(runner);
        Workspace::setFolderShower({});
        Workspace::setUrlOpener({});
        QCOMPARE(seen, steps);
        QCOMPARE(result, opened);
        // The URL opener is hooked only to show that it stays unused, even in the rows where both
        // other ways fail.
        QVERIFY(urls.isEmpty());
    }
#endif
};

QTEST_GUILESS_MAIN(TestStatus)
#include "tst_status.moc"
