/*
 * Checks which files are offered for removal with an app, and which of them come preselected, for
 * Flatpaks, AppImages and a dpkg package. Each test lays out a home and system folders in its own
 * TestDir, then footprintOf() scans that tree and works out the rows of one app against the full
 * list of apps found. Paths are compared as an ordered list, so a decoy folder that must stay
 * shows up as a surplus row. The tree has to be complete before footprintOf() runs, because the
 * scan happens inside it.
 */
#include "applications/InstalledAppScan.h"
#include "support/TestDir.h"
#include "uninstaller/AppFootprint.h"
#include "uninstaller/LinuxAppFixtures.h"

#include <QTest>

using namespace LinuxAppFixtures;

namespace {

// Keeps the order of the rows, so comparing the result checks their order as well as their
// content.
QList<Location> ids(const QList<CleanItem> &items)
{
    QList<Location> result;
    for (const CleanItem &item : items)
        result.append(item.id);
    return result;
}

QStringList labels(const QList<CleanItem> &items)
{
    QStringList result;
    for (const CleanItem &item : items)
        result.append(item.name);
    return result;
}

// Compares by location, not by name, since two copies of an app can share a name. An app the scan
// did not find ends the whole test program through qFatal(), which does not return, so no caller
// goes on with an empty app.
InstalledApp listed(const QList<InstalledApp> &apps, const Location &url)
{
    for (const InstalledApp &app : apps)
        if (app.url == url)
            return app;
    qFatal("not listed");
}

// Scans afresh on each call, so files made between two calls count for the second one. The whole
// list goes along with the chosen app because a name or ID that another installed app also uses
// must not claim files.
QList<CleanItem> footprintOf(const Location &url)
{
    const QList<InstalledApp> apps = scanInstalledApps();
    return appFootprint(listed(apps, url), false, apps);
}

} // namespace

// Qt Test runs the private slots. One ending in _data fills the table for the slot it is named
// after, which then runs once per row; QFETCH reads the columns by name, so names and types must
// agree in both.
class TestAppFootprint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void flatpak();
    void appImageWithDesktopEntry();
    void appImageWithoutDesktopEntry_data();
    void appImageWithoutDesktopEntry();
    void appImageOwnership_data();
    void appImageOwnership();
    void sharedIdentifierFindsNothing_data();
    void sharedIdentifierFindsNothing();
    void sharedFoldersAreNeverTaken_data();
    void sharedFoldersAreNeverTaken();
    void packageApp();
};

// The ID alone finds a Flatpak's files, in any mix of upper and lower case, and all rows are
// preselected.
void TestAppFootprint::flatpak()
{
    TestDir t;
    const Location app =
        makeFlatpak(t, kUserInstallation, QStringLiteral("org.example.Notes"), QStringLiteral("Notes"));
    // The two parent() calls climb from notes.ini over config to .var/app/org.example.Notes: the
    // row is the app's whole folder, not the file in it.
    const Location data = t.makeSizedFile(QStringLiteral(".var/app/org.example.Notes/config/notes.ini"), 5000)
                              .parent()
                              .parent();
    // The spelling differs from the ID on purpose here and in the cache folder below, and the
    // .local/share match is a plain file: neither case nor kind may keep a match from being found.
    const Location settings = t.makeDir(QStringLiteral(".config/org.example.notes"));
    const Location shared = t.makeFile(QStringLiteral(".local/share/org.example.Notes"), "x");
    const Location cache = t.makeDir(QStringLiteral(".cache/ORG.EXAMPLE.NOTES"));
    const Location state = t.makeDir(QStringLiteral(".local/state/org.example.Notes"));
    const Location entry = t.makeFile(QStringLiteral(".local/share/applications/org.example.Notes.desktop"),
                                      "[Desktop Entry]\n");
    // Starts with the app's ID but goes on after it, so it belongs to a different app; only a
    // match of the full name counts.
    t.makeDir(QStringLiteral(".config/org.example.NotesPro"));
    t.makeDir(QStringLiteral(".cache/Notes")); // a Flatpak's files are found by its ID only
    t.makeDir(QStringLiteral(".var/app/org.example.Other"));

    const QList<CleanItem> items = footprintOf(app);
    QCOMPARE(ids(items), (QList<Location>{app, data, settings, shared, cache, state, entry}));
    QCOMPARE(labels(items),
             (QStringList{"Notes", "App data", "Settings", "Data", "Cache", "State", "Desktop entry"}));
    QCOMPARE(items.first().group, QStringLiteral("Uninstall Notes"));
    // A lower bound, as the app folder holds the `current` link besides the 20000-byte file.
    QVERIFY(items.first().size >= 20000);
    QVERIFY(items.at(1).size >= 5000);
    QVERIFY(std::all_of(items.cbegin(), items.cend(),
                        [](const CleanItem &item) { return item.selectedByDefault; }));
}

