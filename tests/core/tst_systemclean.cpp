/*
 * Takes the System category through scan, selection and clean, and in one test Put Back, on a
 * made-up system root. Fixture supplies the services the store works with: package manager
 * commands go to a RecordingRunner, while files go to a real TrashMover. Paths in the fixture's
 * denied set are refused on the first attempt, which leaves them to the administrator helper.
 * Services must be given to the store before the scan, and results are read after the phase is
 * back at Done.
 */
#include "core/CleanerStore.h"
#include "fs/FileSystem.h"
#include "platform/SystemProcessRunner.h"
#include "support/RecordingRunner.h"
#include "support/TestDir.h"
#include "trash/AdministratorHelper.h"
#include "trash/BatchHistory.h"
#include "trash/BatchPutBack.h"
#include "trash/TrashMover.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Starts the helper without pkexec, so it has just the rights of the user running the test. Moving
// files of other owners and restoring those owners therefore needs root.
ProcessResult runHelperDirectly(const QByteArray &request)
{
    return SystemProcessRunner::spawn(QFile::encodeName(AdministratorHelper::executable()), {}, request);
}

// A system root with a package file, a rotated log, another user's crash dump, an unused runtime and
// a disabled snap revision.
struct Fixture
{
    // Must stay the first member: the initialisers below call it, and members are set up in the
    // order they are declared. It is also destroyed last.
    TestDir t;
    Location deb = t.makeFile(QStringLiteral("/var/cache/apt/archives/tool_1.2_amd64.deb"), "deb");
    Location pacman = t.makeFile(QStringLiteral("/var/cache/pacman/pkg/foo-1.0-1-x86_64.pkg.tar.zst"), "pkg");
    Location log = t.makeFile(QStringLiteral("/var/log/syslog.1"), "log");
    Location dump = t.makeFile(QStringLiteral("/var/crash/_usr_bin_other.0.crash"), "dump");
    // Set in the constructor, because the item is a folder two levels above the file that has to
    // be made.
    Location runtime;
    Location snap = t.makeFile(QStringLiteral("/var/lib/snapd/snaps/core_16091.snap"), "snap");
    RecordingRunner runner;
    QSet<Location> denied;

    Fixture()
    {
        // Owned by others, as on a real system; only the helper may move them.
        ::lchown(dump.c_str(), 65534, 65534);
        ::chmod(dump.c_str(), 0640);
        ::chmod(log.c_str(), 0604);
        // This application names version 46 as its runtime, so 46 is in use. Nothing names 45,
        // which makes it the one to offer.
        t.makeFile(QStringLiteral("/var/lib/flatpak/app/org.example.Edit/x86_64/stable/active/metadata"),
                   "[Application]\nruntime=org.gnome.Platform/x86_64/46\n");
        t.makeFile(QStringLiteral("/var/lib/flatpak/runtime/org.gnome.Platform/x86_64/46/active/metadata"),
                   "[Runtime]\n");
        // The parent of metadata is "active", and the parent of that is "45", the folder the scan
        // reports.
        runtime = t.makeFile(QStringLiteral(
                                 "/var/lib/flatpak/runtime/org.gnome.Platform/x86_64/45/active/metadata"),
                             "[Runtime]\n")
                      .parent()
                      .parent();
        // The state file calls 16202 the current revision, so 16091 is the disabled one.
        t.makeFile(QStringLiteral("/var/lib/snapd/state.json"),
                   R"({"data":{"snaps":{"core":{"current":"16202"}}}})");
        t.makeFile(QStringLiteral("/var/lib/snapd/snaps/core_16202.snap"), "snap");
    }

    // The user may move none of the system's files; the helper, run as root without pkexec, does.
    SystemClean::Services services(const std::function<void()> &beforeMove = {})
    {
        // Filled anew by each call, so a test that wants no refusals must clear the set after
        // calling services(), not before.
        denied = {deb, pacman, log, dump};
        // The callback keeps a pointer to this fixture, so the fixture must outlive the store that
        // uses it. The tests declare it first for that reason.
        return {&runner, [this, beforeMove](const QList<Trash::Item> &items) {
                    if (beforeMove)
                        beforeMove();
                    // Copied when the move starts, not when services() is called, so changes a
                    // test makes to the set in between still count.
                    const QSet<Location> deniedItems = denied;
                    const auto moveItem = [deniedItems](const Location &item,
                                                        const std::optional<FileIdentity> &listed) {
                        // A path in the set is refused without being touched. Others really are
                        // moved to the trash, along with the identity noted when they were listed.
                        return deniedItems.contains(item)
                                   ? PlatformTrash::MoveResult{false,
                                                               true,
                                                               QStringLiteral("Permission denied"),
                                                               {},
                                                               {}}
                                   : PlatformTrash::moveToTrash(item, listed);
                    };
                    return TrashMover(
                               runner, moveItem, [](const Location &) { return true; }, runHelperDirectly)
                        .moveItems(items);
                }};
    }
};

