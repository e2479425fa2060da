/*
 * Checks how installed applications are found through the databases of dpkg, pacman and RPM, and
 * which programs their packages bring. Each test writes a small system into a TestDir, calls
 * installedPackagedApps() and compares the packages and desktop entries it returns. The dpkg and
 * pacman cases are read from files in the fixture, while the RPM cases get prepared answers from a
 * RecordingRunner, which also records the commands asked for. packagePrograms() is then given a
 * package from those results.
 */
#include "applications/DistributionPackages.h"
#include "support/RecordingRunner.h"
#include "support/TestDir.h"
#include "uninstaller/LinuxAppFixtures.h"

#include <QTest>

using namespace LinuxAppFixtures;

// Qt Test calls a function ending in _data first and then runs its namesake once for each row of
// the table it filled.
class TestDistributionPackages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dpkgApps();
    void pacmanApps();
    void rpmApps_data();
    void rpmApps();
    void entriesLaunchersDontShowAreLeftOut_data();
    void entriesLaunchersDontShowAreLeftOut();
    void programsOfThePackage();
};

namespace {

// Points into the caller's list, so that list has to outlive the result; a temporary won't do.
// Null when no app has that package name.
const PackagedApp *find(const QList<PackagedApp> &apps, const QString &package)
{
    for (const PackagedApp &app : apps)
        if (app.package.name == package)
            return &app;
    return nullptr;
}

} // namespace

// Puts one package for each case into a single dpkg database and reads it once, so the cases also
// have to get along with each other.
void TestDistributionPackages::dpkgApps()
{
    TestDir t;
    const Location inkscape =
        makeDpkgApp(t, QStringLiteral("inkscape"), QStringLiteral("org.inkscape.Inkscape"),
                    QStringLiteral("Inkscape"), 120000);
    // "Essential: yes" here and "Priority: required" further down are two separate ways for a
    // package to count as essential.
    makeDpkgApp(t, QStringLiteral("xterm"), QStringLiteral("uxterm"), QStringLiteral("UXTerm"), 900,
                "Essential: yes\n");
    // A second entry of the same package: the one named after the package stands for it.
    const Location xterm = t.makeFile(QStringLiteral("/usr/share/applications/xterm.desktop"),
                                      "[Desktop Entry]\nName=XTerm\nExec=xterm\n");
    // The package owns the second entry only once its file list names it; the file on disk is not
    // enough.
    QFile list(t.path(QStringLiteral("/var/lib/dpkg/info/xterm.list")).path());
    QVERIFY(list.open(QIODevice::Append));
    list.write("/usr/share/applications/xterm.desktop\n");
    list.close();
    makeDpkgApp(t, QStringLiteral("coreutils-gui"), QStringLiteral("cu"), QStringLiteral("Core"), 10,
                "Priority: required\n");
    // Removed, its configuration kept: dpkg still has its list, but it is no longer installed.
    makeDpkgApp(t, QStringLiteral("gone"), QStringLiteral("gone"), QStringLiteral("Gone"), 10);
    // Installed by hand, owned by no package.
    t.makeFile(QStringLiteral("/usr/share/applications/local.desktop"),
               "[Desktop Entry]\nName=Local\nExec=x\n");
    // A multiarch package's list carries its architecture.
    makeDpkgApp(t, QStringLiteral("player"), QStringLiteral("player"), QStringLiteral("Player"), 1);
    QVERIFY(QFile::rename(t.path(QStringLiteral("/var/lib/dpkg/info/player.list")).path(),
                          t.path(QStringLiteral("/var/lib/dpkg/info/player:amd64.list")).path()));
    QFile status(t.path(QStringLiteral("/var/lib/dpkg/status")).path());
    QVERIFY(status.open(QIODevice::ReadOnly));
    QByteArray text = status.readAll();
    status.close();
    // The replacements match the text the helper writes, with Status directly after Package. If
    // the helper changed that order, the package would stay installed and show up among the names.
    text.replace("Package: gone\nStatus: install ok installed",
                 "Package: gone\nStatus: deinstall ok config-files");
    text.replace("Package: player\n", "Package: player\nArchitecture: amd64\n");
    t.makeFile(QStringLiteral("/var/lib/dpkg/status"), text);

    const QList<PackagedApp> apps = installedPackagedApps();
    QStringList names;
    for (const PackagedApp &app : apps)
        names.append(app.package.name);
    // This fixes the order as well as the content. xterm appears once although it has two entries,
    // and neither the removed package nor the entry without an owner is there.
    QCOMPARE(names, (QStringList{"coreutils-gui", "inkscape", "player", "xterm"}));
    const PackagedApp *app = find(apps, QStringLiteral("inkscape"));
    QCOMPARE(app->entry.file, inkscape);
    QCOMPARE(app->entry.name, QStringLiteral("Inkscape"));
    QCOMPARE(app->package.manager, PackageManager::Dpkg);
    // dpkg records sizes in units of 1024 bytes and installedSize is in bytes: 120000 becomes
    // 122880000.
    QCOMPARE(app->package.installedSize, 120000 * 1024);
    QVERIFY(!app->package.essential);
    QCOMPARE(find(apps, QStringLiteral("xterm"))->entry.file, xterm);
    QVERIFY(find(apps, QStringLiteral("xterm"))->package.essential);
    QVERIFY(find(apps, QStringLiteral("coreutils-gui"))->package.essential);
    // The path has to carry the architecture, since no file named player.list exists after the
    // renaming.
    QCOMPARE(find(apps, QStringLiteral("player"))->package.fileList,
             t.path(QStringLiteral("/var/lib/dpkg/info/player:amd64.list")));
}

