/*
 * Exercises the Linux side of application discovery against a fixture tree: the XDG folders, the
 * desktop-entry parser, and the lists of desktop entries, Flatpak apps and AppImages built on
 * those folders. The tests lay out files through TestDir, call the lookup and compare order and
 * content, because user entries must come ahead of system ones. The parser and the display-name
 * function are covered by data rows without any files. The last test checks the merged, lower-case
 * set of identifiers.
 */
#include "applications/DesktopEntry.h"
#include "applications/LinuxApps.h"
#include "platform/SystemPaths.h"
#include "support/TestDir.h"

#include <QTest>

#include <sys/stat.h>

class TestLinuxApps : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void xdgFolders();
    void desktopEntryParsing_data();
    void desktopEntryParsing();
    void desktopEntriesUserFirst();
    void flatpakApps();
    void appImages();
    void appImageDisplayName_data();
    void appImageDisplayName();
    void installedIdentifiers();
};

void TestLinuxApps::xdgFolders()
{
    TestDir dir;
    // With no override set, the user folders are the XDG defaults below the fixture home, and the
    // system folders are mapped below the fixture root.
    QCOMPARE(UserPaths::cacheHome(), dir.path(QStringLiteral(".cache")));
    QCOMPARE(UserPaths::configHome(), dir.path(QStringLiteral(".config")));
    QCOMPARE(UserPaths::dataHome(), dir.path(QStringLiteral(".local/share")));
    QCOMPARE(UserPaths::stateHome(), dir.path(QStringLiteral(".local/state")));
    QCOMPARE(SystemPaths::dataDirectories(), (QList<Location>{dir.path(QStringLiteral("/usr/local/share")),
                                                              dir.path(QStringLiteral("/usr/share"))}));

    // An absolute override of a user folder is taken literally, so the fixture root has to be part
    // of the value. The entries of XDG_DATA_DIRS below are written without it, as system folders
    // are mapped below the root by the lookup.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.root() + QStringLiteral("/elsewhere/cache")));
    qputenv("XDG_STATE_HOME", "relative/state"); // ignored
    // Of the five entries, `relative` and the empty one are dropped and the second `/opt/share` is
    // a duplicate, which leaves `/opt/share` and `/usr/share` in that order.
    qputenv("XDG_DATA_DIRS", "/opt/share:relative::/usr/share:/opt/share");
    QCOMPARE(UserPaths::cacheHome(), Location::fromPath(dir.root() + QStringLiteral("/elsewhere/cache")));
    QCOMPARE(UserPaths::stateHome(), dir.path(QStringLiteral(".local/state")));
    QCOMPARE(SystemPaths::dataDirectories(), (QList<Location>{dir.path(QStringLiteral("/opt/share")),
                                                              dir.path(QStringLiteral("/usr/share"))}));
}

void TestLinuxApps::desktopEntryParsing_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QByteArray>("program");

    // The translated `Name[fr]` must not replace `Name`, and the program is the first word of Exec
    // without the `%U` field code.
    QTest::newRow("plain")
        << QByteArray("[Desktop Entry]\nName=Editor\nName[fr]=Éditeur\nIcon=editor\nExec=/opt/editor %U\n")
        << true << "Editor"
        << "editor" << QByteArray("/opt/editor");
    QTest::newRow("quoted program with spaces")
        << QByteArray("[Desktop Entry]\nExec=\"/home/u/My Apps/Tool.AppImage\" --no-sandbox %f\n") << true
        << ""
        << "" << QByteArray("/home/u/My Apps/Tool.AppImage");
    // The file holds two backslashes before the inner quote. Unescaping the value turns them into
    // one, and unquoting the argument then turns backslash and quote into a plain quote, giving
    // `/x/a"b`. A single round would leave a backslash or end the program early.
    QTest::newRow("escaped quote inside quotes")
        << QByteArray("[Desktop Entry]\nExec=\"/x/a\\\\\"b\" run\n") << true << ""
        << "" << QByteArray("/x/a\"b");
    // `env` and the assignments behind it are skipped, so the program is the first word that is
    // neither.
    QTest::newRow("env assignments") << QByteArray("[Desktop Entry]\nExec=env A=1 B=two /x/tool.AppImage\n")
                                     << true << ""
                                     << "" << QByteArray("/x/tool.AppImage");
    // Keys of the action group must not leak into the entry: Exec stands only there, so the
    // program stays empty. Spaces around the key and the value are trimmed.
    QTest::newRow("other groups ignored")
        << QByteArray("# comment\n[Desktop Action new]\nName=New Window\nExec=/wrong\n[Desktop Entry]\nName "
                      "= Real \n")
        << true << "Real"
        << "" << QByteArray();
    QTest::newRow("no main group") << QByteArray("Name=Nope\n[Other]\nName=Nope\n") << false << ""
                                   << "" << QByteArray();
    // The length is needed because the text starts with a NUL, which would otherwise make it
    // empty.
    QTest::newRow("garbage") << QByteArray("\0\xff\xfe[[[=\n=\n", 9) << false << ""
                             << "" << QByteArray();
}

