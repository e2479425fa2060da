/*
 * Runs scanSystemJunk over a made-up system tree and compares what it returns with the expected
 * names, groups, default selections, removal commands and busy reasons. Each test builds its own
 * SystemFixture first, because the TestDir inside it points HOME and REVAV_SYSTEM_ROOT at
 * temporary folders that the scan then reads. The fixture must also outlive the checks, since its
 * end deletes the tree. Two tests change the laid-out files before scanning, to take away evidence
 * such as snapd's state file. The lock test forks a child that holds a real lock while busyReason
 * is asked.
 */
#include "ScannerTestSupport.h"

#include "core/ItemGroup.h"
#include "platform/SystemPaths.h"
#include "scanners/SystemJunkScanner.h"
#include "support/TestDir.h"

#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ScannerTest;

namespace {

// A laid-out system with something of every group, and beside each what must never be listed.
struct SystemFixture
{
    // Its constructor redirects the environment before the fixture's own constructor writes a
    // file, and its destructor puts the environment back.
    TestDir t;

    // The names made here are repeated literally in the tests' expected lists, so one more file of
    // a listed kind also changes everyGroupInOrder.
    SystemFixture()
    {
        // APT
        t.makeSizedFile(QStringLiteral("/var/cache/apt/archives/tool_1.2_amd64.deb"), 8192);
        // The "apt archives" row later locks this very file. It must stay unlisted itself.
        t.makeFile(QStringLiteral("/var/cache/apt/archives/lock"));
        // The failed download is listed although the folder `partial` around it must stay.
        t.makeFile(QStringLiteral("/var/cache/apt/archives/partial/lib_2.0_amd64.deb.FAILED"), "x");
        t.makeFile(QStringLiteral("/var/cache/apt/pkgcache.bin"), "x");
        // DNF and yum
        t.makeFile(QStringLiteral("/var/cache/dnf/fedora-1234/packages/bash-5.2-1.fc39.x86_64.rpm"), "x");
        // Repository metadata lies beside the packages and is expected to stay; only the .rpm
        // counts as a download.
        t.makeFile(QStringLiteral("/var/cache/dnf/fedora-1234/repodata/primary.xml.gz"), "x");
        // The yum package is expected in the same "dnf" group as DNF's own.
        t.makeFile(QStringLiteral("/var/cache/yum/x86_64/7/base/packages/zsh-5.0-1.el7.x86_64.rpm"), "x");
        // pacman: the installed version of foo stays
        t.makeFile(QStringLiteral("/var/cache/pacman/pkg/foo-1.0-1-x86_64.pkg.tar.zst"), "x");
        // A signature shares the fate of its package: this one is listed with foo 1.0-1, while the
        // one of 1.1-1 stays.
        t.makeFile(QStringLiteral("/var/cache/pacman/pkg/foo-1.0-1-x86_64.pkg.tar.zst.sig"), "x");
        t.makeFile(QStringLiteral("/var/cache/pacman/pkg/foo-1.1-1-x86_64.pkg.tar.zst"), "x");
        t.makeFile(QStringLiteral("/var/cache/pacman/pkg/foo-1.1-1-x86_64.pkg.tar.zst.sig"), "x");
        // The name holds a hyphen and the version an epoch with a colon. Read from the end, x86_64
        // is the architecture, 2 the release and 2:3.4 the version, which leaves lib32-bar. No
        // installed entry names it, so it is listed.
        t.makeFile(QStringLiteral("/var/cache/pacman/pkg/lib32-bar-2:3.4-2-x86_64.pkg.tar.xz"), "x");
        // This entry in pacman's local database is what marks foo 1.1-1 as installed.
        t.makeFile(QStringLiteral("/var/lib/pacman/local/foo-1.1-1/desc"), "%NAME%\nfoo\n");
        // zypper
        t.makeFile(QStringLiteral("/var/cache/zypp/packages/repo-oss/x86_64/vim-9.0-1.x86_64.rpm"), "x");
        t.makeFile(QStringLiteral("/var/cache/zypp/packages/repo-oss/repodata/repomd.xml"), "x");
        // Journals and logs: only the archived and rotated ones
        const QString journal = QStringLiteral("/var/log/journal/0123abcd/");
        // The first two are live journals and must stay. The three with an @ in their names are
        // archived, the last of them with a trailing ~.
        for (const char *name : {"system.journal", "user-1000.journal", "system@00061a-0b1c.journal",
                                 "user-1000@a1b2-0003-0004.journal", "system@0005-0006.journal~"})
            t.makeFile(journal + QString::fromLatin1(name), "x");
        // Xorg.0.log is live in spite of its digit, while Xorg.0.log.old is rotated, so a number
        // in the name is not enough to decide. The files in `apt` and `cups` are expected by their
        // bare names, such as history.log.1.gz.
        for (const char *name :
             {"syslog", "syslog.1", "syslog.2.gz", "Xorg.0.log", "Xorg.0.log.old", "apt/history.log",
              "apt/history.log.1.gz", "cups/error_log.xz", "kern.log.bz2"})
            t.makeFile(QStringLiteral("/var/log/") + QString::fromLatin1(name), "x");
        // A Mac's system caches and logs
        t.makeFile(QStringLiteral("/Library/Caches/com.apple.iconservices.store/cache"), "x");
        // The expected item is the folder DiagnosticReports as a whole, not the report in it. The
        // cache above is likewise listed by its folder.
        t.makeFile(QStringLiteral("/Library/Logs/DiagnosticReports/app.crash"), "x");
        t.makeFile(QStringLiteral("/private/var/log/system.log"), "x");
        t.makeFile(QStringLiteral("/private/var/log/system.log.0.gz"), "x");
        // Crash dumps: another user's report in the shared folder, never the user's own
        t.makeFile(QStringLiteral("/var/lib/systemd/coredump/core.app.1000.zst"), "x");
        const Location others = t.makeFile(QStringLiteral("/var/crash/_usr_bin_other.0.crash"), "x");
        // Giving a file to another user normally needs root. Under an ordinary account the call
        // fails, the warning is printed and the report keeps its owner.
        if (::lchown(others.c_str(), ::getuid() + 1, ::getgid()) != 0)
            qWarning("couldn't give the crash report to another user");
        // Keeps the user running the test as its owner, and is expected to stay.
        t.makeFile(QStringLiteral("/var/crash/_usr_bin_mine.1000.crash"), "x");
        // Flatpak: apps on Platform 46 (system) and on KDE 6.6 (user); 45, KDE 6.5 and a GL
        // extension of a runtime nobody has are unused
        makeFlatpak(
            QStringLiteral("/var/lib/flatpak/app/org.example.Edit/x86_64/stable"),
            "[Application]\nname=org.example.Edit\nruntime=org.gnome.Platform/x86_64/46\n"
            "sdk=org.gnome.Sdk/x86_64/46\n\n[Extension org.example.Edit.Plugin]\ndirectory=plugins\n");
        // Without a leading slash the path lands below the fixture home, which makes this a
        // per-user installation.
        makeFlatpak(QStringLiteral(".local/share/flatpak/app/org.kde.View/x86_64/stable"),
                    "[Application]\nname=org.kde.View\nruntime=org.kde.Platform/x86_64/6.6\n");
        makeRuntime("/var/lib/flatpak", "org.gnome.Platform", "46", "[Runtime]\nname=org.gnome.Platform\n");
        makeRuntime("/var/lib/flatpak", "org.gnome.Platform", "45", "[Runtime]\nname=org.gnome.Platform\n");
        // No app runs on the Sdk, but the `sdk=` line of org.example.Edit names it, so it counts
        // as used.
        makeRuntime("/var/lib/flatpak", "org.gnome.Sdk", "46", "[Runtime]\nname=org.gnome.Sdk\n");
        // The extension belongs to Platform 46, which is in use, and so has to stay with it.
        makeRuntime("/var/lib/flatpak", "org.gnome.Platform.Locale", "46",
                    "[Runtime]\nname=org.gnome.Platform.Locale\n\n[ExtensionOf]\nref=runtime/"
                    "org.gnome.Platform/x86_64/46\n");
        // There is no [ExtensionOf] group here. Only the name ties it to an app: it begins with
        // org.example.Edit.Plugin, the extension point that the app's metadata declares.
        makeRuntime("/var/lib/flatpak", "org.example.Edit.Plugin.Spell", "stable", "[Runtime]\nname=x\n");
        makeRuntime("/var/lib/flatpak", "org.freedesktop.Platform.GL.default", "23.08",
                    "[Runtime]\nname=org.freedesktop.Platform.GL.default\n\n[ExtensionOf]\n"
                    "ref=runtime/org.freedesktop.Platform/x86_64/23.08\n");
        // With no metadata at all, nothing shows what this runtime is for, and it is expected to
        // stay.
        makeRuntime("/var/lib/flatpak", "org.unknown.Platform", "1", nullptr);
        makeRuntime(".local/share/flatpak", "org.kde.Platform", "6.6", "[Runtime]\nname=org.kde.Platform\n");
        makeRuntime(".local/share/flatpak", "org.kde.Platform", "6.5", "[Runtime]\nname=org.kde.Platform\n");
        // snapd: core 16202 is current, 16091 disabled; lxd has no known current revision
        t.makeFile(QStringLiteral("/var/lib/snapd/snaps/core_16091.snap"), "x");
        t.makeFile(QStringLiteral("/var/lib/snapd/snaps/core_16202.snap"), "x");
        t.makeFile(QStringLiteral("/var/lib/snapd/snaps/lxd_24322.snap"), "x");
        // An unfinished download, newer than the current revision. The expected snap list holds
        // revision 16091 alone, so this one must not appear.
        t.makeFile(QStringLiteral("/var/lib/snapd/snaps/partial/core_16300.snap"), "x");
        // Both core revisions are in the sequence and `current` picks 16202, which leaves 16091 as
        // the old one. lxd isn't mentioned, so its only file must stay.
        t.makeFile(QStringLiteral("/var/lib/snapd/state.json"),
                   R"({"data":{"snaps":{"core":{"sequence":[{"name":"core","revision":"16091"},)"
                   R"({"name":"core","revision":"16202"}],"current":"16202"}}}})");
    }

