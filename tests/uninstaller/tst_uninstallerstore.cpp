#include "fs/FileSystem.h"
#include "platform/Identity.h"
#include "platform/ProcessRunner.h"
#include "platform/SystemProcessRunner.h"
#include "support/RecordingRunner.h"
#include "support/TestDir.h"
#include "trash/AdministratorHelper.h"
#include "trash/BatchHistory.h"
#include "trash/PutBack.h"
#include "trash/TrashMover.h"
#include "uninstaller/LinuxAppFixtures.h"
#include "uninstaller/UninstallerStore.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

Q_DECLARE_METATYPE(ProcessResult)
Q_DECLARE_METATYPE(PackageManager)

using namespace std::chrono_literals;

namespace {

QStringList appNames(const QList<InstalledApp> &apps)
{
    QStringList names;
    for (const InstalledApp &app : apps)
        names.append(app.name);
    return names;
}

QList<Location> ids(const QList<CleanItem> &items)
{
    QList<Location> result;
    for (const CleanItem &item : items)
        result.append(item.id);
    return result;
}

// A home and system root with com.example.Foo, its Library files and two launch agents, one of them
// without a "Label".
struct FooFixture
{
    TestDir t;
    Location app = t.makeBundle(QStringLiteral("/Applications/Foo.app"), QStringLiteral("com.example.Foo"));
    Location support =
        t.makeSizedFile(QStringLiteral("Library/Application Support/com.example.Foo/db"), 30000).parent();
    Location prefs = t.makeFile(QStringLiteral("Library/Preferences/com.example.Foo.plist"), "prefs");
    Location agent = t.makeFile(
        QStringLiteral("Library/LaunchAgents/com.example.Foo.agent.plist"),
        TestDir::xmlPropertyList({{QStringLiteral("Label"), QStringLiteral("com.example.Foo.agent")}}));
    Location unlabelled =
        t.makeFile(QStringLiteral("Library/LaunchAgents/com.example.Foo.nolabel.plist"),
                   TestDir::xmlPropertyList({{QStringLiteral("Program"), QStringLiteral("/x")}}));
    Location other = t.makeBundle(QStringLiteral("/Applications/Bar.app"), QStringLiteral("com.example.Bar"));
    Location otherCache = t.makeDir(QStringLiteral("Library/Caches/com.example.Bar"));

    bool inTrash(const Location &location) const
    {
        return QFile::exists(t.trashFiles() + u'/' + location.fileName());
    }
};

// Until the list is out and every listed application has its size.
void waitForList(UninstallerStore &store)
{
    QTRY_VERIFY_WITH_TIMEOUT(!store.isLoading() && std::all_of(store.apps().cbegin(), store.apps().cend(),
                                                               [&](const InstalledApp &app) {
                                                                   return store.sizes().contains(app.url);
                                                               }),
                             10000);
}

bool choose(UninstallerStore &store, const Location &app)
{
    store.setSelectedID(app);
    return QTest::qWaitFor([&] { return !store.isLoadingFiles(); }, 10000) && !store.files().isEmpty();
}

UninstallerStore::Services recordingServices(RecordingRunner &runner)
{
    UninstallerStore::Services services = UninstallerStore::Services::platform();
    services.runner = &runner;
    return services;
}

} // namespace

class TestUninstallerStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listsApplications();
    void listIsPublishedBeforeSizes();
    void reloadPublishesOnceAndForgetsVanishedChoice();
    void choosingAThenBKeepsOnlyB();
    void sameChoiceDoesNothing();
    void selectionAndDerivedValues();
    void keptRowsLeaveAndStayAway();
    void uninstallWithBundleDeselectedKeepsApp();
    void uninstallMovingBundleRemovesApp();
    void putBackBringsTheAppBack();
    void administratorMovesComeBackThroughTheHelper();
    void nothingSelectedDoesNothing();
    void survivorOfForceQuitStopsBeforeAnythingMoves();
    void quitsRunningInstance_data();
    void quitsRunningInstance();
    void packageAppIsFoundRunning_data();
    void packageAppIsFoundRunning();
    void listsFlatpaksAndAppImages();
    void flatpakRemovedByFlatpak_data();
    void flatpakRemovedByFlatpak();
    void listsPackageApps();
    void packageRemovedByPackageManager_data();
    void packageRemovedByPackageManager();
    void removalTakingOtherPackagesAsksFirst();
    void appImageMovesEveryRow();
};

void TestUninstallerStore::listsApplications()
{
    TestDir t;
    const Location foo =
        t.makeBundle(QStringLiteral("/Applications/Foo.app"), QStringLiteral("com.example.Foo"));
    const Location tool = t.makeDir(QStringLiteral("/Applications/Utilities/Tool.app")); // no Info.plist
    const Location ten =
        t.makeBundle(QStringLiteral("Applications/foo 10.app"), QStringLiteral("com.example.ten"));
    const Location nine =
        t.makeBundle(QStringLiteral("Applications/Foo 9.app"), QStringLiteral("com.example.nine"));
    t.makeBundle(QStringLiteral("/Applications/Deep/Deeper/Deep.app"), QStringLiteral("com.example.deep"));
    t.makeBundle(QStringLiteral("/Applications/Safari.app"), QStringLiteral("com.apple.Safari"));
    t.makeBundle(QStringLiteral("/Applications/Odd.app"), QStringLiteral("COM.APPLE.odd"));
    t.makeBundle(QStringLiteral("/Applications/Self.app"), QString::fromUtf8(Identity::bundleIdentifier));
    t.makeBundle(QStringLiteral("/Applications/.Hidden.app"), QStringLiteral("com.example.hidden"));
    t.makeBundle(QStringLiteral("/Applications/Foo.app/Contents/Helpers/Inner.app"),
                 QStringLiteral("com.example.inner"));
    t.makeBundle(QStringLiteral("/System/Applications/Calc.app"), QStringLiteral("com.example.calc"));
    t.makeFile(QStringLiteral("/Applications/Plain.app"), "not a folder");

    UninstallerStore store;
    store.load();
    QVERIFY(store.isLoading());
    waitForList(store);
    QCOMPARE(store.apps(), (QList<InstalledApp>{
                               {foo, QStringLiteral("Foo"), QStringLiteral("com.example.Foo")},
                               {nine, QStringLiteral("Foo 9"), QStringLiteral("com.example.nine")},
                               {ten, QStringLiteral("foo 10"), QStringLiteral("com.example.ten")},
                               {tool, QStringLiteral("Tool"), std::nullopt},
                           }));
}