void TestLinuxApps::desktopEntryParsing()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    const std::optional<DesktopEntry> entry = DesktopEntry::parse(text);
    QCOMPARE(entry.has_value(), valid);
    if (!valid)
        return;
    // QTEST compares with the column of that name in the current row, so these values need no
    // QFETCH.
    QTEST(entry->name, "name");
    QTEST(entry->icon, "icon");
    QTEST(entry->program, "program");
}

void TestLinuxApps::desktopEntriesUserFirst()
{
    TestDir dir;
    // Both files have the same name and therefore the same ID. The one in the user's folder hides
    // the system one, so `My Editor` is listed and `Editor` is not.
    dir.makeFile(QStringLiteral(".local/share/applications/org.example.Editor.desktop"),
                 "[Desktop Entry]\nName=My Editor\n");
    dir.makeFile(QStringLiteral("/usr/share/applications/org.example.Editor.desktop"),
                 "[Desktop Entry]\nName=Editor\n");
    dir.makeFile(QStringLiteral("/usr/share/applications/gimp.desktop"), "[Desktop Entry]\nName=GIMP\n");
    dir.makeFile(QStringLiteral("/usr/share/applications/notes.txt"), "[Desktop Entry]\nName=Not one\n");
    dir.makeFile(QStringLiteral("/usr/share/applications/broken.desktop"), "no group");
    // A FIFO under a desktop-entry name must not hang the reader.
    QVERIFY(::mkfifo(dir.path(QStringLiteral("/usr/share/applications/fifo.desktop")).c_str(), 0644) == 0);

    QStringList seen;
    for (const DesktopEntry &entry : installedDesktopEntries())
        seen << entry.id + u'=' + entry.name;
    QCOMPARE(seen,
             (QStringList{QStringLiteral("org.example.Editor=My Editor"), QStringLiteral("gimp=GIMP")}));
}

void TestLinuxApps::flatpakApps()
{
    TestDir dir;
    const QString user = QStringLiteral(".local/share/flatpak/");
    dir.makeDir(user + QStringLiteral("app/org.example.Notes/x86_64/stable/active/files"));
    // An app counts as installed when its folder has `current`; here it is a link, in the system
    // installation below a plain folder.
    dir.makeLink(user + QStringLiteral("app/org.example.Notes/current"), "x86_64/stable");
    dir.makeFile(user + QStringLiteral("exports/share/applications/org.example.Notes.desktop"),
                 "[Desktop Entry]\nName=Notes\nIcon=org.example.Notes\n");
    dir.makeFile(user + QStringLiteral("exports/share/icons/hicolor/64x64/apps/org.example.Notes.png"),
                 "png");
    // Of the two exported sizes the larger one, 128x128, is the icon expected below.
    dir.makeFile(user + QStringLiteral("exports/share/icons/hicolor/128x128/apps/org.example.Notes.png"),
                 "png");
    // Removed: the folder stays without `current`.
    dir.makeDir(user + QStringLiteral("app/org.example.Gone/x86_64"));
    // Not an ID: never listed, whatever it holds.
    dir.makeDir(user + QStringLiteral("app/..hidden/current"));
    // An ID needs dots, so a single word is refused.
    dir.makeDir(user + QStringLiteral("app/nodots/current"));
    // The trailing line break must be refused too; a pattern that ends in a bare `$` would accept
    // it.
    dir.makeDir(user + QStringLiteral("app/org.example.Notes\n/current"));

    dir.makeDir(QStringLiteral("/var/lib/flatpak/app/org.example.Player/current"));
    // The same ID in both installations gives two separate apps, not one that hides the other.
    // Player is created first but is expected last.
    dir.makeDir(QStringLiteral("/var/lib/flatpak/app/org.example.Notes/current"));

    const QList<FlatpakApp> apps = installedFlatpakApps();
    // A failed QCOMPARE leaves the test, so the indexes below are not reached with a shorter list.
    QCOMPARE(apps.size(), 3);
    QCOMPARE(apps[0].id, QStringLiteral("org.example.Notes"));
    QCOMPARE(apps[0].installation, FlatpakInstallation::User);
    QCOMPARE(apps[0].name, QStringLiteral("Notes"));
    QCOMPARE(apps[0].location, dir.path(user + QStringLiteral("app/org.example.Notes")));
    QCOMPARE(
        apps[0].icon,
        dir.path(user + QStringLiteral("exports/share/icons/hicolor/128x128/apps/org.example.Notes.png")));
    QCOMPARE(apps[1].id, QStringLiteral("org.example.Notes"));
    QCOMPARE(apps[1].installation, FlatpakInstallation::System);
    QCOMPARE(apps[1].name, QStringLiteral("org.example.Notes")); // no exported entry in that installation
    QVERIFY(apps[1].icon.isEmpty());
    QCOMPARE(apps[2].id, QStringLiteral("org.example.Player"));
    QCOMPARE(apps[2].installationRoot, dir.path(QStringLiteral("/var/lib/flatpak")));
}