    // Serves apps and runtimes alike, since both keep their metadata at active/metadata below the
    // branch folder. `branch` follows the rule of TestDir::path: a leading slash means the system
    // root, otherwise the home.
    void makeFlatpak(const QString &branch, const char *metadata)
    {
        t.makeFile(branch + QStringLiteral("/active/metadata"), metadata);
    }

    // Builds the branch folder from its parts: "/var/lib/flatpak", "org.gnome.Platform" and "45"
    // give /var/lib/flatpak/runtime/org.gnome.Platform/x86_64/45. A null `metadata` puts a library
    // there instead, so that the branch exists but has no metadata file.
    void makeRuntime(const char *installation, const char *name, const char *branch, const char *metadata)
    {
        const QString folder = QString::fromLatin1(installation) + QStringLiteral("/runtime/") +
                               QString::fromLatin1(name) + QStringLiteral("/x86_64/") +
                               QString::fromLatin1(branch);
        if (metadata)
            makeFlatpak(folder, metadata);
        else
            t.makeFile(folder + QStringLiteral("/active/files/lib.so"), "x");
    }
};

// Returns the first match, or null if there is none. The pointer leads into the caller's list, so
// that list must be a variable that outlives it and isn't changed meanwhile.
const CleanItem *itemNamed(const QList<CleanItem> &items, const QString &name)
{
    for (const CleanItem &item : items)
        if (item.name == name)
            return &item;
    return nullptr;
}

// A child process that holds a lock on `file` the way the package manager does until it is killed.
class LockHolder
{
public:
    // Linux keeps these two kinds of lock apart on local file systems: a holder of one is not seen
    // by a probe for the other, so both need a test.
    enum class Kind
    {
        Record,
        Flock
    };