void TestUninstallerStore::listIsPublishedBeforeSizes()
{
    TestDir t;
    const Location a = t.makeBundle(QStringLiteral("/Applications/A.app"), QStringLiteral("com.example.A"));
    const Location b = t.makeBundle(QStringLiteral("Applications/B.app"), QStringLiteral("com.example.B"));
    t.makeSizedFile(QStringLiteral("Applications/B.app/Contents/MacOS/B"), 70000);

    UninstallerStore store;
    int sizesWhenListed = -1;
    connect(&store, &UninstallerStore::appsChanged, this,
            [&] { sizesWhenListed = int(store.sizes().size()); });
    QSignalSpy changed(&store, &UninstallerStore::changed);
    store.load();
    waitForList(store);
    QCOMPARE(sizesWhenListed, 0);
    QCOMPARE(store.sizes().value(a), FileSystem::totalAllocatedSize(a));
    QCOMPARE(store.sizes().value(b), FileSystem::totalAllocatedSize(b));
    QVERIFY(store.sizes().value(b) >= 70000);
    QVERIFY(changed.count() >= 3);
}

void TestUninstallerStore::reloadPublishesOnceAndForgetsVanishedChoice()
{
    FooFixture f;
    UninstallerStore store;
    store.load();
    waitForList(store);
    QVERIFY(choose(store, f.app));

    QVERIFY(QDir(f.app.path()).removeRecursively());
    QSignalSpy apps(&store, &UninstallerStore::appsChanged);
    // The first load is superseded before it can publish: only the second one's list arrives.
    store.load();
    store.load();
    waitForList(store);
    QTest::qWait(50);
    QCOMPARE(apps.count(), 1);
    QCOMPARE(appNames(store.apps()), QStringList{QStringLiteral("Bar")});
    QVERIFY(!store.selectedID());
    QVERIFY(store.files().isEmpty());
    QVERIFY(store.selection().isEmpty());
    QVERIFY(!store.isLoadingFiles());
}

void TestUninstallerStore::choosingAThenBKeepsOnlyB()
{
    FooFixture f;
    UninstallerStore store;
    store.load();
    waitForList(store);

    // A's footprint can only be handed back through the event loop, so it arrives after B is chosen.
    store.setSelectedID(f.app);
    QVERIFY(store.isLoadingFiles());
    store.setSelectedID(f.other);
    QTRY_VERIFY_WITH_TIMEOUT(!store.isLoadingFiles(), 10000);
    QTest::qWait(100);
    QCOMPARE(ids(store.files()), (QList<Location>{f.other, f.otherCache}));
    QCOMPARE(store.selection(), (QSet<Location>{f.other, f.otherCache}));
}

void TestUninstallerStore::sameChoiceDoesNothing()
{
    FooFixture f;
    UninstallerStore store;
    store.load();
    waitForList(store);
    QVERIFY(choose(store, f.app));
    store.setSelected({store.files().at(1)}, false);

    QSignalSpy changed(&store, &UninstallerStore::changed);
    store.setSelectedID(f.app);
    QTest::qWait(50);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!store.isLoadingFiles());
    QVERIFY(!store.selection().contains(store.files().at(1).id));
}

void TestUninstallerStore::selectionAndDerivedValues()
{
    FooFixture f;
    UninstallerStore store;
    store.load();
    waitForList(store);
    QVERIFY(!store.selectedApp());
    QVERIFY(store.runningInstances().isEmpty());
    QVERIFY(choose(store, f.app));
    QCOMPARE(store.selectedApp()->url, f.app);
    // The two agents come in the order the folder lists them.
    QCOMPARE(ids(store.files()).mid(0, 3), (QList<Location>{f.app, f.support, f.prefs}));
    const QList<Location> agents = ids(store.files()).mid(3);
    QCOMPARE(QSet<Location>(agents.cbegin(), agents.cend()), (QSet<Location>{f.agent, f.unlabelled}));
    QCOMPARE(store.selectedFiles(), store.files());

    QSignalSpy selection(&store, &UninstallerStore::selectionChanged);
    store.setSelected({store.files().at(0), store.files().at(2)}, false);
    QCOMPARE(selection.count(), 1);
    QCOMPARE(ids(store.selectedFiles()),
             (QList<Location>{f.support, store.files().at(3).id, store.files().at(4).id}));
    QCOMPARE(store.selectedBytes(),
             store.files().at(1).size + store.files().at(3).size + store.files().at(4).size);
    store.setSelected({store.files().at(0)}, false); // already off: nothing changes
    QCOMPARE(selection.count(), 1);
    store.setSelected({store.files().at(0)}, true);
    QVERIFY(store.isSelected(store.files().at(0)));
}

// A kept row leaves the list and the selection at once, and the footprint never lists it again,
// nor a row holding something kept; the app's own row stays whatever is kept inside it.
void TestUninstallerStore::keptRowsLeaveAndStayAway()
{
    FooFixture f;
    UninstallerStore store;
    store.load();
    waitForList(store);
    QVERIFY(choose(store, f.app));
    QSignalSpy files(&store, &UninstallerStore::filesChanged);
    store.keep({f.prefs});
    QCOMPARE(files.count(), 1);
    QVERIFY(!ids(store.files()).contains(f.prefs));
    QVERIFY(!store.selection().contains(f.prefs));
    QCOMPARE(store.files().size(), 4);

    store.keep({f.support.child(QStringLiteral("db")), f.app.child(QStringLiteral("Contents/Info.plist"))});
    QCOMPARE(ids(store.files()).mid(0, 1), QList<Location>{f.app});
    QVERIFY(!ids(store.files()).contains(f.support));

    store.setSelectedID(std::nullopt);
    QVERIFY(choose(store, f.app));
    const QList<Location> listed = ids(store.files());
    QCOMPARE(listed.size(), 3);
    QCOMPARE(listed.first(), f.app);
    QVERIFY(!listed.contains(f.prefs) && !listed.contains(f.support));
    QCOMPARE(QSet<Location>(store.selection()), QSet<Location>(listed.cbegin(), listed.cend()));
}