void TestDistributionPackages::pacmanApps()
{
    TestDir t;
    const Location gimp = makePacmanApp(t, QStringLiteral("gimp"), QStringLiteral("GIMP"), 123456789);
    // The last argument is what differs between these two: "base" makes a package essential,
    // "xorg" doesn't.
    makePacmanApp(t, QStringLiteral("base-tool"), QStringLiteral("Base Tool"), 5, "base");
    makePacmanApp(t, QStringLiteral("other"), QStringLiteral("Other"), 5, "xorg");
    // Only a file list is written for this package, with no record of its name or size. Its entry
    // exists and is listed, yet it must be left out, which makes three apps and not four.
    t.makeFile(QStringLiteral("/var/lib/pacman/local/broken-1-1/files"),
               "%FILES%\nusr/share/applications/broken.desktop\n");
    t.makeFile(QStringLiteral("/usr/share/applications/broken.desktop"), "[Desktop Entry]\nName=Broken\n");

    const QList<PackagedApp> apps = installedPackagedApps();
    QCOMPARE(apps.size(), 3);
    const PackagedApp *app = find(apps, QStringLiteral("gimp"));
    QCOMPARE(app->entry.file, gimp);
    QCOMPARE(app->package.manager, PackageManager::Pacman);
    // The pacman figure is already in bytes, so it comes back unchanged, unlike the dpkg one.
    QCOMPARE(app->package.installedSize, 123456789);
    QVERIFY(!app->package.essential);
    QVERIFY(find(apps, QStringLiteral("base-tool"))->package.essential);
    QVERIFY(!find(apps, QStringLiteral("other"))->package.essential);
    QCOMPARE(packageKindName(PackageManager::Pacman), QStringLiteral("pacman package"));
    QCOMPARE(packageKindName(PackageManager::Dpkg), QStringLiteral("APT package"));
}

// RPM's database is asked through `rpm` in one query when its answers pair with the paths, else a
// path at a time; DNF's protected packages are essential.
void TestDistributionPackages::rpmApps_data()
{
    // Decides whether the first query gives one line for each path, and so whether that query is
    // enough.
    QTest::addColumn<bool>("paired");
    QTest::newRow("one query") << true;
    QTest::newRow("a path two packages own") << false;
}