    // A separate process is needed because record locks belong to a process, and one that asks
    // about its own sees no conflict. The child reports one byte through a pipe once it has tried,
    // and the constructor waits for it, so isLocked() is settled on return.
    LockHolder(const Location &file, Kind kind)
    {
        int ready[2];
        // Leaves m_pid at -1 and m_locked at false, so release() has nothing to do.
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            // The descriptor stays open for as long as the child lives, since closing it would
            // drop the lock.
            const int fd = ::open(file.c_str(), O_RDWR | O_CREAT, 0640);
            // The zeroed start and length, counted from SEEK_SET below, cover the whole file
            // however long it grows.
            struct flock lock = {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            // Both calls fail at once when the lock is taken, so the child answers '0' instead of
            // waiting.
            const bool locked = fd >= 0 && (kind == Kind::Record ? ::fcntl(fd, F_SETLK, &lock) == 0
                                                                 : ::flock(fd, LOCK_EX | LOCK_NB) == 0);
            const char answer = locked ? '1' : '0';
            // _exit leaves without running the exit handlers or flushing the output buffers copied
            // from the test process.
            if (::write(ready[1], &answer, 1) != 1)
                ::_exit(1);
            // pause() returns after a handled signal, so it is repeated until SIGKILL ends the
            // child.
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        // Stays '0' if the fork failed or the child died silently. The parent has closed its own
        // write end by now, so in the second case read() returns 0 instead of blocking.
        char answer = '0';
        m_locked = m_pid > 0 && ::read(ready[0], &answer, 1) == 1 && answer == '1';
        ::close(ready[0]);
    }
    ~LockHolder() { release(); }
    bool isLocked() const { return m_locked; }
    // Waiting for the child matters as much as killing it: the lock is gone only once the process
    // has ended, and the test asks busyReason right afterwards.
    void release()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        // The test calls release() and the destructor does so again; -1 makes the second call
        // return early instead of signalling a process id that may have been reused.
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_locked = false;
};

} // namespace

class TestSystemJunk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyGroupInOrder();
    void whatIsNeverListed();
    void removalCommands();
    // Qt Test calls this first and then runs the slot of the same name without _data once for each
    // row.
    void heldLockRefusesItsItems_data();
    void heldLockRefusesItsItems();
    void snapRevisionFromMountLink();
    void garbageIsNeutral();
};