void TestUninstallerStore::uninstallWithBundleDeselectedKeepsApp()
{
    FooFixture f;
    RecordingRunner runner;
    UninstallerStore store(recordingServices(runner));
    store.load();
    waitForList(store);
    QVERIFY(choose(store, f.app));
    const CleanItem bundle = store.files().at(0);
    store.setSelected({bundle}, false);
    const QList<CleanItem> chosen = store.selectedFiles();

    QSignalSpy uninstalling(&store, &UninstallerStore::isUninstallingChanged);
    store.uninstall();
    QVERIFY(store.isUninstalling());
    QVERIFY(!store.lastResult());
    QTRY_VERIFY_WITH_TIMEOUT(!store.isUninstalling(), 20000);
    QCOMPARE(uninstalling.count(), 2);

    QVERIFY(store.lastResult());
    QCOMPARE(*store.lastResult(), (UninstallResult{QStringLiteral("Foo"), 4, totalSize(chosen), {}}));
    QVERIFY(f.inTrash(f.support) && f.inTrash(f.prefs) && f.inTrash(f.agent) && f.inTrash(f.unlabelled));
    QVERIFY(FileSystem::existsNoFollow(f.app));
    // The agent without a label is moved all the same, but launchctl is asked only about the other.
    QCOMPARE(runner.calls(), QByteArrayList{"/bin/launchctl bootout gui/" + QByteArray::number(::getuid()) +
                                            "/com.example.Foo.agent"});
    QCOMPARE(ids(store.files()), QList<Location>{f.app});
    QVERIFY(store.selection().isEmpty());
    QCOMPARE(appNames(store.apps()), (QStringList{QStringLiteral("Bar"), QStringLiteral("Foo")}));
    QCOMPARE(store.selectedID(), std::optional<Location>(f.app));
    QCOMPARE(store.selectedApp()->url, f.app);

    store.dismissResult();
    QVERIFY(!store.lastResult());
    QCOMPARE(store.selectedID(), std::optional<Location>(f.app));
}

void TestUninstallerStore::uninstallMovingBundleRemovesApp()
{
    FooFixture f;
    RecordingRunner runner;
    UninstallerStore store(recordingServices(runner));
    store.load();
    waitForList(store);
    QVERIFY(store.sizes().contains(f.app));
    QVERIFY(choose(store, f.app));
    const qint64 bytes = store.selectedBytes();

    store.uninstall();
    QTRY_VERIFY_WITH_TIMEOUT(!store.isUninstalling(), 20000);
    QCOMPARE(*store.lastResult(), (UninstallResult{QStringLiteral("Foo"), 5, bytes, {}}));
    QVERIFY(f.inTrash(f.app));
    QCOMPARE(appNames(store.apps()), QStringList{QStringLiteral("Bar")});
    QVERIFY(!store.sizes().contains(f.app));
    QVERIFY(store.files().isEmpty());
    QCOMPARE(store.selectedID(), std::optional<Location>(f.app));
    QVERIFY(!store.selectedApp());

    store.dismissResult();
    QVERIFY(!store.lastResult());
    QVERIFY(!store.selectedID());
    QVERIFY(store.files().isEmpty() && store.selection().isEmpty());
}

// After a restart the kept batch brings the application and its files back where they were.
void TestUninstallerStore::putBackBringsTheAppBack()
{
    FooFixture f;
    RecordingRunner runner;
    const QList<Location> footprint{f.app, f.support, f.prefs, f.agent, f.unlabelled};
    {
        UninstallerStore store(recordingServices(runner));
        store.load();
        waitForList(store);
        QVERIFY(choose(store, f.app));
        QVERIFY(!store.canPutBack());
        store.uninstall();
        QTRY_VERIFY_WITH_TIMEOUT(!store.isUninstalling(), 20000);
        QCOMPARE(store.lastResult()->movedCount, 5);
        QVERIFY(store.canPutBack());
    }
    for (const Location &location : footprint)
        QVERIFY(!QFile::exists(location.path()));

    UninstallerStore store(recordingServices(runner));
    store.load();
    waitForList(store);
    QCOMPARE(appNames(store.apps()), QStringList{QStringLiteral("Bar")});
    QVERIFY(store.canPutBack());
    store.putBack();
    QTRY_VERIFY_WITH_TIMEOUT(store.lastPutBack() && !store.isPuttingBack(), 20000);
    QCOMPARE(store.lastPutBack()->failures, QStringList());
    QCOMPARE(store.lastPutBack()->restoredCount, 5);
    for (const Location &location : footprint)
        QVERIFY2(QFile::exists(location.path()), qPrintable(location.path()));
    QVERIFY(QDir(f.t.trashFiles() + QStringLiteral("/../info")).isEmpty());
    QVERIFY(!store.canPutBack());
    QTRY_COMPARE_WITH_TIMEOUT(appNames(store.apps()),
                              (QStringList{QStringLiteral("Bar"), QStringLiteral("Foo")}), 10000);
}