void TestDistributionPackages::rpmApps()
{
    QFETCH(bool, paired);
    TestDir t;
    // The folder stays empty: the answers come from the RecordingRunner, and no real rpm is run.
    t.makeDir(QStringLiteral("/usr/lib/sysimage/rpm"));
    // The comment line has to be skipped; the other one names a package, not a desktop entry. That
    // is why sudo-gui.desktop, owned by sudo, ends up essential.
    t.makeFile(QStringLiteral("/etc/dnf/protected.d/sudo.conf"), "# never removed\nsudo\n");
    const QByteArray folder = "/usr/share/applications/";
    for (const char *id : {"local", "org.gnome.Boxes", "sudo-gui"})
        t.makeFile(QString::fromLatin1(folder + id + ".desktop"),
                   "[Desktop Entry]\nType=Application\nName=" + QByteArray(id) + "\nExec=x\n");
    RecordingRunner runner;
    // Answers are stored under the whole command line, so its spelling and the order of the paths
    // must match exactly. The paths leave out the fixture's folder because --root supplies it. The
    // doubled backslashes keep \t and \n as written, for rpm to expand.
    const QByteArray query =
        "rpm --root " + QFile::encodeName(t.systemRoot()) + " -qf --qf %{NAME}\\t%{SIZE}\\n -- ";
    const QByteArray local = query + folder + "local.desktop";
    const QByteArray boxes = query + folder + "org.gnome.Boxes.desktop";
    const QByteArray sudo = query + folder + "sudo-gui.desktop";
    const QByteArray all = local + ' ' + folder + "org.gnome.Boxes.desktop " + folder + "sudo-gui.desktop";
    const QByteArray unowned = "file " + folder + "local.desktop is not owned by any package\n";
    if (paired) {
        // Three paths and three lines, so they pair by position: the first has no owner, the
        // second belongs to gnome-boxes, the third to sudo.
        runner.output.insert(all, unowned + "gnome-boxes\t5000\nsudo\t100\n");
    } else {
        // Three paths but four lines, so position no longer tells which line belongs to which
        // path. Each path is then asked about alone: the first has no owner, the second has two,
        // and only sudo is left.
        runner.output.insert(all, unowned + "gnome-boxes\t5000\nboxes-extra\t7\nsudo\t100\n");
        runner.output.insert(local, unowned);
        runner.output.insert(boxes, "gnome-boxes\t5000\nboxes-extra\t7\n");
        runner.output.insert(sudo, "sudo\t100\n");
    }

    const QList<PackagedApp> apps = installedPackagedApps(runner);
    // One command when the lines pair, four when they don't: the joint query and then one for each
    // path, in the same order.
    QCOMPARE(runner.calls(), paired ? QByteArrayList{all} : (QByteArrayList{all, local, boxes, sudo}));
    QStringList names;
    for (const PackagedApp &app : apps)
        names.append(app.package.name);
    // A path two packages own can't be put down to either.
    QCOMPARE(names, paired ? (QStringList{"gnome-boxes", "sudo"}) : QStringList{"sudo"});
    const PackagedApp *sudoApp = find(apps, QStringLiteral("sudo"));
    QCOMPARE(sudoApp->package.manager, PackageManager::Rpm);
    QCOMPARE(sudoApp->package.installedSize, 100);
    QVERIFY(sudoApp->package.essential);
    if (paired)
        QVERIFY(!find(apps, QStringLiteral("gnome-boxes"))->package.essential);
    QCOMPARE(packageKindName(PackageManager::Rpm), QStringLiteral("RPM package"));

    // Its programs come from `rpm -ql`.
    runner.output.insert("rpm --root " + QFile::encodeName(t.systemRoot()) + " -ql -- sudo",
                         "/usr/bin/sudo\n/usr/share/doc/sudo\n");
    // The set holds file names without their folder, so /usr/bin/sudo becomes "sudo".
    QCOMPARE(packagePrograms(sudoApp->package, runner), QSet<QString>{"sudo"});
}

