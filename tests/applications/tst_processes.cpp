/*
 * Starts small fixture bundles as child processes and checks what Processes reports about them and
 * does to them. A process is looked up by its ID in the list of running applications, and the
 * resulting record is then handed to the terminate functions. That record carries the start time
 * as well as the ID, and both must match before a signal is sent. The tests therefore also cover
 * stale records, an empty one and this program's own ID.
 */
#include "applications/Processes.h"
#include "support/TestDir.h"
#include "trash/FixtureApps.h"

#include <QTest>
#include <QThread>

#include <csignal>
#include <unistd.h>

// The workspace's running applications read from /proc, with real fixture processes.
class TestProcesses : public QObject
{
    Q_OBJECT

private:
    // Reads the list afresh on each call. No value means that the process is not counted as an
    // application, which the tests also use to prove absence.
    static std::optional<RunningApplication> find(pid_t pid)
    {
        for (const RunningApplication &application : Processes::runningApplications())
            if (application.processIdentifier == pid)
                return application;
        return std::nullopt;
    }

private Q_SLOTS:
    void listsBundleProcessesWithTheirIdentity()
    {
        TestDir dir;
        const Location regular = FixtureApps::make(
            dir, QStringLiteral("/Applications/Writer.app"), QStringLiteral("com.example.Writer"),
            {{QStringLiteral("CFBundleName"), QStringLiteral("Writer Pro")}});
        // LSUIElement is expected to give the Accessory policy and LSBackgroundOnly, below,
        // Prohibited; a bundle with neither is Regular.
        const Location agent =
            FixtureApps::make(dir, QStringLiteral("/Applications/Menu.app"),
                              QStringLiteral("com.example.menu"), {{QStringLiteral("LSUIElement"), true}});
        const Location daemon = FixtureApps::make(dir, QStringLiteral("Applications/Daemon.app"),
                                                  QStringLiteral("com.example.daemon"),
                                                  {{QStringLiteral("LSBackgroundOnly"), true}});
        const Location bare = FixtureApps::make(dir, QStringLiteral("Applications/Bare.app"), QString());
        // Removed after the bundle is built, so the program can still start but has no identity.
        // Its name then falls back to the folder name, `Bare`.
        QFile::remove(bare.path() + QStringLiteral("/Contents/Info.plist"));

        const auto regularProcess = FixtureApps::start(regular);
        const auto agentProcess = FixtureApps::start(agent);
        const auto daemonProcess = FixtureApps::start(daemon);
        const auto bareProcess = FixtureApps::start(bare);
        QProcess plain;
        plain.start(QStringLiteral("/bin/sleep"), {QStringLiteral("300")});
        // The process ID is valid only once the process has started.
        QVERIFY(plain.waitForStarted());

        const std::optional<RunningApplication> writer = find(pid_t(regularProcess->processId()));
        QVERIFY(writer);
        QCOMPARE(writer->bundleIdentifier, std::optional<QString>(QStringLiteral("com.example.Writer")));
        QCOMPARE(writer->localizedName, std::optional<QString>(QStringLiteral("Writer Pro")));
        QCOMPARE(writer->bundleURL, std::optional<Location>(regular));
        QCOMPARE(writer->activationPolicy, Bundle::ActivationPolicy::Regular);
        QVERIFY(writer->startTime > 0);

        QCOMPARE(find(pid_t(agentProcess->processId()))->activationPolicy,
                 Bundle::ActivationPolicy::Accessory);
        QCOMPARE(find(pid_t(daemonProcess->processId()))->activationPolicy,
                 Bundle::ActivationPolicy::Prohibited);

        const std::optional<RunningApplication> nameless = find(pid_t(bareProcess->processId()));
        QVERIFY(nameless);
        QVERIFY(!nameless->bundleIdentifier);
        QCOMPARE(nameless->localizedName, std::optional<QString>(QStringLiteral("Bare")));

        // Neither `sleep` nor this test program runs from a bundle, so they must not be listed.
        QVERIFY(!find(pid_t(plain.processId())));
        QVERIFY(!find(::getpid()));
        // Ended here because QProcess warns when it is destroyed while its process still runs.
        plain.kill();
        plain.waitForFinished();
    }

    void terminateAndForceTerminate()
    {
        TestDir dir;
        const Location bundle = FixtureApps::make(dir, QStringLiteral("/Applications/Stubborn.app"),
                                                  QStringLiteral("com.example.s"));
        // With `true` the fixture survives the polite request, which lets the test tell
        // terminate() from forceTerminate().
        const auto process = FixtureApps::start(bundle, true);
        const std::optional<RunningApplication> app = find(pid_t(process->processId()));
        QVERIFY(app);
        QVERIFY(!Processes::isTerminated(*app));

        QVERIFY(Processes::terminate(*app));
        // False means still running after 500 ms, although terminate() reported that the request
        // was sent.
        QVERIFY(!process->waitForFinished(500));
        QVERIFY(!Processes::isTerminated(*app));

        // Without the event loop nobody reaps the killed child: it stays a zombie, which counts as
        // terminated.
        QVERIFY(Processes::forceTerminate(*app));
        // Gives the signal time to take effect. waitForFinished() would not do here, as it would
        // reap the child and remove the zombie this step is about.
        QThread::msleep(300);
        QVERIFY(Processes::isTerminated(*app));
        // The process ID still exists at this point, yet a terminated application is not signalled
        // again.
        QVERIFY(!Processes::terminate(*app));
    }

    void neverSignalsThisProgramOrARecycledIdentifier()
    {
        TestDir dir;
        const Location bundle = FixtureApps::make(dir, QStringLiteral("/Applications/Other.app"),
                                                  QStringLiteral("com.example.o"));
        const auto process = FixtureApps::start(bundle);
        std::optional<RunningApplication> app = find(pid_t(process->processId()));
        QVERIFY(app);

        // The same identifier with another start time is a newer process: treated as the old one
        // having exited, and left alone.
        RunningApplication recycled = *app;
        // One unit of difference is enough: the start time must match exactly.
        recycled.startTime = app->startTime + 1;
        QVERIFY(Processes::isTerminated(recycled));
        QVERIFY(!Processes::forceTerminate(recycled));

        RunningApplication self;
        self.processIdentifier = ::getpid();
        QVERIFY(!Processes::forceTerminate(self));
        // A record without a process counts as terminated, and there is nothing to signal.
        RunningApplication none;
        QVERIFY(Processes::isTerminated(none));
        QVERIFY(!Processes::terminate(none));

        // Shows that the refused forceTerminate() above really sent nothing: the fixture is still
        // alive 300 ms later.
        QVERIFY(!process->waitForFinished(300));
        QVERIFY(!Processes::isTerminated(*app));
    }
};

QTEST_GUILESS_MAIN(TestProcesses)
#include "tst_processes.moc"