// What only the administrator could move is kept with its place in the Trash and comes back through
// the administrator helper, byte for byte.
void TestUninstallerStore::administratorMovesComeBackThroughTheHelper()
{
    if (!TestDir::runningAsRoot())
        QSKIP("the helper runs without pkexec only for the root user");
    FooFixture f;
    const Location database = f.support.child(QByteArrayLiteral("db"));
    const auto contents = [&] {
        QByteArrayList all;
        for (const Location &file : {database, f.prefs, f.agent, f.unlabelled}) {
            QFile input(file.path());
            all.append(input.open(QIODevice::ReadOnly) ? input.readAll() : QByteArray("(missing)"));
        }
        return all;
    };
    const QByteArrayList before = contents();
    const AdministratorHelper::Run runHelperDirectly = [](const QByteArray &request) {
        return SystemProcessRunner::spawn(QFile::encodeName(AdministratorHelper::executable()), {}, request);
    };
    RecordingRunner runner;
    UninstallerStore::Services services = recordingServices(runner);
    const QSet<Location> denied{f.support, f.agent};
    services.moveToTrash = [&](const QList<Location> &items, const Trash::Identities &listed) {
        const auto moveItem = [denied](const Location &item, const std::optional<FileIdentity> &identity) {
            return denied.contains(item)
                       ? PlatformTrash::MoveResult{false, true, QStringLiteral("Permission denied"), {}, {}}
                       : PlatformTrash::moveToTrash(item, identity);
        };
        return TrashMover(
                   runner, moveItem, [](const Location &) { return true; }, runHelperDirectly)
            .move(items, listed);
    };
    UninstallerStore store(services);
    store.load();
    waitForList(store);
    QVERIFY(choose(store, f.app));
    store.uninstall();
    QTRY_VERIFY_WITH_TIMEOUT(!store.isUninstalling(), 20000);
    QCOMPARE(store.lastResult()->failures, QStringList());
    QCOMPARE(store.lastResult()->movedCount, 5);
    QVERIFY(store.canPutBack());

    const std::optional<BatchHistory::Kept> kept = BatchHistory::find();
    QVERIFY(kept);
    const TrashBatch *batch = &kept->contents.batch;
    QSet<Location> administrator;
    for (const TrashBatch::Entry &entry : batch->entries)
        if (entry.kind == TrashBatch::Entry::Kind::Administrator)
            administrator.insert(entry.original);
    QCOMPARE(administrator, denied);
    QList<TrashBatch::Entry> remaining;
    const PutBackResult result = PutBack::run(*batch, &remaining, runHelperDirectly);

    QCOMPARE(result.failures, QStringList());
    QCOMPARE(result.restoredCount, 5);
    QVERIFY(remaining.isEmpty());
    QVERIFY(QFile::exists(f.app.child(QByteArrayLiteral("Contents/Info.plist")).path()));
    QCOMPARE(contents(), before);
    QVERIFY(QDir(f.t.trashFiles())
                .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    QVERIFY(QDir(f.t.trashFiles() + QStringLiteral("/../info")).isEmpty());
}

void TestUninstallerStore::nothingSelectedDoesNothing()
{
    FooFixture f;
    RecordingRunner runner;
    UninstallerStore store(recordingServices(runner));
    store.load();
    waitForList(store);
    QVERIFY(choose(store, f.app));
    store.setSelected(store.files(), false);
    store.uninstall();
    QVERIFY(!store.isUninstalling());
    QTest::qWait(50);
    QVERIFY(!store.lastResult());
    QVERIFY(FileSystem::existsNoFollow(f.prefs));
}

void TestUninstallerStore::survivorOfForceQuitStopsBeforeAnythingMoves()
{
    FooFixture f;
    RecordingRunner runner;
    // A process that outlives SIGKILL can't be made on purpose, so the guard is stood in for.
    const RunningApplication stubborn{4242, QStringLiteral("com.example.Foo"), QStringLiteral("Foo"), f.app,
                                      Bundle::ActivationPolicy::Regular};
    QStringList steps;
    UninstallerStore::Services services = recordingServices(runner);
    services.instances = [&](const QSet<QString> &bundleIDs, const QList<Location> &urls) {
        steps.append(QStringLiteral("instances"));
        return bundleIDs == QSet<QString>{QStringLiteral("com.example.Foo")} && urls == QList<Location>{f.app}
                   ? QList<RunningApplication>{stubborn}
                   : QList<RunningApplication>();
    };
    services.quit = [&](QList<RunningApplication> apps,
                        std::chrono::milliseconds timeout) -> QCoro::Task<QList<RunningApplication>> {
        steps.append(QStringLiteral("quit %1 %2").arg(apps.size()).arg(timeout.count()));
        co_return apps;
    };
    services.forceQuit = [&](QList<RunningApplication> apps) -> QCoro::Task<QList<RunningApplication>> {
        steps.append(
            QStringLiteral("forceQuit %1 after %2 launchctl").arg(apps.size()).arg(runner.calls().size()));
        co_return apps;
    };
    bool moveCalled = false;
    services.moveToTrash = [&](const QList<Location> &, const Trash::Identities &) {
        moveCalled = true;
        return Trash::Outcome();
    };

    UninstallerStore store(services);
    store.load();
    waitForList(store);
    QVERIFY(choose(store, f.app));
    const QList<CleanItem> files = store.files();
    store.uninstall();
    QTRY_VERIFY_WITH_TIMEOUT(!store.isUninstalling(), 10000);

    QCOMPARE(steps, (QStringList{"instances", "quit 1 5000", "instances", "forceQuit 1 after 1 launchctl"}));
    QVERIFY(!moveCalled);
    QCOMPARE(*store.lastResult(),
             (UninstallResult{
                 QStringLiteral("Foo"),
                 0,
                 0,
#ifdef Q_OS_MACOS
                 {QStringLiteral("Foo couldn’t be quit, even by force. Restart your Mac and try again.")}}));
#else
                 {QStringLiteral(
                     "Foo couldn’t be quit, even by force. Restart your computer and try again.")}}));
#endif
    QCOMPARE(store.files(), files);
    QCOMPARE(store.selection().size(), files.size());
    QVERIFY(FileSystem::existsNoFollow(f.app) && FileSystem::existsNoFollow(f.prefs));
    QCOMPARE(appNames(store.apps()), (QStringList{QStringLiteral("Bar"), QStringLiteral("Foo")}));
}

void TestUninstallerStore::quitsRunningInstance_data()
{
    QTest::addColumn<bool>("ignoresQuit");
    QTest::newRow("quits when asked") << false;
    QTest::newRow("force-quit after the time-out") << true;
}