void TestDistributionPackages::entriesLaunchersDontShowAreLeftOut_data()
{
    // The first column goes into the desktop entry, the second becomes XDG_CURRENT_DESKTOP, and
    // the third tells whether the app is expected.
    QTest::addColumn<QByteArray>("entryExtra");
    QTest::addColumn<QByteArray>("desktop");
    QTest::addColumn<bool>("listed");

    QTest::newRow("plain") << QByteArray() << QByteArray("GNOME") << true;
    QTest::newRow("NoDisplay") << QByteArray("NoDisplay=true\n") << QByteArray("GNOME") << false;
    // The value decides, not the presence of the key.
    QTest::newRow("NoDisplay=false") << QByteArray("NoDisplay=false\n") << QByteArray("GNOME") << true;
    QTest::newRow("Hidden") << QByteArray("Hidden=true\n") << QByteArray("GNOME") << false;
    QTest::newRow("not an application") << QByteArray("Type=Link\n") << QByteArray("GNOME") << false;
    QTest::newRow("OnlyShowIn other desktop")
        << QByteArray("OnlyShowIn=KDE;\n") << QByteArray("GNOME") << false;
    // Both sides are lists, one split at ";" and the other at ":". A single shared name is enough,
    // here XFCE.
    QTest::newRow("OnlyShowIn this desktop")
        << QByteArray("OnlyShowIn=KDE;XFCE;\n") << QByteArray("ubuntu:XFCE") << true;
    // With no desktop set, no name can match, so an entry limited to certain desktops is left out.
    QTest::newRow("OnlyShowIn, no desktop") << QByteArray("OnlyShowIn=KDE;\n") << QByteArray() << false;
    QTest::newRow("NotShowIn this desktop")
        << QByteArray("NotShowIn=GNOME;\n") << QByteArray("GNOME") << false;
}

void TestDistributionPackages::entriesLaunchersDontShowAreLeftOut()
{
    QFETCH(QByteArray, entryExtra);
    QFETCH(QByteArray, desktop);
    QFETCH(bool, listed);
    TestDir t;
    // The variable belongs to the whole process and would carry over into later rows and tests.
    const QByteArray previous = qgetenv("XDG_CURRENT_DESKTOP");
    qputenv("XDG_CURRENT_DESKTOP", desktop);
    // Type= is written first; a later Type= replaces it.
    makeDpkgApp(t, QStringLiteral("app"), QStringLiteral("app"), QStringLiteral("App"), 1, {}, entryExtra);
    // The result is kept and compared last, because a failing QCOMPARE returns at once and would
    // skip putting the variable back.
    const bool found = !installedPackagedApps().isEmpty();
    qputenv("XDG_CURRENT_DESKTOP", previous);
    QCOMPARE(found, listed);
}

// Both databases lie in one fixture and are read in one call, so each package's programs have to
// be looked up by the manager it came from.
void TestDistributionPackages::programsOfThePackage()
{
    TestDir t;
    makeDpkgApp(t, QStringLiteral("inkscape"), QStringLiteral("inkscape"), QStringLiteral("Inkscape"), 1);
    makePacmanApp(t, QStringLiteral("gimp"), QStringLiteral("GIMP"), 1);
    const QList<PackagedApp> apps = installedPackagedApps();
    QCOMPARE(packagePrograms(find(apps, QStringLiteral("inkscape"))->package), (QSet<QString>{"inkscape"}));
    QCOMPARE(packagePrograms(find(apps, QStringLiteral("gimp"))->package), (QSet<QString>{"gimp"}));
}

// Nothing here needs a window, so the tests run on a QCoreApplication and without a display.
QTEST_GUILESS_MAIN(TestDistributionPackages)
#include "tst_distributionpackages.moc"