// File name, desktop ID, Name=, Icon= and StartupWMClass= all differ here, so each folder below
// can be found in one way only, and a missing row tells which way broke.
void TestAppFootprint::appImageWithDesktopEntry()
{
    TestDir t;
    const Location file = makeAppImage(t, QStringLiteral("Applications/Tool-2.1-x86_64.AppImage"), 30000,
                                       QStringLiteral("com.example.Tool"), QStringLiteral("Tool Box"),
                                       QStringLiteral("toolbox"), QStringLiteral("tool-box-window"));
    const Location entry = t.path(QStringLiteral(".local/share/applications/com.example.Tool.desktop"));
    const Location small =
        t.makeFile(QStringLiteral(".local/share/icons/hicolor/48x48/apps/toolbox.png"), "png");
    const Location scalable =
        t.makeFile(QStringLiteral(".local/share/icons/hicolor/scalable/apps/toolbox.svg"), "svg");
    const Location byName = t.makeDir(QStringLiteral(".config/tool box"));
    const Location byID = t.makeDir(QStringLiteral(".cache/com.example.tool"));
    const Location state = t.makeFile(QStringLiteral(".local/state/Tool Box"), "x");
    const Location byClass = t.makeDir(QStringLiteral(".local/share/Tool-Box-Window"));
    t.makeDir(QStringLiteral(".config/Tool")); // the file name's stem is not its name
    // Has the same icon name as the user's icons but lies in the system's folders, so it must not
    // become a row.
    t.makeFile(QStringLiteral("/usr/share/icons/hicolor/48x48/apps/toolbox.png"), "png");

    const QList<CleanItem> items = footprintOf(file);
    // Folders found by window class or desktop ID come before those found by name: .local/share
    // and .cache precede .config, although a Flatpak's settings are listed before its data.
    QCOMPARE(ids(items), (QList<Location>{file, entry, scalable, small, byClass, byID, byName, state}));
    QCOMPARE(labels(items), (QStringList{"Tool Box", "Desktop entry", "Icon", "Icon", "Data", "Cache",
                                         "Settings", "State"}));
    QCOMPARE(items.first().group, QStringLiteral("Uninstall Tool Box"));
    // What only its Name= finds is offered, not chosen.
    for (const CleanItem &item : items)
        QCOMPARE(item.selectedByDefault, item.id != byName && item.id != state);
}

void TestAppFootprint::appImageWithoutDesktopEntry_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("name");
    // The label comes from the file name: Krita-5.2.1-x86_64.appimage is shown as Krita, without
    // version and architecture, and the lower-case extension is accepted too.
    QTest::newRow("krita") << ".local/bin/Krita-5.2.1-x86_64.appimage" << qint64(30000) << "Krita";
    // Any file named after a browser, down to one byte, would otherwise take the browser's profile.
    QTest::newRow("one byte named after a browser")
        << "Applications/Chromium-120.0-x86_64.AppImage" << qint64(1) << "Chromium";
}

// Without a desktop entry, nothing tells which folders an AppImage owns: its file alone is offered.
void TestAppFootprint::appImageWithoutDesktopEntry()
{
    QFETCH(QString, file);
    QFETCH(qint64, bytes);
    QFETCH(QString, name);
    TestDir t;
    // With no desktop ID given, makeAppImage() writes the file alone and no entry.
    const Location image = makeAppImage(t, file, bytes);
    // Puts a filled folder named like the app into each of the four base folders, for example
    // .config/krita/Default/Preferences. The exact spelling, .config/Krita, is added after the
    // loop, so neither form may be taken.
    for (const char *folder : {".config/", ".cache/", ".local/share/", ".local/state/"})
        t.makeSizedFile(QLatin1String(folder) + name.toLower() + QStringLiteral("/Default/Preferences"),
                        5000);
    t.makeDir(QStringLiteral(".config/") + name);

    const QList<CleanItem> items = footprintOf(image);
    QCOMPARE(ids(items), QList<Location>{image});
    QCOMPARE(labels(items), QStringList{name});
}