void TestUninstallerStore::quitsRunningInstance()
{
    QFETCH(bool, ignoresQuit);
    FooFixture f;
    // A shell copied into the bundle is a process of the application as the workspace sees it.
    const QString executable = f.app.path() + QStringLiteral("/Contents/MacOS/Foo");
    QVERIFY(QDir().mkpath(f.app.path() + QStringLiteral("/Contents/MacOS")));
    QVERIFY(QFile::copy(QStringLiteral("/bin/sh"), executable));
    QProcess process;
    process.start(executable, {QStringLiteral("-c"), ignoresQuit ? QStringLiteral("trap '' TERM; read line")
                                                                 : QStringLiteral("read line")});
    QVERIFY(process.waitForStarted());

    RecordingRunner runner;
    UninstallerStore store(recordingServices(runner));
    store.load();
    waitForList(store);
    QVERIFY(choose(store, f.app));
    QTRY_COMPARE_WITH_TIMEOUT(store.runningInstances().size(), 1, 5000);
    QCOMPARE(store.runningInstances().first().processIdentifier, pid_t(process.processId()));

    store.uninstall();
    if (ignoresQuit) {
        // Well inside the 5-second quit time-out: the polite request was ignored and nothing moved yet.
        QTest::qWait(1000);
        QCOMPARE(process.state(), QProcess::Running);
        QVERIFY(store.isUninstalling());
        QVERIFY(FileSystem::existsNoFollow(f.app));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!store.isUninstalling(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(process.state(), QProcess::NotRunning, 2000);
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(store.lastResult()->failures, QStringList());
    QCOMPARE(store.lastResult()->movedCount, 5);
    QVERIFY(f.inTrash(f.app));
}

void TestUninstallerStore::packageAppIsFoundRunning_data()
{
    QTest::addColumn<bool>("script");
    QTest::newRow("its program") << false;
    QTest::newRow("its script, run by an interpreter") << true;
}

// A package app runs from no bundle: its processes are those running one of the package's programs.
void TestUninstallerStore::packageAppIsFoundRunning()
{
    QFETCH(bool, script);
    TestDir t;
    const Location app = LinuxAppFixtures::makeDpkgApp(
        t, QStringLiteral("inkscape"), QStringLiteral("inkscape"), QStringLiteral("Inkscape"), 9);
    const QString program = t.path(QStringLiteral("/usr/bin/inkscape")).path();
    if (script) {
        t.makeFile(QStringLiteral("/usr/bin/inkscape"), "#!/bin/sh\nread line\n");
        QVERIFY(QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner));
    } else {
        QVERIFY(QDir().mkpath(t.path(QStringLiteral("/usr/bin")).path()));
        QVERIFY(QFile::copy(QStringLiteral("/bin/sh"), program));
    }
    // The same shell run from elsewhere is not the app.
    QProcess other;
    other.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("read line")});
    QProcess process;
    if (script)
        process.start(QStringLiteral("/bin/sh"), {program});
    else
        process.start(program, {QStringLiteral("-c"), QStringLiteral("read line")});
    QVERIFY(process.waitForStarted() && other.waitForStarted());

    RecordingRunner runner;
    UninstallerStore store(recordingServices(runner));
    store.load();
    waitForList(store);
    QVERIFY(choose(store, app));
    const QList<RunningApplication> running = store.runningInstances();
    QCOMPARE(running.size(), 1);
    QCOMPARE(running.first().processIdentifier, pid_t(process.processId()));
    process.kill();
    other.kill();
    process.waitForFinished();
    other.waitForFinished();
}

namespace {

// Answers every run with `result` and writes each step of an uninstall, in order, into one log.
class StepLog : public ProcessRunner
{
public:
    ProcessResult result{true, {}, 0, {}};
    // What a program answers, where it differs from `result`.
    QHash<QString, ProcessResult> results;

    ProcessResult run(const QString &executable, const QByteArrayList &arguments) override
    {
        append(executable + u' ' + QString::fromUtf8(arguments.join(' ')));
        return results.value(executable, result);
    }
    void append(const QString &step)
    {
        const QMutexLocker lock(&m_mutex);
        m_steps.append(step);
    }
    QStringList steps()
    {
        const QMutexLocker lock(&m_mutex);
        return m_steps;
    }
    UninstallerStore::Services services()
    {
        UninstallerStore::Services services = UninstallerStore::Services::platform();
        services.runner = this;
        services.quit = [this](QList<RunningApplication> apps,
                               std::chrono::milliseconds) -> QCoro::Task<QList<RunningApplication>> {
            append(QStringLiteral("quit"));
            co_return QList<RunningApplication>();
        };
        services.forceQuit = [this](QList<RunningApplication>) -> QCoro::Task<QList<RunningApplication>> {
            append(QStringLiteral("force-quit"));
            co_return QList<RunningApplication>();
        };
        services.moveToTrash = [this](const QList<Location> &items, const Trash::Identities &listed) {
            QStringList names;
            for (const Location &item : items)
                names.append(item.fileName());
            append(QStringLiteral("trash ") + names.join(u' '));
            return Trash::move(items, listed);
        };
        return services;
    }

private:
    QMutex m_mutex;
    QStringList m_steps;
};

const InstalledApp *listedApp(const UninstallerStore &store, const Location &url)
{
    for (const InstalledApp &app : store.apps())
        if (app.url == url)
            return &app;
    return nullptr;
}

} // namespace