// scan() returns before the work is done, so the phase is polled while events run.
void scanned(CleanerStore &store)
{
    store.scan(Category::System);
    QTRY_COMPARE_WITH_TIMEOUT(store.phase(Category::System), CleanerStore::Phase::Done, 10000);
}

void cleaned(CleanerStore &store)
{
    store.clean(Category::System, {});
    QTRY_COMPARE_WITH_TIMEOUT(store.phase(Category::System), CleanerStore::Phase::Done, 20000);
    // The tests read through lastResult() straight after this, so it has to hold a value.
    QVERIFY(store.lastResult());
}

struct Owned
{
    uid_t owner;
    mode_t mode;
    QByteArray content;
    friend bool operator==(const Owned &, const Owned &) = default;
};

// lstat looks at a link itself, not at its target. For a file that is missing, the zeroed struct
// and empty content remain, which can't match a regular file recorded earlier.
Owned ownedOf(const Location &file)
{
    struct stat st = {};
    ::lstat(file.c_str(), &st);
    QFile in(file.path());
    return {st.st_uid, st.st_mode, in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray()};
}

} // namespace

class TestSystemClean : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void helperMovesAndPutBackRestoresOwnerAndMode();
    void heldLockLeavesItsItems();
    void vanishedFileIsNoFailure();
    void packageManagerFailureIsSaid();
};

// Files through the helper in one run, runtimes and snaps through their package managers, each kept
// in the batch as what it is; Put Back brings the files back with owner and mode and says why the
// rest can't come back.
void TestSystemClean::helperMovesAndPutBackRestoresOwnerAndMode()
{
    if (!TestDir::runningAsRoot())
        QSKIP("the helper runs without pkexec only for the root user");
    Fixture f;
    const QList<Location> files{f.deb, f.pacman, f.log, f.dump};
    QHash<Location, Owned> before;
    for (const Location &file : files)
        before.insert(file, ownedOf(file));
    // The store is given a pointer to this object, so it is declared first and destroyed after the
    // store.
    BatchPutBack putBack(runHelperDirectly);
    CleanerStore store(&putBack);
    store.setSystemCleanServices(f.services());
    scanned(store);
    // Four files, runtime 45 and snap revision 16091. Runtime 46 and revision 16202 are in use and
    // must not be offered.
    QCOMPARE(store.items(Category::System).size(), 6);
    // The suggested selection would cover three items; this test needs all six.
    store.selectAll(Category::System);
    cleaned(store);

    QCOMPARE(store.lastResult()->failures, QStringList());
    QCOMPARE(store.lastResult()->movedCount, 6);
    QCOMPARE(
        f.runner.calls(),
        (QByteArrayList{"flatpak uninstall --system --noninteractive -y runtime/org.gnome.Platform/x86_64/45",
                        "snap remove core --revision=16091"}));
    for (const Location &file : files)
        QVERIFY2(!FileSystem::existsNoFollow(file), file.c_str());
    QVERIFY(store.items(Category::System).isEmpty());

    const std::optional<BatchHistory::Kept> kept = BatchHistory::find();
    QVERIFY(kept);
    QHash<Location, TrashBatch::Entry::Kind> kinds;
    for (const TrashBatch::Entry &entry : kept->contents.batch.entries)
        kinds.insert(entry.original, entry.kind);
    using Kind = TrashBatch::Entry::Kind;
    const QHash<Location, Kind> expected{{f.deb, Kind::Administrator}, {f.pacman, Kind::Administrator},
                                         {f.log, Kind::Administrator}, {f.dump, Kind::Administrator},
                                         {f.runtime, Kind::Flatpak},   {f.snap, Kind::Snap}};
    QCOMPARE(kinds, expected);

    QVERIFY(store.canPutBack());
    store.putBack();
    QTRY_VERIFY_WITH_TIMEOUT(store.lastPutBack(), 20000);
    // Of the six items, the four files return. The snap is reported as a failure and the runtime
    // as something to install again.
    QCOMPARE(store.lastPutBack()->restoredCount, 4);
    QCOMPARE(store.lastPutBack()->failures,
             QStringList{"core revision 16091 was removed by snapd and can’t be put back."});
    QCOMPARE(store.lastPutBack()->reinstall, QStringList{"org.gnome.Platform 45"});
    for (const Location &file : files)
        QVERIFY2(ownedOf(file) == before.value(file), file.c_str());
}