void TestAppFootprint::appImageOwnership_data()
{
    QTest::addColumn<QString>("windowClass");    // of the AppImage's own entry
    QTest::addColumn<QByteArray>("systemEntry"); // an installed entry of another app, "id:text"
    QTest::addColumn<QStringList>("expected");   // rows after the desktop entry, "+" when selected

    // The same two folders without "+": found through Name=Chromium alone, they are offered but
    // not selected.
    const QStringList both = {".config/chromium", ".cache/chromium"};
    QTest::newRow("window class") << "chromium" << QByteArray()
                                  << QStringList{"+.config/chromium", "+.cache/chromium"};
    QTest::newRow("name only") << "" << QByteArray() << both;
    // The other app claims the word by its desktop ID and program, though its Name= is different.
    // That blocks both the window class and the name of the AppImage, as both come down to
    // "chromium".
    QTest::newRow("class of an installed browser")
        << "chromium" << QByteArray("chromium:Name=Chromium Web Browser\nExec=/usr/bin/chromium %U\n")
        << QStringList{};
    // "Chromium" against "chromium": the check for another owner has to ignore case just as the
    // search for folders does, or the browser's profile would be offered.
    QTest::newRow("window class of an installed browser")
        << "Chromium" << QByteArray("chromium-browser:Name=Web\nStartupWMClass=chromium\n") << QStringList{};
    QTest::newRow("name of an installed browser")
        << "" << QByteArray("chromium-browser:Name=Chromium\n") << QStringList{};
}

// An AppImage's folders are the ones its installed entry names for sure, unless they belong to
// another installed app.
void TestAppFootprint::appImageOwnership()
{
    QFETCH(QString, windowClass);
    QFETCH(QByteArray, systemEntry);
    QFETCH(QStringList, expected);
    TestDir t;
    // The desktop ID matches no folder made here, so only the window class or Name= can lead to
    // the chromium folders.
    const Location file = makeAppImage(t, QStringLiteral("Applications/Chromium-120.0-x86_64.AppImage"), 1,
                                       QStringLiteral("appimagekit_3f2a-Chromium"),
                                       QStringLiteral("Chromium"), {}, windowClass);
    t.makeSizedFile(QStringLiteral(".config/chromium/Default/Preferences"), 5000);
    t.makeSizedFile(QStringLiteral(".cache/chromium/Default/Cache/data_0"), 5000);
    // Text before the first colon names the entry file and the rest is its content:
    // "chromium-browser:Name=Chromium\n" becomes chromium-browser.desktop with that Name= line. An
    // empty value installs no other app.
    if (!systemEntry.isEmpty())
        t.makeFile(QStringLiteral("/usr/share/applications/") +
                       QString::fromUtf8(systemEntry.split(':').first()) + QStringLiteral(".desktop"),
                   "[Desktop Entry]\nType=Application\n" + systemEntry.mid(systemEntry.indexOf(':') + 1));

    const QList<CleanItem> items = footprintOf(file);
    // The file and its own entry are expected in every row of the table. mid() also copes with a
    // shorter list, so a missing row fails the comparison instead of reading past the end.
    QCOMPARE(ids(items).mid(0, 2),
             (QList<Location>{file, t.path(QStringLiteral(
                                        ".local/share/applications/appimagekit_3f2a-Chromium.desktop"))}));
    QStringList rows;
    // Cuts the home folder and the slash after it from the path, giving rows such as
    // "+.config/chromium" that can be compared with the table.
    for (const CleanItem &item : items.mid(2))
        rows.append((item.selectedByDefault ? QStringLiteral("+") : QString()) +
                    item.id.path().mid(t.home().size() + 1));
    QCOMPARE(rows, expected);
}