void TestUninstallerStore::listsFlatpaksAndAppImages()
{
    using namespace LinuxAppFixtures;
    TestDir t;
    const Location bundle =
        t.makeBundle(QStringLiteral("/Applications/Maps.app"), QStringLiteral("com.example.Maps"));
    const Location userNotes = makeFlatpak(t, kUserInstallation, QStringLiteral("org.example.Notes"),
                                           QStringLiteral("Notes"), 50000);
    const Location systemNotes =
        makeFlatpak(t, kSystemInstallation, QStringLiteral("org.example.Notes"), QStringLiteral("Notes"));
    const Location player = makeFlatpak(t, kSystemInstallation, QStringLiteral("org.example.Player"));
    const Location editor = makeAppImage(t, QStringLiteral("Applications/editor-3.AppImage"), 1000,
                                         QStringLiteral("com.example.Editor"), QStringLiteral("Editor"),
                                         QStringLiteral("editor"));
    const Location editorIcon =
        t.makeFile(QStringLiteral(".local/share/icons/hicolor/64x64/apps/editor.png"), "png");
    const Location drawIcon = t.makeFile(QStringLiteral("Pictures/draw.svg"), "svg");
    const Location draw = makeAppImage(t, QStringLiteral("bin/draw.AppImage"), 1000, QStringLiteral("draw"),
                                       QStringLiteral("Draw"), drawIcon.path());
    const Location krita = makeAppImage(t, QStringLiteral("AppImages/Krita-5.2.1-x86_64.AppImage"), 70000);
    t.makeDir(QStringLiteral(".local/share/flatpak/app/org.example.Gone")); // no "current": not installed

    RecordingRunner runner;
    UninstallerStore store(recordingServices(runner));
    store.load();
    waitForList(store);
    QCOMPARE(appNames(store.apps()),
             (QStringList{"Draw", "Editor", "Krita", "Maps", "Notes", "Notes", "org.example.Player"}));

    const InstalledApp *app = listedApp(store, userNotes);
    QVERIFY(app);
    QCOMPARE(app->kind, AppKind::Flatpak);
    QCOMPARE(app->bundleID, std::optional<QString>(QStringLiteral("org.example.Notes")));
    QCOMPARE(app->flatpakInstallation, FlatpakInstallation::User);
    QCOMPARE(app->icon,
             t.path(kUserInstallation +
                    QStringLiteral("/exports/share/icons/hicolor/64x64/apps/org.example.Notes.png")));
    QVERIFY(store.sizes().value(userNotes) >= 50000);
    QCOMPARE(listedApp(store, systemNotes)->flatpakInstallation, FlatpakInstallation::System);
    QCOMPARE(listedApp(store, player)->icon, Location()); // no desktop entry: named by its ID, no icon

    app = listedApp(store, editor);
    QCOMPARE(app->kind, AppKind::AppImage);
    QCOMPARE(app->bundleID, std::optional<QString>(QStringLiteral("com.example.Editor")));
    QCOMPARE(app->icon, editorIcon);
    QCOMPARE(app->desktopEntry,
             t.path(QStringLiteral(".local/share/applications/com.example.Editor.desktop")));
    QCOMPARE(listedApp(store, draw)->icon, drawIcon);
    app = listedApp(store, krita);
    QCOMPARE(app->bundleID, std::nullopt);
    QCOMPARE(app->icon, Location());
    QVERIFY(store.sizes().value(krita) >= 70000);
    QCOMPARE(listedApp(store, bundle)->kind, AppKind::Bundle);
}

void TestUninstallerStore::flatpakRemovedByFlatpak_data()
{
    QTest::addColumn<QString>("installation");
    QTest::addColumn<bool>("appSelected");
    QTest::addColumn<ProcessResult>("flatpak");
    QTest::addColumn<QString>("failure");

    const ProcessResult removed{true, {}, 0, {}};
    QTest::newRow("user") << LinuxAppFixtures::kUserInstallation << true << removed << QString();
    QTest::newRow("system") << LinuxAppFixtures::kSystemInstallation << true << removed << QString();
    QTest::newRow("app deselected") << LinuxAppFixtures::kUserInstallation << false << removed << QString();
    QTest::newRow("no flatpak command")
        << LinuxAppFixtures::kUserInstallation << true
        << ProcessResult{false,
                         QStringLiteral("“flatpak” couldn’t be started: No such file or directory."),
                         -1,
                         {}}
        << QStringLiteral("Notes couldn’t be removed: Flatpak isn’t installed.");
    QTest::newRow("flatpak fails")
        << LinuxAppFixtures::kSystemInstallation << true
        << ProcessResult{true, {}, 1, QStringLiteral("\nerror: Not allowed to uninstall\nmore detail\n")}
        << QStringLiteral("Notes couldn’t be removed: error: Not allowed to uninstall");
}

void TestUninstallerStore::flatpakRemovedByFlatpak()
{
    QFETCH(QString, installation);
    QFETCH(bool, appSelected);
    QFETCH(ProcessResult, flatpak);
    QFETCH(QString, failure);
    TestDir t;
    const Location app = LinuxAppFixtures::makeFlatpak(t, installation, QStringLiteral("org.example.Notes"),
                                                       QStringLiteral("Notes"));
    const Location data =
        t.makeSizedFile(QStringLiteral(".var/app/org.example.Notes/data/db"), 40000).parent().parent();
    const Location cache = t.makeDir(QStringLiteral(".cache/org.example.Notes"));

    StepLog log;
    log.result = flatpak;
    UninstallerStore store(log.services());
    store.load();
    waitForList(store);
    QVERIFY(choose(store, app));
    QCOMPARE(ids(store.files()), (QList<Location>{app, data, cache}));
    if (!appSelected)
        store.setSelected({store.files().first()}, false);
    const QList<CleanItem> chosen = store.selectedFiles();
    store.uninstall();
    QTRY_VERIFY_WITH_TIMEOUT(!store.isUninstalling(), 20000);

    const QString removal = QStringLiteral("flatpak uninstall ") +
                            (installation == LinuxAppFixtures::kUserInstallation ? "--user" : "--system") +
                            QStringLiteral(" --noninteractive -y org.example.Notes");
    const UninstallResult &result = *store.lastResult();
    QCOMPARE(result.kind, AppKind::Flatpak);
    // Whether flatpak runs at all is known before the app is quit; without it nothing is quit.
    const QString check = QStringLiteral("flatpak --version");
    if (!flatpak.started) {
        QCOMPARE(log.steps(), QStringList{check});
        QCOMPARE(result, (UninstallResult{"Notes", 0, 0, {failure}, AppKind::Flatpak, std::nullopt}));
        QVERIFY(FileSystem::existsNoFollow(data) && FileSystem::existsNoFollow(cache));
        QCOMPARE(store.selectedFiles(), chosen);
        return;
    }
    if (!failure.isEmpty()) {
        QCOMPARE(log.steps(), (QStringList{check, "quit", "force-quit", removal}));
        QCOMPARE(result, (UninstallResult{"Notes", 0, 0, {failure}, AppKind::Flatpak, std::nullopt}));
        // Flatpak kept the app, so its files stay with it.
        QVERIFY(FileSystem::existsNoFollow(data) && FileSystem::existsNoFollow(cache));
        QVERIFY(listedApp(store, app));
        QCOMPARE(store.selectedFiles(), chosen);
        return;
    }
    if (appSelected) {
        QCOMPARE(log.steps(), (QStringList{check, "quit", "force-quit", removal,
                                           "trash org.example.Notes org.example.Notes"}));
        // Flatpak's part is told apart from what went to the Trash.
        QCOMPARE(result, (UninstallResult{
                             "Notes", 3, totalSize(chosen), {}, AppKind::Flatpak, app, chosen.first().size}));
        QCOMPARE(result.trashedCount(), 2);
        QCOMPARE(result.trashedBytes(), totalSize(chosen) - chosen.first().size);
        QVERIFY(!listedApp(store, app));
    } else {
        QCOMPARE(log.steps(),
                 (QStringList{"quit", "force-quit", "trash org.example.Notes org.example.Notes"}));
        QCOMPARE(result,
                 (UninstallResult{"Notes", 2, totalSize(chosen), {}, AppKind::Flatpak, std::nullopt}));
        QVERIFY(listedApp(store, app));
    }
    QVERIFY(!FileSystem::existsNoFollow(data) && !FileSystem::existsNoFollow(cache));
    QVERIFY(QFile::exists(t.trashFiles() + QStringLiteral("/org.example.Notes")));
}