// Gathers the items by group to compare names and default selections, and separately has
// formGroups build the groups, whose titles show their order.
void TestSystemJunk::everyGroupInOrder()
{
    SystemFixture f;
    const QList<CleanItem> items = scanSystemJunk();
    QHash<QString, QStringList> names;
    QHash<QString, bool> selected;
    for (const CleanItem &item : items) {
        names[item.groupID].append(item.name);
        selected.insert(item.groupID, item.selectedByDefault);
        QVERIFY2(item.identity.has_value(), qPrintable(item.name));
    }
    // Names are compared without regard to the order in which the scan found them. Sorting goes by
    // character code, so "Xorg.0.log.old" comes before "error_log.xz" and "system.log.0.gz" before
    // "system@0005-0006.journal~".
    for (QStringList &list : names)
        list.sort();

    // The titles are deliberately left unsorted, since their order is what is being checked.
    const QList<ItemGroup> groups = formGroups(Category::System, items, {});
    QStringList titles;
    for (const ItemGroup &group : groups)
        titles.append(group.title);
    QCOMPARE(titles, (QStringList{"APT downloads", "DNF downloads", "pacman downloads", "zypper downloads",
                                  "System caches", "System logs", "Crash dumps", "Unused runtimes",
                                  "Old snap revisions"}));

    QCOMPARE(names.value("apt"), (QStringList{"lib_2.0_amd64.deb.FAILED", "tool_1.2_amd64.deb"}));
    QCOMPARE(names.value("dnf"), (QStringList{"bash-5.2-1.fc39.x86_64.rpm", "zsh-5.0-1.el7.x86_64.rpm"}));
    QCOMPARE(names.value("pacman"),
             (QStringList{"foo-1.0-1-x86_64.pkg.tar.zst", "foo-1.0-1-x86_64.pkg.tar.zst.sig",
                          "lib32-bar-2:3.4-2-x86_64.pkg.tar.xz"}));
    QCOMPARE(names.value("zypper"), QStringList{"vim-9.0-1.x86_64.rpm"});
    QCOMPARE(names.value("caches"), QStringList{"com.apple.iconservices.store"});
    QCOMPARE(names.value("logs"),
             (QStringList{"DiagnosticReports", "Xorg.0.log.old", "error_log.xz", "history.log.1.gz",
                          "kern.log.bz2", "syslog.1", "syslog.2.gz", "system.log.0.gz",
                          "system@0005-0006.journal~", "system@00061a-0b1c.journal",
                          "user-1000@a1b2-0003-0004.journal"}));
    QCOMPARE(names.value("crash"), (QStringList{"_usr_bin_other.0.crash", "core.app.1000.zst"}));
    // A runtime item is named by its runtime and branch, which tells the unused 45 from the 46 in
    // use.
    QCOMPARE(names.value("runtimes"), (QStringList{"org.freedesktop.Platform.GL.default 23.08",
                                                   "org.gnome.Platform 45", "org.kde.Platform 6.5"}));
    QCOMPARE(names.value("snaps"), QStringList{"core revision 16091"});

    // Downloads and crash dumps start out selected; caches, logs, runtimes and snap revisions wait
    // for the user to choose them.
    const QHash<QString, bool> expectedSelection = {{"apt", true},    {"dnf", true},       {"pacman", true},
                                                    {"zypper", true}, {"caches", false},   {"logs", false},
                                                    {"crash", true},  {"runtimes", false}, {"snaps", false}};
    // Comparing the whole hash also fails when a group is missing or unexpected.
    QCOMPARE(selected, expectedSelection);
    const CleanItem *deb = itemNamed(items, "tool_1.2_amd64.deb");
    QVERIFY(deb);
    // The size is the space taken on disk, not the file length of 8192 bytes.
    QCOMPARE(deb->size, TestDir::allocated(deb->id));
    QCOMPARE(deb->id, f.t.path("/var/cache/apt/archives/tool_1.2_amd64.deb"));
}

