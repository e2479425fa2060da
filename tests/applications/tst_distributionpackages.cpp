#include "applications/DistributionPackages.h"
#include "support/TestDir.h"
#include "uninstaller/LinuxAppFixtures.h"

#include <QTest>

using namespace LinuxAppFixtures;

class TestDistributionPackages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dpkgApps();
    void pacmanApps();
    void entriesLaunchersDontShowAreLeftOut_data();
    void entriesLaunchersDontShowAreLeftOut();
    void programsOfThePackage();
};

namespace {

const PackagedApp *find(const QList<PackagedApp> &apps, const QString &package)
{
    for (const PackagedApp &app : apps)
        if (app.package.name == package)
            return &app;
    return nullptr;
}

} // namespace

void TestDistributionPackages::dpkgApps()
{
    TestDir t;
    const Location inkscape =
        makeDpkgApp(t, QStringLiteral("inkscape"), QStringLiteral("org.inkscape.Inkscape"),
                    QStringLiteral("Inkscape"), 120000);
    makeDpkgApp(t, QStringLiteral("xterm"), QStringLiteral("uxterm"), QStringLiteral("UXTerm"), 900,
                "Essential: yes\n");
    // A second entry of the same package: the one named after the package stands for it.
    const Location xterm = t.makeFile(QStringLiteral("/usr/share/applications/xterm.desktop"),
                                      "[Desktop Entry]\nName=XTerm\nExec=xterm\n");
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
    text.replace("Package: gone\nStatus: install ok installed",
                 "Package: gone\nStatus: deinstall ok config-files");
    text.replace("Package: player\n", "Package: player\nArchitecture: amd64\n");
    t.makeFile(QStringLiteral("/var/lib/dpkg/status"), text);

    const QList<PackagedApp> apps = installedPackagedApps();
    QStringList names;
    for (const PackagedApp &app : apps)
        names.append(app.package.name);
    QCOMPARE(names, (QStringList{"coreutils-gui", "inkscape", "player", "xterm"}));
    const PackagedApp *app = find(apps, QStringLiteral("inkscape"));
    QCOMPARE(app->entry.file, inkscape);
    QCOMPARE(app->entry.name, QStringLiteral("Inkscape"));
    QCOMPARE(app->package.manager, PackageManager::Dpkg);
    QCOMPARE(app->package.installedSize, 120000 * 1024);
    QVERIFY(!app->package.essential);
    QCOMPARE(find(apps, QStringLiteral("xterm"))->entry.file, xterm);
    QVERIFY(find(apps, QStringLiteral("xterm"))->package.essential);
    QVERIFY(find(apps, QStringLiteral("coreutils-gui"))->package.essential);
    QCOMPARE(find(apps, QStringLiteral("player"))->package.fileList,
             t.path(QStringLiteral("/var/lib/dpkg/info/player:amd64.list")));
}

void TestDistributionPackages::pacmanApps()
{
    TestDir t;
    const Location gimp = makePacmanApp(t, QStringLiteral("gimp"), QStringLiteral("GIMP"), 123456789);
    makePacmanApp(t, QStringLiteral("base-tool"), QStringLiteral("Base Tool"), 5, "base");
    makePacmanApp(t, QStringLiteral("other"), QStringLiteral("Other"), 5, "xorg");
    t.makeFile(QStringLiteral("/var/lib/pacman/local/broken-1-1/files"),
               "%FILES%\nusr/share/applications/broken.desktop\n");
    t.makeFile(QStringLiteral("/usr/share/applications/broken.desktop"), "[Desktop Entry]\nName=Broken\n");

    const QList<PackagedApp> apps = installedPackagedApps();
    QCOMPARE(apps.size(), 3);
    const PackagedApp *app = find(apps, QStringLiteral("gimp"));
    QCOMPARE(app->entry.file, gimp);
    QCOMPARE(app->package.manager, PackageManager::Pacman);
    QCOMPARE(app->package.installedSize, 123456789);
    QVERIFY(!app->package.essential);
    QVERIFY(find(apps, QStringLiteral("base-tool"))->package.essential);
    QVERIFY(!find(apps, QStringLiteral("other"))->package.essential);
    QCOMPARE(packageKindName(PackageManager::Pacman), QStringLiteral("pacman package"));
    QCOMPARE(packageKindName(PackageManager::Dpkg), QStringLiteral("APT package"));
}

void TestDistributionPackages::entriesLaunchersDontShowAreLeftOut_data()
{
    QTest::addColumn<QByteArray>("entryExtra");
    QTest::addColumn<QByteArray>("desktop");
    QTest::addColumn<bool>("listed");

    QTest::newRow("plain") << QByteArray() << QByteArray("GNOME") << true;
    QTest::newRow("NoDisplay") << QByteArray("NoDisplay=true\n") << QByteArray("GNOME") << false;
    QTest::newRow("NoDisplay=false") << QByteArray("NoDisplay=false\n") << QByteArray("GNOME") << true;
    QTest::newRow("Hidden") << QByteArray("Hidden=true\n") << QByteArray("GNOME") << false;
    QTest::newRow("not an application") << QByteArray("Type=Link\n") << QByteArray("GNOME") << false;
    QTest::newRow("OnlyShowIn other desktop")
        << QByteArray("OnlyShowIn=KDE;\n") << QByteArray("GNOME") << false;
    QTest::newRow("OnlyShowIn this desktop")
        << QByteArray("OnlyShowIn=KDE;XFCE;\n") << QByteArray("ubuntu:XFCE") << true;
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
    const QByteArray previous = qgetenv("XDG_CURRENT_DESKTOP");
    qputenv("XDG_CURRENT_DESKTOP", desktop);
    // Type= is written first; a later Type= replaces it.
    makeDpkgApp(t, QStringLiteral("app"), QStringLiteral("app"), QStringLiteral("App"), 1, {}, entryExtra);
    const bool found = !installedPackagedApps().isEmpty();
    qputenv("XDG_CURRENT_DESKTOP", previous);
    QCOMPARE(found, listed);
}

void TestDistributionPackages::programsOfThePackage()
{
    TestDir t;
    makeDpkgApp(t, QStringLiteral("inkscape"), QStringLiteral("inkscape"), QStringLiteral("Inkscape"), 1);
    makePacmanApp(t, QStringLiteral("gimp"), QStringLiteral("GIMP"), 1);
    const QList<PackagedApp> apps = installedPackagedApps();
    QCOMPARE(packagePrograms(find(apps, QStringLiteral("inkscape"))->package), (QSet<QString>{"inkscape"}));
    QCOMPARE(packagePrograms(find(apps, QStringLiteral("gimp"))->package), (QSet<QString>{"gimp"}));
}

QTEST_GUILESS_MAIN(TestDistributionPackages)
#include "tst_distributionpackages.moc"