void TestUninstallerStore::listsPackageApps()
{
    TestDir t;
    const Location inkscape = LinuxAppFixtures::makeDpkgApp(
        t, QStringLiteral("inkscape"), QStringLiteral("inkscape"), QStringLiteral("Inkscape"), 120000);
    const Location icon =
        t.makeFile(QStringLiteral("/usr/share/icons/hicolor/48x48/apps/inkscape.png"), "png");
    const Location gimp =
        LinuxAppFixtures::makePacmanApp(t, QStringLiteral("gimp"), QStringLiteral("GIMP"), 5000000);
    const Location pixmap = t.makeFile(QStringLiteral("/usr/share/pixmaps/gimp.xpm"), "xpm");
    QFile entry(gimp.path());
    QVERIFY(entry.open(QIODevice::Append));
    entry.write("Icon=gimp\n");
    entry.close();

    StepLog log;
    UninstallerStore store(log.services());
    store.load();
    waitForList(store);
    QCOMPARE(appNames(store.apps()), (QStringList{"GIMP", "Inkscape"}));
    const InstalledApp *app = listedApp(store, inkscape);
    QCOMPARE(app->kind, AppKind::Package);
    QCOMPARE(app->package->name, QStringLiteral("inkscape"));
    QCOMPARE(app->icon, icon);
    QCOMPARE(store.sizes().value(inkscape), 120000 * 1024);
    QCOMPARE(listedApp(store, gimp)->icon, pixmap);
    QCOMPARE(store.sizes().value(gimp), 5000000);
    QVERIFY(log.steps().isEmpty()); // read from the database's files, nothing run
}

void TestUninstallerStore::packageRemovedByPackageManager_data()
{
    QTest::addColumn<PackageManager>("manager");
    QTest::addColumn<bool>("essential");
    QTest::addColumn<ProcessResult>("packageKit");
    QTest::addColumn<ProcessResult>("pkexec");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("failure");

    const ProcessResult ok{true, {}, 0, {}};
    const ProcessResult noBus{true, {}, 1, QStringLiteral("Error org.freedesktop.DBus.Error.ServiceUnknown")};
    const QString dbus = QStringLiteral("dbus-send --system --print-reply --reply-timeout=10000 "
                                        "--dest=org.freedesktop.PackageKit /org/freedesktop/PackageKit "
                                        "org.freedesktop.DBus.Peer.Ping");
    const QString aptPlan = QStringLiteral("apt-get -s remove -- inkscape");
    const QString pacmanPlan = QStringLiteral("pacman -Rp --print-format %n -- inkscape");
    QTest::newRow("PackageKit") << PackageManager::Dpkg << false << ok << ok
                                << QStringList{aptPlan,
                                               "quit",
                                               "force-quit",
                                               dbus,
                                               "pkcon remove --noninteractive -y inkscape",
                                               "trash inkscape"}
                                << QString();
    QTest::newRow("apt-get under pkexec")
        << PackageManager::Dpkg << false << noBus << ok
        << QStringList{aptPlan,         "quit", "force-quit", dbus, "pkexec apt-get remove -y -- inkscape",
                       "trash inkscape"}
        << QString();
    QTest::newRow("pacman under pkexec") << PackageManager::Pacman << false << noBus << ok
                                         << QStringList{pacmanPlan,
                                                        "quit",
                                                        "force-quit",
                                                        dbus,
                                                        "pkexec pacman -R --noconfirm -- inkscape",
                                                        "trash inkscape"}
                                         << QString();
    QTest::newRow("dnf under pkexec")
        << PackageManager::Rpm << false << noBus << ok
        << QStringList{"dnf remove --assumeno -- inkscape", "quit",          "force-quit", dbus,
                       "pkexec dnf remove -y -- inkscape",  "trash inkscape"}
        << QString();
    QTest::newRow("not authorized")
        << PackageManager::Dpkg << false << noBus
        << ProcessResult{true,
                         {},
                         127,
                         QStringLiteral("Error executing command as another user: Not authorized\n\nmore\n")}
        << QStringList{aptPlan, "quit", "force-quit", dbus, "pkexec apt-get remove -y -- inkscape"}
        << QStringLiteral(
               "Inkscape couldn’t be removed: Error executing command as another user: Not authorized");
    QTest::newRow("essential") << PackageManager::Dpkg << true << ok << ok << QStringList()
                               << QStringLiteral("Inkscape is part of the system and can’t be removed here.");
}