// The live journal and logs, the cache folders themselves, the installed pacman version and the
// user's own crash report stay whatever else is around them.
void TestSystemJunk::whatIsNeverListed()
{
    SystemFixture f;
    QSet<Location> listed;
    for (const CleanItem &item : scanSystemJunk())
        listed.insert(item.id);
    // These paths are files or folders that the fixture lays out. The spelling must match it
    // exactly: a misspelt path would pass as well, because it isn't listed either.
    for (const char *path : {"/var/log/journal/0123abcd/system.journal",
                             "/var/log/journal/0123abcd/user-1000.journal",
                             "/var/log/syslog",
                             "/private/var/log/system.log",
                             "/var/log/Xorg.0.log",
                             "/var/log/apt/history.log",
                             "/var/cache/apt/archives",
                             "/var/cache/apt/archives/lock",
                             "/var/cache/apt/archives/partial",
                             "/var/cache/apt/pkgcache.bin",
                             "/var/cache/pacman/pkg/foo-1.1-1-x86_64.pkg.tar.zst",
                             "/var/cache/pacman/pkg/foo-1.1-1-x86_64.pkg.tar.zst.sig",
                             "/var/crash/_usr_bin_mine.1000.crash",
                             "/var/lib/snapd/snaps/core_16202.snap",
                             "/var/lib/snapd/snaps/lxd_24322.snap",
                             "/var/lib/flatpak/runtime/org.gnome.Platform/x86_64/46",
                             "/var/lib/flatpak/runtime/org.gnome.Sdk/x86_64/46",
                             "/var/lib/flatpak/runtime/org.gnome.Platform.Locale/x86_64/46",
                             "/var/lib/flatpak/runtime/org.example.Edit.Plugin.Spell/x86_64/stable",
                             "/var/lib/flatpak/runtime/org.unknown.Platform/x86_64/1",
                             "/var/cache/dnf/fedora-1234/repodata/primary.xml.gz"})
        QVERIFY2(!listed.contains(f.t.path(QString::fromLatin1(path))), path);
}

