/*
 * Checks which running processes RunningApps ties to given files, identifiers or bundles, and how
 * it ends them. appsUsing leads from files to the applications using them, instances from
 * identifiers and locations to running applications; their lists go on to quit and forceQuit,
 * which give back whatever is still running. Tests of pure path matching hand made-up candidates
 * to appsUsing, while the others start processes of their own and look for them by process ID.
 */
#include "applications/Processes.h"
#include "support/TestDir.h"
#include "trash/FixtureApps.h"
#include "trash/RunningApps.h"
#include "uninstaller/LinuxAppFixtures.h"

#include <QCoroTask>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

// The running-app guard on real fixture processes.
class TestRunningApps : public QObject
{
    Q_OBJECT

private:
    // An application for appsUsing to match that needs no process behind it. Its process ID is
    // made up and could belong to some real program, so a candidate must never be handed to quit
    // or forceQuit.
    static RunningApplication candidate(const std::optional<QString> &identifier,
                                        const std::optional<QString> &name)
    {
        RunningApplication application;
        application.processIdentifier = 4242;
        application.bundleIdentifier = identifier;
        application.localizedName = name;
        return application;
    }

    // A set makes comparisons independent of the order in which processes are found. It also hides
    // an application listed twice; that shows only in the size of the list.
    static QSet<pid_t> pids(const QList<RunningApplication> &applications)
    {
        QSet<pid_t> result;
        for (const RunningApplication &application : applications)
            result.insert(application.processIdentifier);
        return result;
    }

private Q_SLOTS:
    // Each row is tried against one application, com.example.Writer named Writer. A file counts as
    // used when, below one of the known data folders, a component equals the identifier or the
    // name in any case, or starts with the identifier and a dot.
    void filesAreMatchedByLibraryComponents_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("used");
        QTest::newRow("identifier, any case") << "Library/Caches/com.example.writer/data" << true;
        // Reads as the identifier, a dot and the rest "plist". The name has no such rule among
        // these rows.
        QTest::newRow("identifier and a dot") << "Library/Preferences/com.example.Writer.plist" << true;
        QTest::newRow("name") << "Library/Application Support/Writer/x" << true;
        QTest::newRow("name, other case, deeper") << "Library/Containers/x/WRITER" << true;
        QTest::newRow("outside Library") << "Documents/Writer/x" << false;
        // The text goes on after the identifier without a dot, so it belongs to another
        // application. A plain prefix match would wrongly claim it.
        QTest::newRow("longer identifier") << "Library/Caches/com.example.WriterPro" << false;
        QTest::newRow("Library itself is no component") << "Library" << false;
        QTest::newRow("unrelated") << "Library/Caches/com.other.app" << false;
        QTest::newRow("Flatpak app data") << ".var/app/com.example.Writer/cache/x" << true;
        QTest::newRow("XDG config, name") << ".config/writer/settings.ini" << true;
        QTest::newRow("XDG data, identifier and a dot") << ".local/share/com.example.writer.db" << true;
        QTest::newRow("XDG cache, deeper") << ".cache/x/WRITER" << true;
        QTest::newRow("XDG state") << ".local/state/Writer" << true;
        // Of .var only the app folder counts, and of .local only share and state. A matching
        // component directly below either of them, or in another subfolder, isn't enough.
        QTest::newRow(".var outside app") << ".var/other/Writer" << false;
        QTest::newRow("the local folder itself") << ".local/Writer" << false;
    }

    void filesAreMatchedByLibraryComponents()
    {
        QFETCH(QString, relative);
        QFETCH(bool, used);
        TestDir dir;
        // Only builds the path; no file is made, as matching against candidates goes by the path
        // alone.
        const Location file = dir.path(relative);
        const QList<AppUsage> usages = RunningApps::appsUsing(
            {file}, QList<RunningApplication>{
                        candidate(QStringLiteral("com.example.Writer"), QStringLiteral("Writer"))});
        // The result has one usage per application that matches, so an unused file gives an empty
        // list, not a usage without locations.
        QCOMPARE(usages.size(), used ? 1 : 0);
        if (used)
            QCOMPARE(usages.first().locations, QList<Location>{file});
    }

    void missingIdentityOnlyRemovesItsTest()
    {
        TestDir dir;
        const Location byName = dir.path(QStringLiteral("Library/Caches/Writer"));
        const Location byIdentifier = dir.path(QStringLiteral("Library/Caches/com.example.writer"));
        const QList<Location> files = {byIdentifier, byName};
        // The first candidate can match only by name and the second only by identifier, and
        // neither path passes the other's test. The third has neither and must match nothing: a
        // missing value may not act like an empty string that fits everywhere.
        const QList<AppUsage> usages = RunningApps::appsUsing(
            files, QList<RunningApplication>{candidate(std::nullopt, QStringLiteral("Writer")),
                                             candidate(QStringLiteral("com.example.writer"), std::nullopt),
                                             candidate(std::nullopt, std::nullopt)});
        QCOMPARE(usages.size(), 2);
        // Usages follow the order of the candidates, not of the files: byIdentifier is the first
        // file but comes second here.
        QCOMPARE(usages.at(0).locations, QList<Location>{byName});
        QCOMPARE(usages.at(1).locations, QList<Location>{byIdentifier});
    }

    // "com" or "com.apple" would claim the files and processes of every application of a vendor.
    void identifiersWithoutTheShapeFindNothing()
    {
        TestDir dir;
        // Each path would match by the usual rules: "com" and a dot open com.example.editor.plist,
        // the second path has "com" itself as a component, and "com.apple" and a dot open
        // com.apple.Safari. Only the check of the identifier's shape keeps them out.
        const QList<Location> files = {
            dir.path(QStringLiteral("Library/Preferences/com.example.editor.plist")),
            dir.path(QStringLiteral("Library/Caches/com")),
            dir.path(QStringLiteral("Library/Caches/com.apple.Safari/a"))};
        QVERIFY(RunningApps::appsUsing(files,
                                       QList<RunningApplication>{candidate(QStringLiteral("com"), {}),
                                                                 candidate(QStringLiteral("com.apple"), {})})
                    .isEmpty());

        const Location odd =
            FixtureApps::make(dir, QStringLiteral("/Applications/Odd.app"), QStringLiteral("com"));
        const auto oddProcess = FixtureApps::start(odd);
        const pid_t pid = pid_t(oddProcess->processId());
        // The bundle's identifier is exactly the one asked for, and still it isn't used for the
        // search. The next line finds the same process by its location, so a rejected identifier
        // doesn't spoil the rest of the request.
        QVERIFY(!pids(RunningApps::instances({QStringLiteral("com")}, {})).contains(pid));
        QVERIFY(pids(RunningApps::instances({QStringLiteral("com")}, {odd})).contains(pid));
    }

    void workspaceListIsFiltered()
    {
        TestDir dir;
        // One file for each application below, all in the same cache folder, so whether an
        // application is listed depends on its kind and not on where its file lies.
        const QString files[] = {QStringLiteral("Library/Caches/com.example.plain/a"),
                                 QStringLiteral("Library/Caches/com.example.menu/a"),
                                 QStringLiteral("Library/Caches/com.example.daemon/a"),
                                 QStringLiteral("Library/Caches/com.apple.Notes/a")};
        const Location plain = FixtureApps::make(dir, QStringLiteral("/Applications/Plain.app"),
                                                 QStringLiteral("com.example.plain"));
        // LSUIElement marks an application without a Dock icon that can still show windows and
        // menus, so it has to be listed.
        const Location menu =
            FixtureApps::make(dir, QStringLiteral("/Applications/Menu.app"),
                              QStringLiteral("com.example.menu"), {{QStringLiteral("LSUIElement"), true}});
        // LSBackgroundOnly marks a process without any user interface, which is left out of the
        // list.
        const Location daemon = FixtureApps::make(dir, QStringLiteral("/Applications/Daemon.app"),
                                                  QStringLiteral("com.example.daemon"),
                                                  {{QStringLiteral("LSBackgroundOnly"), true}});
        // Spelled in another case than both the cache folder above and the identifier asked for
        // below, so recognizing the vendor has to ignore case too.
        const Location vendor = FixtureApps::make(dir, QStringLiteral("/Applications/Notes.app"),
                                                  QStringLiteral("COM.Apple.Notes"));
        const auto plainProcess = FixtureApps::start(plain);
        const auto menuProcess = FixtureApps::start(menu);
        const auto daemonProcess = FixtureApps::start(daemon);
        const auto vendorProcess = FixtureApps::start(vendor);

        QList<Location> locations;
        for (const QString &file : files)
            locations.append(dir.path(file));
        QList<pid_t> listed;
        const QSet<pid_t> ours = {pid_t(plainProcess->processId()), pid_t(menuProcess->processId()),
                                  pid_t(daemonProcess->processId()), pid_t(vendorProcess->processId())};
        // Other programs of this user may be running too; only the fixture's processes count.
        for (const AppUsage &usage : RunningApps::appsUsing(locations))
            if (ours.contains(usage.application.processIdentifier))
                listed.append(usage.application.processIdentifier);
        // The daemon and the vendor's application are missing although both run and both have a
        // matching file.
        QCOMPARE(QSet<pid_t>(listed.cbegin(), listed.cend()),
                 (QSet<pid_t>{pid_t(plainProcess->processId()), pid_t(menuProcess->processId())}));

        // The vendor's own application is still an instance when asked for.
        QVERIFY(pids(RunningApps::instances({QStringLiteral("com.apple.notes")}, {}))
                    .contains(pid_t(vendorProcess->processId())));
    }

    void instancesIncludeHelpersInsideTheBundle()
    {
        TestDir dir;
        const Location foo = FixtureApps::make(dir, QStringLiteral("/Applications/Foo.app"),
                                               QStringLiteral("com.example.foo"));
        // Lies inside Foo.app but has an identifier of its own, so only its location ties it to
        // Foo.
        const Location inside = FixtureApps::make(
            dir, QStringLiteral("/Applications/Foo.app/Contents/Library/LoginItems/FooHelper.app"),
            QStringLiteral("com.example.foo.helper"));
        // Lies next to Foo.app and shares just the start of its name, so a search by Foo's
        // location must not find it.
        const Location beside = FixtureApps::make(dir, QStringLiteral("/Applications/Foo Helper.app"),
                                                  QStringLiteral("com.example.foohelper"));
        const Location other = FixtureApps::make(dir, QStringLiteral("/Applications/Bar.app"),
                                                 QStringLiteral("com.example.Bar"));
        const auto fooProcess = FixtureApps::start(foo);
        const auto insideProcess = FixtureApps::start(inside);
        const auto besideProcess = FixtureApps::start(beside);
        const auto otherProcess = FixtureApps::start(other);

        // The location as a caller might spell it, with a "." and a ".." to standardize away.
        const Location spelled =
            Location::fromPath(dir.systemRoot() + QStringLiteral("/Applications/./x/../Foo.app"));
        // No folder x is made here, so the spelling has to be cleaned up as text:
        // /Applications/./x/../Foo.app becomes /Applications/Foo.app. Looking it up on disk would
        // fail at x.
        QCOMPARE(pids(RunningApps::instances({}, {spelled})),
                 (QSet<pid_t>{pid_t(fooProcess->processId()), pid_t(insideProcess->processId())}));
        // With no locations given, the identifier alone finds the process, in whatever case it is
        // written.
        QCOMPARE(pids(RunningApps::instances({QStringLiteral("COM.EXAMPLE.BAR")}, {})),
                 QSet<pid_t>{pid_t(otherProcess->processId())});
        // The caller's own process must stay out of the list, since quitting the list would end
        // the caller.
        QVERIFY(!pids(RunningApps::instances({QStringLiteral("com.example.foohelper")}, {foo}))
                     .contains(::getpid()));
        // Identifiers and locations add up: this process matches by identifier although it lies
        // outside the location given.
        QVERIFY(pids(RunningApps::instances({QStringLiteral("com.example.foohelper")}, {foo}))
                    .contains(pid_t(besideProcess->processId())));
    }

    void quitReturnsAtTheFirstCheckAfterExit()
    {
        TestDir dir;
        const Location bundle = FixtureApps::make(dir, QStringLiteral("/Applications/Quick.app"),
                                                  QStringLiteral("com.example.quick"));
        const auto process = FixtureApps::start(bundle);
        const QList<RunningApplication> apps =
            RunningApps::instances({QStringLiteral("com.example.quick")}, {});
        QCOMPARE(apps.size(), 1);

        // The app is gone long before its time-out, whose timer is still pending when the answer comes.
        QTimer timeout;
        // Serves as a stopwatch: it starts just before quit with the same 30 seconds, so if it is
        // still active afterwards, quit came back early.
        timeout.setSingleShot(true);
        timeout.setTimerType(Qt::PreciseTimer);
        timeout.start(30s);
        // waitFor runs an event loop until the coroutine is done, so timers and process events are
        // handled meanwhile.
        const QList<RunningApplication> stillRunning = QCoro::waitFor(RunningApps::quit(apps, 30s));
        QVERIFY(stillRunning.isEmpty());
        QVERIFY2(timeout.isActive(), "quit waited out its time-out although the app had exited");
    }

    void quitReturnsAnAppThatStaysAfterTheTimeout()
    {
        TestDir dir;
        const Location bundle = FixtureApps::make(dir, QStringLiteral("/Applications/Stubborn.app"),
                                                  QStringLiteral("com.example.stubborn"));
        // Started with true, the fixture process outlives a plain quit; forceQuit has to end it
        // below.
        const auto process = FixtureApps::start(bundle, true);
        const QList<RunningApplication> apps = RunningApps::instances({}, {bundle});
        QCOMPARE(apps.size(), 1);

        // The event loop keeps running while the guard waits: an event due halfway through is handled
        // before the answer, which comes only once a timer started with the same time-out is due.
        QStringList events;
        QTimer::singleShot(500ms, Qt::PreciseTimer, this,
                           [&events] { events.append(QStringLiteral("halfway")); });
        QTimer timeout;
        timeout.setSingleShot(true);
        timeout.setTimerType(Qt::PreciseTimer);
        timeout.start(1s);
        // The timer above was started first, so its second is over no later than the one quit
        // counts.
        const QList<RunningApplication> stillRunning = QCoro::waitFor(RunningApps::quit(apps, 1s));
        events.append(QStringLiteral("answer"));
        QCOMPARE(events, (QStringList{QStringLiteral("halfway"), QStringLiteral("answer")}));
        // A remaining time of 0 passes as well: the timer can be due while its event hasn't been
        // delivered yet, and it counts as active until then.
        QVERIFY2(!timeout.isActive() || timeout.remainingTime() == 0, "quit answered before its time-out");
        QCOMPARE(pids(stillRunning), pids(apps));
        QCOMPARE(process->state(), QProcess::Running);

        // Takes the list quit gave back, so the two calls can be chained without searching for the
        // processes again.
        QVERIFY(QCoro::waitFor(RunningApps::forceQuit(stillRunning)).isEmpty());
        // Quitting nothing is allowed and leaves nothing running.
        QVERIFY(QCoro::waitFor(RunningApps::quit({}, 10s)).isEmpty());
    }

    void appImageInstancesAreFound_data()
    {
        QTest::addColumn<bool>("byEnvironment");
        QTest::newRow("APPIMAGE= in the environment") << true;
        QTest::newRow("the AppImage as executable") << false;
    }

    void appImageInstancesAreFound()
    {
        QFETCH(bool, byEnvironment);
        TestDir dir;
        const Location file =
            LinuxAppFixtures::makeAppImage(dir, QStringLiteral("Applications/Editor.AppImage"), 0,
                                           QStringLiteral("com.example.Editor"), QStringLiteral("Editor"));
        const Location other =
            LinuxAppFixtures::makeAppImage(dir, QStringLiteral("Applications/Other.AppImage"));
        // QFile::copy doesn't overwrite, so the fixture's file has to go first. The copy of sleep
        // puts a program that stays running at the AppImage's path.
        QFile::remove(file.path());
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), file.path()));
        QFile::setPermissions(file.path(), QFile::permissions(file.path()) | QFile::ExeOwner);

        // The AppImage runtime sets APPIMAGE for the app it starts, and its children inherit it.
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (byEnvironment)
            environment.insert(QStringLiteral("APPIMAGE"), file.path());
        process.setProcessEnvironment(environment);
        // With the variable set, the executable is /bin/sleep and only the environment leads to
        // the AppImage. Otherwise the executable itself is the file, and 300 is how many seconds
        // it sleeps.
        process.start(byEnvironment ? QStringLiteral("/bin/sleep") : file.path(), {QStringLiteral("300")});
        QVERIFY(process.waitForStarted());
        const pid_t pid = pid_t(process.processId());

        QTRY_VERIFY_WITH_TIMEOUT(pids(RunningApps::instances({}, {file})).contains(pid), 5000);
        // Another AppImage in the same folder must not match, so the search goes by the file and
        // not by its folder.
        QVERIFY(!pids(RunningApps::instances({}, {other})).contains(pid));
        const QList<RunningApplication> found = RunningApps::instances({}, {file});
        QCOMPARE(found.size(), 1);
        // The name is expected although the file is a copy of sleep by now; an identifier isn't.
        QCOMPARE(found.first().localizedName, std::optional<QString>(QStringLiteral("Editor")));
        QCOMPARE(found.first().bundleIdentifier, std::nullopt);

        QVERIFY(QCoro::waitFor(RunningApps::quit(found, 5s)).isEmpty());
        // QProcess learns of the exit through the event loop, so its state can lag behind the
        // answer of quit.
        QTRY_COMPARE_WITH_TIMEOUT(process.state(), QProcess::NotRunning, 5000);
    }

    // A process in a sandbox of its own whose root holds the .flatpak-info Flatpak writes, as bwrap
    // lays it out: the guard reads it through /proc/PID/root like any other.
    void flatpakInstancesAreFoundInTheirSandbox()
    {
        TestDir dir;
        const Location app =
            LinuxAppFixtures::makeFlatpak(dir, LinuxAppFixtures::kUserInstallation,
                                          QStringLiteral("org.example.Notes"), QStringLiteral("Notes"));
        const Location files = app.child(QStringLiteral("x86_64/stable/0123abcd/files"));
        // The info file lies at the top of the sandbox folder, which parent() gives. Once chroot
        // makes that folder the root, the process has the file at /.flatpak-info.
        const Location sandbox = dir.makeFile(QStringLiteral("sandbox/.flatpak-info"),
                                              "[Application]\nname=org.example.Notes\nruntime=runtime/x\n\n"
                                              "[Instance]\napp-path=" +
                                                  files.native() + "\n")
                                     .parent();
        // The sandbox's /usr is the machine's, bound inside a mount namespace of its own, so a plain
        // sleep runs there; unshare maps this user to root in a user namespace to allow the mounts.
        for (const char *link : {"bin", "lib", "lib64"})
            QFile::link(QStringLiteral("usr/") + QLatin1String(link),
                        sandbox.path() + u'/' + QLatin1String(link));
        // The mount needs an existing folder. The links made above are relative, so they point
        // nowhere until /usr is bound and then resolve inside the new root.
        QVERIFY(QDir().mkpath(sandbox.path() + QStringLiteral("/usr")));
        FixtureApps::Process process(new QProcess);
        // unshare, sh and chroot each replace themselves with the next program, the shell by way
        // of exec, so the sleep keeps the process ID that QProcess knows. The "sh" after the
        // script fills $0 and the sandbox path becomes $1, which spares quoting it within the
        // script.
        process->start(
            QStringLiteral("unshare"),
            {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
             QStringLiteral("/bin/sh"), QStringLiteral("-c"),
             QStringLiteral("mount --rbind /usr \"$1/usr\" && exec chroot \"$1\" /usr/bin/sleep 300"),
             QStringLiteral("sh"), sandbox.path()});
        QVERIFY(process->waitForStarted());
        const pid_t pid = pid_t(process->processId());
        if (!QTest::qWaitFor(
                [&] {
                    // Ends the wait on either outcome: the instance is found, or the process has
                    // ended because the namespace, the mount or the chroot was refused. The state
                    // is checked once more afterwards to tell the two apart.
                    return !RunningApps::instances({QStringLiteral("org.example.Notes")}, {}).isEmpty() ||
                           process->state() != QProcess::Running;
                },
                5000) ||
            process->state() != QProcess::Running)
            QSKIP("this machine lets no process run in a root folder of its own (no user namespaces)");

        const QList<RunningApplication> byID =
            RunningApps::instances({QStringLiteral("ORG.EXAMPLE.NOTES")}, {});
        QCOMPARE(pids(byID), QSet<pid_t>{pid});
        // The identifier comes back as .flatpak-info spells it, not as the search did.
        QCOMPARE(byID.first().bundleIdentifier, std::optional<QString>(QStringLiteral("org.example.Notes")));
        QCOMPARE(byID.first().localizedName, std::optional<QString>(QStringLiteral("Notes")));
        // Taken from app-path in .flatpak-info, so it is the deployed files folder and not the app
        // folder above it.
        QCOMPARE(byID.first().bundleURL, std::optional<Location>(files));
        // Its deployed files lie inside the app/<ID> folder the uninstaller lists.
        QCOMPARE(pids(RunningApps::instances({}, {app})), QSet<pid_t>{pid});

        const Location data = dir.path(QStringLiteral(".var/app/org.example.Notes/cache/x"));
        QList<Location> used;
        // No candidates are given, so this looks through the programs really running; those of the
        // user are skipped by process ID. The path in Documents must not turn up among the
        // locations.
        for (const AppUsage &usage : RunningApps::appsUsing({dir.path(QStringLiteral("Documents/x")), data}))
            if (usage.application.processIdentifier == pid)
                used += usage.locations;
        QCOMPARE(used, QList<Location>{data});

        QVERIFY(QCoro::waitFor(RunningApps::quit(byID, 5s)).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(process->state(), QProcess::NotRunning, 5000);
    }
    void profileLockFindsItsProcess_data()
    {
        QTest::addColumn<QString>("lockFolder");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("ownHost");
        QTest::addColumn<int>("lockAge");  // seconds after the process started; negative: before
        QTest::addColumn<QString>("name"); // empty when nothing is found
        // The expected name is the last component of the folder holding the lock: chromium here,
        // Code and Brave-Browser in the next rows.
        QTest::newRow("app folder") << ".config/chromium"
                                    << ".config/chromium/Default/Code Cache" << true << 5 << "chromium";
        QTest::newRow("Electron app") << ".config/Code"
                                      << ".config/Code/CachedData" << true << 5 << "Code";
        QTest::newRow("vendor folder")
            << ".config/BraveSoftware/Brave-Browser"
            << ".config/BraveSoftware/Brave-Browser/Default/GPUCache" << true << 5 << "Brave-Browser";
        // The process ID in such a lock means something only on the machine that wrote it; here
        // the same number belongs to an unrelated process.
        QTest::newRow("other machine") << ".config/chromium"
                                       << ".config/chromium/Default/Cache" << false << 5 << "";
        // A lock made an hour before the process started can't be its own: the ID was given out
        // again after the lock's owner ended.
        QTest::newRow("lock older than the process")
            << ".config/chromium"
            << ".config/chromium/Default/Cache" << true << -3600 << "";
        QTest::newRow("outside the config folder") << ".local/share/app"
                                                   << ".local/share/app/Cache" << true << 5 << "";
        // The file asked about is the lock's own folder. A lock counts only when its folder lies
        // above the file.
        QTest::newRow("lock below the file") << ".config/chromium/Default"
                                             << ".config/chromium/Default" << true << 5 << "";
    }

    // A browser or Electron app installed by the system is no bundle: the lock it keeps on its data
    // folder names its process, which is offered to quit like any app using the files.
    void profileLockFindsItsProcess()
    {
        QFETCH(QString, lockFolder);
        QFETCH(QString, file);
        QFETCH(bool, ownHost);
        QFETCH(int, lockAge);
        QFETCH(QString, name);
        TestDir dir;
        FixtureApps::Process process(new QProcess);
        // A plain sleep has no bundle and no matching name, so only the lock can tie it to the
        // files.
        process->start(QStringLiteral("/bin/sleep"), {QStringLiteral("300")});
        QVERIFY(process->waitForStarted());
        const pid_t pid = pid_t(process->processId());
        // One byte more than the size passed to gethostname, which may cut a long name without
        // ending it; the zero left there ends it in any case.
        char host[256] = {};
        QCOMPARE(::gethostname(host, sizeof host - 1), 0);
        // The lock is a link whose target is no path but the host name, a dash and the process ID,
        // for example myhost-1234.
        const QByteArray target = (ownHost ? QByteArray(host) : QByteArrayLiteral("elsewhere-host")) + '-' +
                                  QByteArray::number(pid);
        dir.makeDir(lockFolder);
        const Location lock = dir.makeLink(lockFolder + QStringLiteral("/SingletonLock"), target);
        // The time is cut to whole seconds below, so a lock made right now could seem up to a
        // second older than the process. Five seconds ahead keeps it clearly younger.
        const QDateTime made = QDateTime::currentDateTimeUtc().addSecs(lockAge);
        const struct timespec times[2] = {{made.toSecsSinceEpoch(), 0}, {made.toSecsSinceEpoch(), 0}};
        // Sets the times of the link itself. Following it would fail, as its target names no file.
        QCOMPARE(::utimensat(AT_FDCWD, lock.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
        const Location used = dir.path(file);

        QStringList found;
        for (const AppUsage &usage : RunningApps::appsUsing({dir.path(QStringLiteral("Documents/x")), used}))
            if (usage.application.processIdentifier == pid) {
                QCOMPARE(usage.locations, QList<Location>{used});
                found.append(usage.application.localizedName.value_or(QString()));
            }
        QCOMPARE(found, name.isEmpty() ? QStringList() : QStringList{name});

        // Given candidates (apps already asked to quit), only they are looked for.
        RunningApplication given;
        // Has no identifier, and its name occurs in no path here, so a match can come only from
        // the process ID in the lock.
        given.processIdentifier = pid;
        given.localizedName = QStringLiteral("Given");
        if (lockAge > 0)
            QCOMPARE(RunningApps::appsUsing({used}, QList<RunningApplication>{given}).size(),
                     name.isEmpty() ? 0 : 1);
        if (!name.isEmpty()) {
            // This candidate has another process ID, so the lock doesn't speak for it, and the
            // lock's real owner must not be added to the answer.
            QVERIFY(RunningApps::appsUsing({used}, QList<RunningApplication>{candidate({}, {})}).isEmpty());
            // Found by its lock alone, without a bundle, the application must still be one that
            // quit can end.
            const QList<RunningApplication> plain{RunningApps::appsUsing({used}).value(0).application};
            QVERIFY(QCoro::waitFor(RunningApps::quit(plain, 5s)).isEmpty());
        }
    }
};

// The .moc include has to come after the class, since the code moc writes for a Q_OBJECT class in
// a source file needs the class declared.
QTEST_GUILESS_MAIN(TestRunningApps)
#include "tst_runningapps.moc"