// The rows share one tree and differ only in the app whose footprint is asked for.
void TestAppFootprint::sharedIdentifierFindsNothing_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<QStringList>("kept"); // rows besides the app itself

    // The same Flatpak in both installations: ~/.var/app belongs to the copy that stays.
    QTest::newRow("flatpak in both installations")
        << ".local/share/flatpak/app/org.example.Notes" << QStringList();
    // An AppImage whose desktop ID is a Flatpak's ID.
    QTest::newRow("desktop ID of another app")
        << "Applications/Notes.AppImage"
        << QStringList{".local/share/applications/org.example.Notes.desktop"};
    // Two versions of one AppImage share its name: neither takes ~/.config/Editor.
    QTest::newRow("name of another app") << "AppImages/Editor-1.0.AppImage" << QStringList();
}

// For the Flatpak, even .local/share/applications/org.example.Notes.desktop stays out: the
// AppImage's entry sits there, under the same ID.
void TestAppFootprint::sharedIdentifierFindsNothing()
{
    QFETCH(QString, app);
    QFETCH(QStringList, kept);
    TestDir t;
    makeFlatpak(t, kUserInstallation, QStringLiteral("org.example.Notes"), QStringLiteral("Notes"));
    makeFlatpak(t, kSystemInstallation, QStringLiteral("org.example.Notes"), QStringLiteral("Notes"));
    makeAppImage(t, QStringLiteral("Applications/Notes.AppImage"), 1000, QStringLiteral("org.example.Notes"),
                 QStringLiteral("Notes Classic"));
    // Neither Editor image has a desktop entry, and both file names shorten to "Editor".
    makeAppImage(t, QStringLiteral("AppImages/Editor-1.0.AppImage"));
    makeAppImage(t, QStringLiteral("AppImages/Editor-2.0.AppImage"));
    t.makeDir(QStringLiteral(".var/app/org.example.Notes"));
    t.makeDir(QStringLiteral(".config/org.example.Notes"));
    t.makeDir(QStringLiteral(".config/Editor"));
    t.makeDir(QStringLiteral(".config/Notes Classic"));

    // Order matters in the comparison: the app, then its entry, then what its name finds.
    QList<Location> expected = {t.path(app)};
    for (const QString &row : kept)
        expected.append(t.path(row));
    if (app.startsWith(QLatin1String("Applications/Notes")))
        expected.append(
            t.path(QStringLiteral(".config/Notes Classic"))); // its own name still finds its files
    QCOMPARE(ids(footprintOf(t.path(app))), expected);
}

// Each file name's stem equals the last part of the shared folder's path, in one row only when
// case is ignored: "Applications" and "applications".
void TestAppFootprint::sharedFoldersAreNeverTaken_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("shared");
    QTest::newRow("flatpak") << "flatpak.AppImage"
                             << ".local/share/flatpak";
    QTest::newRow("applications") << "Applications.AppImage"
                                  << ".local/share/applications";
    QTest::newRow("icons") << "icons.AppImage"
                           << ".local/share/icons";
    QTest::newRow("Trash") << "Trash.AppImage"
                           << ".local/share/Trash";
    // XDG_DATA_HOME is ~/.local/share, which the cache folder can hold by name.
    QTest::newRow("a base folder") << "share.AppImage"
                                   << ".cache/share";
}

void TestAppFootprint::sharedFoldersAreNeverTaken()
{
    QFETCH(QString, fileName);
    QFETCH(QString, shared);
    TestDir t;
    // Must come before makeAppImage(), which writes the desktop entry below the data home in force
    // at that moment.
    if (shared == QLatin1String(".cache/share"))
        qputenv("XDG_DATA_HOME", QFile::encodeName(t.path(shared).path()));
    // Named by its entry after the shared folder, for sure and by name.
    const QString stem = fileName.section(u'.', 0, 0);
    // The stem, "share" for share.AppImage, serves as both Name= and window class, so the shared
    // folder would match in the stronger way as well as the weaker one.
    const Location file = makeAppImage(t, QStringLiteral("bin/") + fileName, 30000,
                                       QStringLiteral("appimagekit-x"), stem, {}, stem);
    // From here on the shared folders get content of other apps, which removing the AppImage would
    // otherwise take along.
    makeFlatpak(t, kUserInstallation, QStringLiteral("org.example.Notes"));
    t.makeFile(QStringLiteral(".local/share/applications/other.desktop"), "[Desktop Entry]\n");
    t.makeFile(QStringLiteral(".local/share/icons/hicolor/48x48/apps/other.png"), "png");
    t.makeFile(QStringLiteral(".local/share/Trash/files/kept"), "x");
    t.makeDir(QStringLiteral(".cache/share/thumbnails"));
    // Asks for the data home again rather than spelling out .local/share, because the last row
    // moves it to .cache/share.
    QCOMPARE(ids(footprintOf(file)), (QList<Location>{file, UserPaths::dataHome().child(QByteArrayLiteral(
                                                                "applications/appimagekit-x.desktop"))}));
}