// Runtimes and snap revisions are removed by their own package manager, while plain files have no
// such command.
void TestSystemJunk::removalCommands()
{
    SystemFixture f;
    const QList<CleanItem> items = scanSystemJunk();
    // A name that isn't in the list gives nullopt too, so the positive cases check the result
    // before they use it.
    const auto removal = [&](const QString &name) {
        const CleanItem *item = itemNamed(items, name);
        return item ? SystemJunk::packageManagerRemoval(*item) : std::nullopt;
    };
    const std::optional<SystemJunk::Removal> system = removal("org.gnome.Platform 45");
    QVERIFY(system);
    QCOMPARE(system->program, QStringLiteral("flatpak"));
    // --system follows from the runtime's place below /var/lib/flatpak; the one in the home gets
    // --user. The full ref names architecture and branch, so Platform 46 isn't touched.
    QCOMPARE(system->arguments, (QByteArrayList{"uninstall", "--system", "--noninteractive", "-y",
                                                "runtime/org.gnome.Platform/x86_64/45"}));
    const std::optional<SystemJunk::Removal> user = removal("org.kde.Platform 6.5");
    QVERIFY(user);
    QCOMPARE(user->arguments, (QByteArrayList{"uninstall", "--user", "--noninteractive", "-y",
                                              "runtime/org.kde.Platform/x86_64/6.5"}));
    const std::optional<SystemJunk::Removal> snap = removal("core revision 16091");
    QVERIFY(snap);
    QCOMPARE(snap->program, QStringLiteral("snap"));
    // Without --revision the command would remove the whole snap, including the current revision
    // 16202.
    QCOMPARE(snap->arguments, (QByteArrayList{"remove", "core", "--revision=16091"}));
    // everyGroupInOrder shows that both names are listed, so an empty result here means that the
    // item has no command.
    QVERIFY(!removal("tool_1.2_amd64.deb"));
    QVERIFY(!removal("syslog.1"));
}

// A row names a lock file, an item that must be refused while it is held, and an item of another
// group that must stay removable.
void TestSystemJunk::heldLockRefusesItsItems_data()
{
    QTest::addColumn<QString>("lockFile");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("free");
    // dpkg and apt take record locks with fcntl(F_SETLK); a flock(2) holder is found as well.
    QTest::newRow("dpkg frontend, fcntl")
        << "/var/lib/dpkg/lock-frontend" << int(LockHolder::Kind::Record) << "tool_1.2_amd64.deb"
        << "bash-5.2-1.fc39.x86_64.rpm";
    QTest::newRow("dpkg frontend, flock")
        << "/var/lib/dpkg/lock-frontend" << int(LockHolder::Kind::Flock) << "lib_2.0_amd64.deb.FAILED"
        << "vim-9.0-1.x86_64.rpm";
    // Apt's own archive lock is enough for a refusal, even when the dpkg frontend isn't locked.
    QTest::newRow("apt archives") << "/var/cache/apt/archives/lock" << int(LockHolder::Kind::Record)
                                  << "tool_1.2_amd64.deb"
                                  << "foo-1.0-1-x86_64.pkg.tar.zst";
    QTest::newRow("rpm, for dnf") << "/var/lib/rpm/.rpm.lock" << int(LockHolder::Kind::Record)
                                  << "bash-5.2-1.fc39.x86_64.rpm"
                                  << "tool_1.2_amd64.deb";
    // The same rpm lock refuses zypper's packages as well as DNF's, but not the logs.
    QTest::newRow("rpm, for zypper") << "/var/lib/rpm/.rpm.lock" << int(LockHolder::Kind::Record)
                                     << "vim-9.0-1.x86_64.rpm"
                                     << "syslog.1";
}