// While pacman runs, its package files stay where they are with the reason; the rest goes.
void TestSystemClean::heldLockLeavesItsItems()
{
    Fixture f;
    f.t.makeFile(QStringLiteral("/var/lib/pacman/db.lck"));
    CleanerStore store;
    SystemClean::Services services = f.services();
    // Comes after services(), which fills the set. With nothing refused, the files can be moved
    // without the helper, so this test doesn't need root.
    f.denied.clear();
    store.setSystemCleanServices(services);
    scanned(store);
    store.selectSuggested(Category::System);
    // The package files of both managers and the crash dump. The log, the runtime and the snap
    // have to be chosen by hand.
    QCOMPARE(store.selectedCount(Category::System), 3);
    cleaned(store);

    QCOMPARE(
        store.lastResult()->failures,
        QStringList{"foo-1.0-1-x86_64.pkg.tar.zst: Another program is installing software. Try again when it "
                    "has finished."});
    // Three were selected and the lock holds back one, so a busy pacman must not stop the other
    // two.
    QCOMPARE(store.lastResult()->movedCount, 2);
    QVERIFY(FileSystem::existsNoFollow(f.pacman));
    QVERIFY(!FileSystem::existsNoFollow(f.deb));
    // No runtime or snap was selected, so no package manager command may run.
    QVERIFY(f.runner.calls().isEmpty());
}

// APT cleaned its own cache between the scan and the clean, or while the clean waited for the
// password: the file is gone, which is what was asked for.
void TestSystemClean::vanishedFileIsNoFailure()
{
    Fixture f;
    CleanerStore store;
    // Removes the dump after the clean has begun but before anything is moved. The deb file below
    // goes earlier, between scan and clean.
    store.setSystemCleanServices(f.services([&] { ::unlink(f.dump.c_str()); }));
    scanned(store);
    store.selectSuggested(Category::System);
    QCOMPARE(store.selectedCount(Category::System), 3);
    ::unlink(f.deb.c_str());
    // As root the files still take the way through the helper. For other users the helper would
    // gain no extra rights here, so nothing is refused and the plain move does the work.
    if (!TestDir::runningAsRoot())
        f.denied.clear();
    cleaned(store);

    QCOMPARE(store.lastResult()->failures.join(u'|'), QString());
    // Of three selected files two had vanished. They count neither as failures nor as moved, which
    // leaves the pacman package.
    QCOMPARE(store.lastResult()->movedCount, 1);
    QVERIFY(!FileSystem::existsNoFollow(f.pacman));
    // The vanished files must leave the list as well, even though this clean didn't move them.
    for (const CleanItem &item : store.items(Category::System))
        QVERIFY2(item.id != f.deb && item.id != f.dump, qPrintable(item.name));
}

void TestSystemClean::packageManagerFailureIsSaid()
{
    Fixture f;
    // The key must match the recorded command exactly. The error text starts with an empty line to
    // show that the message skips it and takes the first line with words.
    f.runner.failing.insert(
        "flatpak uninstall --system --noninteractive -y runtime/org.gnome.Platform/x86_64/45",
        QStringLiteral("\nerror: Can't remove org.gnome.Platform, it is needed for: org.example.Edit\n"));
    CleanerStore store;
    store.setSystemCleanServices(f.services());
    scanned(store);
    // Clears whatever is selected after the scan, so that just the runtime and the snap are
    // cleaned.
    store.selectNone(Category::System);
    for (const CleanItem &item : store.items(Category::System))
        if (item.id == f.runtime || item.id == f.snap)
            store.setSelected({item}, true);
    cleaned(store);

    QCOMPARE(store.lastResult()->failures,
             QStringList{
                 "org.gnome.Platform 45 couldn’t be removed: error: Can't remove org.gnome.Platform, it is "
                 "needed for: org.example.Edit"});
    // The snap is still removed, so one failed command doesn't end the run.
    QCOMPARE(store.lastResult()->movedCount, 1);
    QStringList left;
    for (const CleanItem &item : store.items(Category::System))
        if (item.groupID == QLatin1String("runtimes") || item.groupID == QLatin1String("snaps"))
            left.append(item.name);
    // What failed stays in the list for another try; the removed snap is gone from it.
    QCOMPARE(left, QStringList{"org.gnome.Platform 45"});
}

QTEST_GUILESS_MAIN(TestSystemClean)
#include "tst_systemclean.moc"