// The first app's desktop ID, program, window class and name are four different words, so each of
// its folders tests one of them.
void TestAppFootprint::packageApp()
{
    TestDir t;
    const Location entry =
        makeDpkgApp(t, QStringLiteral("inkscape"), QStringLiteral("org.inkscape.Inkscape"),
                    QStringLiteral("Vector Studio"), 2000, {}, "StartupWMClass=InkWindow\n");
    // Runs a program its package doesn't install: that name is a shared runtime's, not the app's.
    makeDpkgApp(t, QStringLiteral("writer"), QStringLiteral("writer"), QStringLiteral("Writer"), 10, {}, {},
                QStringLiteral("office"));
    makeDpkgApp(t, QStringLiteral("gimp"), QStringLiteral("gimp"), QStringLiteral("GIMP"), 10);
    const Location byProgram =
        t.makeSizedFile(QStringLiteral(".config/inkscape/preferences.xml"), 5000).parent();
    const Location byID = t.makeDir(QStringLiteral(".var/app/org.inkscape.Inkscape"));
    const Location byClass = t.makeDir(QStringLiteral(".cache/inkwindow"));
    const Location byName = t.makeDir(QStringLiteral(".local/share/vector studio"));
    // A user's entry with the same ID as the system's. It becomes a row of its own, but its Name=
    // and NoDisplay= neither rename nor hide the app, which is still listed as Vector Studio.
    const Location userEntry =
        t.makeFile(QStringLiteral(".local/share/applications/org.inkscape.Inkscape.desktop"),
                   "[Desktop Entry]\nName=Inkscape\nNoDisplay=true\n");
    const Location gimpSettings = t.makeDir(QStringLiteral(".config/GIMP"));
    const Location office = t.makeDir(QStringLiteral(".config/office"));
    const Location writerByID = t.makeDir(QStringLiteral(".config/writer"));

    QList<CleanItem> items = footprintOf(entry);
    QCOMPARE(ids(items), (QList<Location>{entry, userEntry, byID, byProgram, byClass, byName}));
    QCOMPARE(labels(items),
             (QStringList{"Vector Studio", "Desktop entry", "App data", "Settings", "Cache", "Data"}));
    // The size comes from Installed-Size, given in KiB, and not from the small entry file: 2000 *
    // 1024 = 2048000 bytes.
    QCOMPARE(items.first().size, 2000 * 1024);
    QCOMPARE(items.first().detail, QStringLiteral("APT package inkscape"));
    for (const CleanItem &item : items)
        QCOMPARE(item.selectedByDefault, item.id != byName);

    // The entry runs /usr/bin/office while the package's file list holds /usr/bin/writer, so
    // .config/writer is found and .config/office is not.
    items = footprintOf(t.path(QStringLiteral("/usr/share/applications/writer.desktop")));
    QVERIFY(ids(items).contains(writerByID));
    QVERIFY(!ids(items).contains(office));
    // A second package must not pick up the first one's settings, while its own are found even
    // though the folder is spelled GIMP and the ID gimp.
    QVERIFY(!ids(footprintOf(t.path(QStringLiteral("/usr/share/applications/gimp.desktop"))))
                 .contains(byProgram));
    QVERIFY(ids(footprintOf(t.path(QStringLiteral("/usr/share/applications/gimp.desktop"))))
                .contains(gimpSettings));
}

// Needs no display, as it runs on a QCoreApplication. The .moc include has to follow the class,
// since a Q_OBJECT class declared in a .cpp file gets its meta-object code that way.
QTEST_GUILESS_MAIN(TestAppFootprint)
#include "tst_appfootprint.moc"