// Asks busyReason in three states: lock file present but free, lock held, and lock released.
void TestSystemJunk::heldLockRefusesItsItems()
{
    QFETCH(QString, lockFile);
    QFETCH(int, kind);
    QFETCH(QString, refused);
    QFETCH(QString, free);
    SystemFixture f;
    // Creates the lock file, or empties the one the fixture already made for the apt row.
    const Location lock = f.t.makeFile(lockFile);
    ::chmod(lock.c_str(), 0640);
    const QList<CleanItem> items = scanSystemJunk();
    const CleanItem *busy = itemNamed(items, refused);
    const CleanItem *other = itemNamed(items, free);
    QVERIFY(busy && other);
    // An unlocked lock file is no refusal.
    QCOMPARE(SystemJunk::busyReason(*busy), std::nullopt);

    LockHolder holder(lock, LockHolder::Kind(kind));
    // Without this check, a lock that was never taken would look like a wrong answer from
    // busyReason.
    QVERIFY(holder.isLocked());
    QCOMPARE(SystemJunk::busyReason(*busy),
             QStringLiteral("Another program is installing software. Try again when it has finished."));
    // Asked while the lock is still held, to show that the refusal is limited to the items it
    // concerns.
    QCOMPARE(SystemJunk::busyReason(*other), std::nullopt);
    holder.release();
    QCOMPARE(SystemJunk::busyReason(*busy), std::nullopt);
}

// Without a readable state file, the revision snapd mounts as current is the one in use.
void TestSystemJunk::snapRevisionFromMountLink()
{
    SystemFixture f;
    ::unlink(f.t.path("/var/lib/snapd/state.json").c_str());
    f.t.makeDir("/snap/lxd/24322");
    // The link's target is relative, so it leads to the folder 24322 beside it.
    f.t.makeLink("/snap/lxd/current", "24322");
    f.t.makeFile("/var/lib/snapd/snaps/lxd_24061.snap", "x");
    QStringList snaps;
    for (const CleanItem &item : scanSystemJunk())
        if (item.groupID == QLatin1String(SystemJunk::kSnapsGroup))
            snaps.append(item.name);
    // lxd 24322 is current through the link, so only 24061 is old. core has neither a state entry
    // nor a link here, and so neither of its revisions is listed.
    QCOMPARE(snaps, QStringList{"lxd revision 24061"});
}

// Metadata and state that can't be read (garbage, a FIFO) list nothing they would decide.
void TestSystemJunk::garbageIsNeutral()
{
    SystemFixture f;
    // Nine bytes: one that is not valid UTF-8, then an object that breaks off after its first key.
    f.t.makeFile("/var/lib/snapd/state.json", QByteArray("\xff{\"data\":", 9));
    f.t.makeFile("/var/lib/flatpak/app/org.example.Edit/x86_64/stable/active/metadata", "\x01\x02[Appl");
    // The regular file has to go first, since mkfifo fails on an existing path. Opening a FIFO for
    // reading normally blocks until a writer comes, and none does here, so a scan that did so
    // would hang.
    const Location kdeMetadata =
        f.t.path(".local/share/flatpak/app/org.kde.View/x86_64/stable/active/metadata");
    ::unlink(kdeMetadata.c_str());
    ::mkfifo(kdeMetadata.c_str(), 0644);
    // Carries the name of a package but is only a link, and must not be listed.
    f.t.makeLink("/var/cache/apt/archives/linked.deb", "/etc/passwd");
    // Only runtimes and snaps are gathered, as the other groups don't depend on the spoiled files.
    QStringList listed;
    for (const CleanItem &item : scanSystemJunk()) {
        QVERIFY(item.name != QLatin1String("linked.deb"));
        if (item.groupID == QLatin1String(SystemJunk::kRuntimesGroup) ||
            item.groupID == QLatin1String(SystemJunk::kSnapsGroup))
            listed.append(item.name);
    }
    // The apps' runtimes can't be told, so none is offered; nor can snapd's current revisions.
    QCOMPARE(listed, QStringList());
}

// Needs no display, since the scan is tested without a graphical application.
QTEST_GUILESS_MAIN(TestSystemJunk)
#include "tst_systemjunk.moc"