void TestLinuxApps::appImages()
{
    TestDir dir;
    // The extension may be in lower case. No desktop entry names this file, so its display name
    // comes from the file name, cut down to `krita`.
    const Location krita = dir.makeFile(QStringLiteral("Applications/krita-5.2.1-x86_64.appimage"), "ELF");
    const Location tool = dir.makeFile(QStringLiteral(".local/bin/My Tool.AppImage"), "ELF");
    dir.makeFile(QStringLiteral("bin/readme.txt"), "not one");
    // A folder with the right extension is no AppImage.
    dir.makeDir(QStringLiteral("AppImages/Folder.AppImage"));
    // The link leads to a file that is found anyway; listing it would show My Tool twice.
    dir.makeLink(QStringLiteral("AppImages/Link.AppImage"), tool.native());
    // The entry is tied to the image through the program in Exec, not through its file name. The
    // quotes are required because the path contains a space.
    dir.makeFile(QStringLiteral(".local/share/applications/appimagekit-mytool.desktop"),
                 "[Desktop Entry]\nName=My Tool\nIcon=mytool\nExec=\"" + tool.native() + "\" %U\n");

    const QList<AppImage> images = installedAppImages();
    QCOMPARE(images.size(), 2);
    QCOMPARE(images[0].file, krita);
    QCOMPARE(images[0].name, QStringLiteral("krita"));
    QVERIFY(images[0].desktopID.isEmpty());
    QCOMPARE(images[1].file, tool);
    QCOMPARE(images[1].name, QStringLiteral("My Tool"));
    QCOMPARE(images[1].desktopID, QStringLiteral("appimagekit-mytool"));
    QCOMPARE(images[1].icon, QStringLiteral("mytool"));
}

void TestLinuxApps::appImageDisplayName_data()
{
    QTest::addColumn<QByteArray>("fileName");
    QTest::addColumn<QString>("name");
    // The extension, the architecture and the version are cut from the end:
    // `Krita-5.2.1-x86_64.AppImage` becomes `Krita`.
    QTest::newRow("version and arch") << QByteArray("Krita-5.2.1-x86_64.AppImage") << "Krita";
    QTest::newRow("arch then nothing") << QByteArray("Obsidian-x86_64.AppImage") << "Obsidian";
    QTest::newRow("v-prefixed version") << QByteArray("tool_v1.4-aarch64.appimage") << "tool";
    // The prerelease part belongs to the version, so `-2.0.0-beta.1` goes as a whole.
    QTest::newRow("prerelease") << QByteArray("App-2.0.0-beta.1-x86_64.AppImage") << "App";
    QTest::newRow("plain") << QByteArray("Zettlr.AppImage") << "Zettlr";
    // Cutting the version here would leave an empty name, so it is kept.
    QTest::newRow("only a version stays") << QByteArray("1.2.3.AppImage") << "1.2.3";
}

void TestLinuxApps::appImageDisplayName()
{
    QFETCH(QByteArray, fileName);
    // The leading `::` selects the function under test; without it the name would mean this
    // method.
    QTEST(::appImageDisplayName(fileName), "name");
}

void TestLinuxApps::installedIdentifiers()
{
    TestDir dir;
    dir.makeDir(QStringLiteral(".local/share/flatpak/app/org.Example.Notes/current"));
    // An entry without a Name still supplies an identifier, since that comes from the file name.
    dir.makeFile(QStringLiteral("/usr/share/applications/Firefox-ESR.desktop"), "[Desktop Entry]\n");
    QCOMPARE(installedLinuxIdentifiers(),
             (QSet<QString>{QStringLiteral("org.example.notes"), QStringLiteral("firefox-esr")}));
}

QTEST_GUILESS_MAIN(TestLinuxApps)
#include "tst_linuxapps.moc"
