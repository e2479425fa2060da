#include "support/TestDir.h"
#include "trash/FixtureApps.h"
#include "trash/RunningApps.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <unistd.h>

using namespace std::chrono_literals;

// The running-app guard on real fixture processes.
class TestRunningApps : public QObject
{
    Q_OBJECT

private:
    static RunningApplication candidate(const std::optional<QString> &identifier,
                                        const std::optional<QString> &name)
    {
        RunningApplication application;
        application.processIdentifier = 4242;
        application.bundleIdentifier = identifier;
        application.localizedName = name;
        return application;
    }

    static QSet<pid_t> pids(const QList<RunningApplication> &applications)
    {
        QSet<pid_t> result;
        for (const RunningApplication &application : applications)
            result.insert(application.processIdentifier);
        return result;
    }

private Q_SLOTS:
    void filesAreMatchedByLibraryComponents_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("used");
        QTest::newRow("identifier, any case") << "Library/Caches/com.example.writer/data" << true;
        QTest::newRow("identifier and a dot") << "Library/Preferences/com.example.Writer.plist" << true;
        QTest::newRow("name") << "Library/Application Support/Writer/x" << true;
        QTest::newRow("name, other case, deeper") << "Library/Containers/x/WRITER" << true;
        QTest::newRow("outside Library") << "Documents/Writer/x" << false;
        QTest::newRow("longer identifier") << "Library/Caches/com.example.WriterPro" << false;
        QTest::newRow("Library itself is no component") << "Library" << false;
        QTest::newRow("unrelated") << "Library/Caches/com.other.app" << false;
    }

    void filesAreMatchedByLibraryComponents()
    {
        QFETCH(QString, relative);
        QFETCH(bool, used);
        TestDir dir;
        const Location file = dir.path(relative);
        const QList<AppUsage> usages = RunningApps::appsUsing(
            {file}, QList<RunningApplication>{
                        candidate(QStringLiteral("com.example.Writer"), QStringLiteral("Writer"))});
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
        const QList<AppUsage> usages = RunningApps::appsUsing(
            files, QList<RunningApplication>{candidate(std::nullopt, QStringLiteral("Writer")),
                                             candidate(QStringLiteral("com.example.writer"), std::nullopt),
                                             candidate(std::nullopt, std::nullopt)});
        QCOMPARE(usages.size(), 2);
        QCOMPARE(usages.at(0).locations, QList<Location>{byName});
        QCOMPARE(usages.at(1).locations, QList<Location>{byIdentifier});
    }

    // "com" or "com.apple" would claim the files and processes of every application of a vendor.
    void identifiersWithoutTheShapeFindNothing()
    {
        TestDir dir;
        const QList<Location> files = {dir.path(QStringLiteral("Library/Preferences/com.example.editor.plist")),
                                       dir.path(QStringLiteral("Library/Caches/com")),
                                       dir.path(QStringLiteral("Library/Caches/com.apple.Safari/a"))};
        QVERIFY(RunningApps::appsUsing(files, QList<RunningApplication>{candidate(QStringLiteral("com"), {}),
                                                                        candidate(QStringLiteral("com.apple"), {})})
                    .isEmpty());

        const Location odd = FixtureApps::make(dir, QStringLiteral("/Applications/Odd.app"), QStringLiteral("com"));
        const auto oddProcess = FixtureApps::start(odd);
        const pid_t pid = pid_t(oddProcess->processId());
        QVERIFY(!pids(RunningApps::instances({QStringLiteral("com")}, {})).contains(pid));
        QVERIFY(pids(RunningApps::instances({QStringLiteral("com")}, {odd})).contains(pid));
    }

    void workspaceListIsFiltered()
    {
        TestDir dir;
        const QString files[] = {QStringLiteral("Library/Caches/com.example.plain/a"),
                                 QStringLiteral("Library/Caches/com.example.menu/a"),
                                 QStringLiteral("Library/Caches/com.example.daemon/a"),
                                 QStringLiteral("Library/Caches/com.apple.Notes/a")};
        const Location plain = FixtureApps::make(dir, QStringLiteral("/Applications/Plain.app"),
                                                 QStringLiteral("com.example.plain"));
        const Location menu =
            FixtureApps::make(dir, QStringLiteral("/Applications/Menu.app"),
                              QStringLiteral("com.example.menu"), {{QStringLiteral("LSUIElement"), true}});
        const Location daemon = FixtureApps::make(dir, QStringLiteral("/Applications/Daemon.app"),
                                                  QStringLiteral("com.example.daemon"),
                                                  {{QStringLiteral("LSBackgroundOnly"), true}});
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
        const Location inside = FixtureApps::make(
            dir, QStringLiteral("/Applications/Foo.app/Contents/Library/LoginItems/FooHelper.app"),
            QStringLiteral("com.example.foo.helper"));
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
        QCOMPARE(pids(RunningApps::instances({}, {spelled})),
                 (QSet<pid_t>{pid_t(fooProcess->processId()), pid_t(insideProcess->processId())}));
        QCOMPARE(pids(RunningApps::instances({QStringLiteral("COM.EXAMPLE.BAR")}, {})),
                 QSet<pid_t>{pid_t(otherProcess->processId())});
        QVERIFY(!pids(RunningApps::instances({QStringLiteral("com.example.foohelper")}, {foo}))
                     .contains(::getpid()));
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

        QElapsedTimer clock;
        clock.start();
        const QList<RunningApplication> stillRunning = QCoro::waitFor(RunningApps::quit(apps, 10s));
        QVERIFY(stillRunning.isEmpty());
        QVERIFY2(clock.elapsed() < 5000, "quit waited out its time-out although the app had exited");
    }

    void quitReturnsAnAppThatStaysAfterTheTimeout()
    {
        TestDir dir;
        const Location bundle = FixtureApps::make(dir, QStringLiteral("/Applications/Stubborn.app"),
                                                  QStringLiteral("com.example.stubborn"));
        const auto process = FixtureApps::start(bundle, true);
        const QList<RunningApplication> apps = RunningApps::instances({}, {bundle});
        QCOMPARE(apps.size(), 1);

        // The event loop keeps running while the guard waits.
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        ticker.start(20);
        QElapsedTimer clock;
        clock.start();
        const QList<RunningApplication> stillRunning = QCoro::waitFor(RunningApps::quit(apps, 1s));
        QVERIFY(clock.elapsed() >= 1000);
        QCOMPARE(pids(stillRunning), pids(apps));
        QVERIFY(ticks > 10);
        QCOMPARE(process->state(), QProcess::Running);

        QVERIFY(QCoro::waitFor(RunningApps::forceQuit(stillRunning)).isEmpty());
        QVERIFY(QCoro::waitFor(RunningApps::quit({}, 10s)).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRunningApps)
#include "tst_runningapps.moc"