void TestUninstallerStore::packageRemovedByPackageManager()
{
    QFETCH(PackageManager, manager);
    QFETCH(bool, essential);
    QFETCH(ProcessResult, packageKit);
    QFETCH(ProcessResult, pkexec);
    QFETCH(QStringList, steps);
    QFETCH(QString, failure);
    TestDir t;
    StepLog log;
    Location app;
    switch (manager) {
    case PackageManager::Pacman:
        app = LinuxAppFixtures::makePacmanApp(t, QStringLiteral("inkscape"), QStringLiteral("Inkscape"), 9000,
                                              essential ? "base" : "");
        break;
    case PackageManager::Rpm:
        app = LinuxAppFixtures::makeRpmApp(t, QStringLiteral("inkscape"), QStringLiteral("Inkscape"));
        log.results.insert(QStringLiteral("rpm"), ProcessResult{true, {}, 0, {}, "inkscape\t9000\n"});
        // --assumeno: DNF shows its transaction and answers no.
        log.results.insert(QStringLiteral("dnf"),
                           ProcessResult{true,
                                         {},
                                         1,
                                         QStringLiteral("Operation aborted."),
                                         "Dependencies resolved.\n"
                                         " Package     Arch    Version   Repository   Size\n"
                                         "Removing:\n inkscape    x86_64  1.2-1     @updates     80 M\n\n"
                                         "Transaction Summary\n Remove  1 Package\n"});
        break;
    case PackageManager::Dpkg:
        app =
            LinuxAppFixtures::makeDpkgApp(t, QStringLiteral("inkscape"), QStringLiteral("inkscape"),
                                          QStringLiteral("Inkscape"), 9, essential ? "Essential: yes\n" : "");
        break;
    }
    const Location settings = t.makeDir(QStringLiteral(".config/inkscape"));

    log.results.insert(QStringLiteral("dbus-send"), packageKit);
    log.results.insert(QStringLiteral("pkexec"), pkexec);
    UninstallerStore store(log.services());
    store.load();
    waitForList(store);
    QVERIFY(choose(store, app));
    QCOMPARE(ids(store.files()), (QList<Location>{app, settings}));
    const QList<CleanItem> chosen = store.selectedFiles();
    store.uninstall();
    QTRY_VERIFY_WITH_TIMEOUT(!store.isUninstalling(), 20000);

    // What `rpm` was asked to list the app is not a step of the uninstall.
    QStringList taken = log.steps();
    taken.removeIf([](const QString &step) { return step.startsWith(QLatin1String("rpm ")); });
    QCOMPARE(taken, steps);
    const UninstallResult &result = *store.lastResult();
    QCOMPARE(result.kind, AppKind::Package);
    // The entry file is the package's: it never goes to the Trash, whatever the package manager did.
    QVERIFY(FileSystem::existsNoFollow(app));
    if (!failure.isEmpty()) {
        QCOMPARE(result.failures, QStringList{failure});
        QCOMPARE(result.movedCount, 0);
        QVERIFY(FileSystem::existsNoFollow(settings));
        QVERIFY(listedApp(store, app));
        return;
    }
    QCOMPARE(result.failures, QStringList());
    QCOMPARE(result.movedCount, 2);
    QCOMPARE(result.movedBytes, totalSize(chosen));
    QCOMPARE(result.removedByPackageManager, std::optional<QString>(QStringLiteral("inkscape")));
    QVERIFY(!FileSystem::existsNoFollow(settings));
    QVERIFY(!listedApp(store, app));

    // Put Back brings the settings back and says how the app itself comes back.
    store.putBack();
    QTRY_VERIFY_WITH_TIMEOUT(store.lastPutBack().has_value(), 20000);
    QVERIFY(FileSystem::existsNoFollow(settings));
    QCOMPARE(
        store.lastPutBack()->failures,
        QStringList{"Inkscape was removed by the package manager; it can be installed again with the package "
                    "manager."});
}

void TestUninstallerStore::removalTakingOtherPackagesAsksFirst()
{
    TestDir t;
    const Location app = LinuxAppFixtures::makeDpkgApp(
        t, QStringLiteral("inkscape"), QStringLiteral("inkscape"), QStringLiteral("Inkscape"), 9);
    StepLog log;
    log.results.insert(QStringLiteral("apt-get"),
                       ProcessResult{true,
                                     {},
                                     0,
                                     {},
                                     "Reading package lists...\nRemv inkscape [1.2]\n"
                                     "Remv inkscape-extensions:amd64 [1.2]\n"});
    UninstallerStore store(log.services());
    QSignalSpy asked(&store, &UninstallerStore::packagesToConfirmChanged);
    store.load();
    waitForList(store);
    QVERIFY(choose(store, app));
    store.uninstall();
    QTRY_VERIFY_WITH_TIMEOUT(!store.isUninstalling(), 20000);
    QCOMPARE(store.packagesToConfirm(), (QStringList{"inkscape", "inkscape-extensions"}));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(log.steps(), QStringList{"apt-get -s remove -- inkscape"}); // nothing quit, nothing removed
    QVERIFY(!store.lastResult());

    store.uninstall({QStringLiteral("inkscape-extensions")});
    QTRY_VERIFY_WITH_TIMEOUT(!store.isUninstalling(), 20000);
    QVERIFY(store.packagesToConfirm().isEmpty());
    QCOMPARE(log.steps().mid(1, 3), (QStringList{"apt-get -s remove -- inkscape", "quit", "force-quit"}));
    QCOMPARE(store.lastResult()->removedByPackageManager, std::optional<QString>(QStringLiteral("inkscape")));
}

void TestUninstallerStore::appImageMovesEveryRow()
{
    TestDir t;
    const Location file = LinuxAppFixtures::makeAppImage(
        t, QStringLiteral("Applications/Editor.AppImage"), 30000, QStringLiteral("com.example.Editor"),
        QStringLiteral("Editor"), QStringLiteral("editor"), QStringLiteral("Editor"));
    t.makeFile(QStringLiteral(".local/share/icons/hicolor/64x64/apps/editor.png"), "png");
    t.makeDir(QStringLiteral(".config/Editor"));

    StepLog log;
    UninstallerStore store(log.services());
    store.load();
    waitForList(store);
    QVERIFY(choose(store, file));
    QCOMPARE(store.files().size(), 4);
    const qint64 bytes = store.selectedBytes();
    store.uninstall();
    QTRY_VERIFY_WITH_TIMEOUT(!store.isUninstalling(), 20000);

    QCOMPARE(log.steps(),
             (QStringList{"quit", "force-quit",
                          "trash Editor.AppImage com.example.Editor.desktop editor.png Editor"}));
    QCOMPARE(*store.lastResult(), (UninstallResult{"Editor", 4, bytes, {}, AppKind::AppImage, std::nullopt}));
    QVERIFY(store.apps().isEmpty());
    for (const char *name : {"Editor.AppImage", "com.example.Editor.desktop", "editor.png", "Editor"})
        QVERIFY2(QFile::exists(t.trashFiles() + u'/' + QLatin1String(name)), name);
}

QTEST_GUILESS_MAIN(TestUninstallerStore)
#include "tst_uninstallerstore.moc"
