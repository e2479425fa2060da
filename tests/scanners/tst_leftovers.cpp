/*
 * Checks how files left behind by removed applications are recognised, grouped and titled. Two
 * table tests cover the plain functions that read an identifier from a file name and a vendor from
 * an identifier. The others fill a TestDir as the home folder, run scanLeftovers and look at the
 * items; its argument tells whether full disk access is given. What is installed, the XDG
 * variables and the Flatpak catalogue must therefore be in place before the scan. Most
 * expectations are about which groups appear and in what order.
 */
#include "ScannerTestSupport.h"
#include "platform/Cancellation.h"
#include "platform/Identity.h"
#include "scanners/LeftoversScanner.h"
#include "support/TestDir.h"

#include <QTest>

namespace {

// Returns the group IDs in order of first appearance, so one comparison covers both the groups
// found and their order. Repeats are dropped, which means it does not notice a group whose items
// are scattered.
QStringList groupsOf(const QList<CleanItem> &items)
{
    QStringList groups;
    for (const CleanItem &item : items)
        if (!groups.contains(item.groupID))
            groups.append(item.groupID);
    return groups;
}

// A small leftover set: com.example.editor in two places, org.other.tool in one (the largest).
void makeLeftovers(const TestDir &dir)
{
    // The two editor entries hold 8000 bytes together against 200000 for the tool, so
    // org.other.tool leads even after rounding up to blocks.
    dir.makeFile(QStringLiteral("Library/Preferences/com.example.editor.plist"), QByteArray(3000, 'p'));
    dir.makeFile(
        QStringLiteral("Library/Saved Application State/com.example.editor.savedState/windows.plist"),
        QByteArray(5000, 'w'));
    dir.makeSizedFile(QStringLiteral("Library/Application Support/org.other.tool/data.db"), 200000);
}

} // namespace

class TestLeftovers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsIdentifiersFromNames_data();
    void readsIdentifiersFromNames();
    void vendorPrefixes_data();
    void vendorPrefixes();
    void listsLeftoversByIdentifier();
    void installedApplicationsKeepTheirFiles_data();
    void installedApplicationsKeepTheirFiles();
    void containersOnlyWithFullDiskAccess();
    void identifiersDifferingInCaseAreSeparateGroups();
    void cancelledScanIsEmpty();
    void linuxHome_data();
    void linuxHome();
    void folderNamedTwiceIsSearchedOnce();
    void titledByTheFlatpakCatalogue_data();
    void titledByTheFlatpakCatalogue();
};

void TestLeftovers::readsIdentifiersFromNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("identifier"); // empty: none

    QTest::newRow("plist") << "com.example.editor.plist"
                           << "com.example.editor";
    QTest::newRow("saved state") << "com.example.editor.savedState"
                                 << "com.example.editor";
    QTest::newRow("cookies") << "com.example.editor.binarycookies"
                             << "com.example.editor";
    // Suffixes are tried once each in a fixed order, .plist before .savedState. Here .plist goes
    // first and uncovers .savedState, which goes next.
    QTest::newRow("suffixes in table order") << "com.example.editor.savedState.plist"
                                             << "com.example.editor";
    // The reverse case: when .savedState is removed, the turn of .plist has passed, so it stays as
    // a fourth part.
    QTest::newRow("earlier suffix stays") << "com.example.editor.plist.savedState"
                                          << "com.example.editor.plist";
    // An unknown ending is not an error; PLIST simply counts as one more part of the identifier.
    QTest::newRow("suffix case matters") << "com.example.editor.PLIST"
                                         << "com.example.editor.PLIST";
    QTest::newRow("case kept") << "Com.Example.Editor"
                               << "Com.Example.Editor";
    QTest::newRow("underscore after first part") << "com.my_vendor.tool"
                                                 << "com.my_vendor.tool";
    QTest::newRow("hyphens") << "net.some-vendor.tool-2"
                             << "net.some-vendor.tool-2";
    QTest::newRow("two parts") << "com.example"
                               << "";
    // Parts are counted after the suffix is removed: three before, two after, and at least three
    // are needed.
    QTest::newRow("two parts after suffix") << "com.example.plist"
                                            << "";
    QTest::newRow("blank") << "com.example.my editor"
                           << "";
    // Underscores are accepted from the second part on, as in com.my_vendor.tool above, but not in
    // the first.
    QTest::newRow("underscore in first part") << "com_x.example.tool"
                                              << "";
    QTest::newRow("empty part") << "com..example.tool"
                                << "";
    // In many regular expressions $ also matches before a final line feed. This row catches a
    // pattern that is not tied to the real end of the name.
    QTest::newRow("trailing line feed") << "com.example.tool\n"
                                        << "";
    QTest::newRow("not latin") << "com.exämple.tool"
                               << "";
    QTest::newRow("plain name") << "Google Chrome"
                                << "";
    QTest::newRow("apple") << "com.apple.Safari.plist"
                           << "";
    // Excluded vendors are compared without regard to case, although accepted identifiers keep the
    // case they were written in.
    QTest::newRow("apple, any case") << "COM.Apple.mail"
                                     << "";
    QTest::newRow("own") << QString::fromUtf8(Identity::bundleIdentifier) + ".plist"
                         << "";
    QTest::newRow("own prefix") << QString::fromUtf8(Identity::vendorPrefix).toUpper() + ".helper"
                                << "";
    // The prefix has to end at a dot: with one more letter it is a different vendor, whose files
    // may be listed.
    QTest::newRow("own prefix is a whole part") << QString::fromUtf8(Identity::vendorPrefix) + "x.helper"
                                                << QString::fromUtf8(Identity::vendorPrefix) + "x.helper";
}

void TestLeftovers::readsIdentifiersFromNames()
{
    QFETCH(QString, name);
    QFETCH(QString, identifier);
    // A missing identifier becomes an empty string, which is how the table writes "none".
    QCOMPARE(bundleIDFromLeftoverName(name).value_or(QString()), identifier);
}

void TestLeftovers::vendorPrefixes_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("prefix");
    // The prefix is the first two parts joined by a dot, or whatever there is if the identifier is
    // shorter.
    QTest::newRow("three parts") << "com.example.editor"
                                 << "com.example";
    QTest::newRow("two parts") << "com.example"
                               << "com.example";
    QTest::newRow("one part") << "local"
                              << "local";
    // Empty parts are skipped before counting, so the first two that remain are com and example.
    QTest::newRow("empty parts") << ".com..example.editor"
                                 << "com.example";
}

void TestLeftovers::vendorPrefixes()
{
    QFETCH(QString, identifier);
    QFETCH(QString, prefix);
    QCOMPARE(vendorPrefix(identifier), prefix);
}

void TestLeftovers::listsLeftoversByIdentifier()
{
    TestDir dir;
    makeLeftovers(dir);
    // Never leftovers: too few parts, a blank, Apple's, the program's own, a name that is not UTF-8.
    dir.makeFile(QStringLiteral("Library/Preferences/com.example.plist"));
    dir.makeFile(QStringLiteral("Library/Preferences/com.example.my editor.plist"));
    dir.makeFile(QStringLiteral("Library/Preferences/com.apple.finder.plist"));
    dir.makeFile(QStringLiteral("Library/Preferences/") + QString::fromUtf8(Identity::bundleIdentifier) +
                 ".plist");
    dir.makeDir(QStringLiteral("Library/LaunchAgents"));
    // The name is put together from native bytes, since 0xFF has no place in UTF-8 text.
    dir.makeFileNative(dir.path(QStringLiteral("Library/LaunchAgents")).native() + "/com.example.\xff.plist");

    const QList<CleanItem> items = scanLeftovers(false);
    // An item stands for one entry in one place, so the editor gives two and the tool one.
    QCOMPARE(items.size(), 3);
    // Largest group first; inside a group the order of the location table.
    QCOMPARE(groupsOf(items), (QStringList{"org.other.tool", "com.example.editor"}));
    const CleanItem &tool = items[0];
    QCOMPARE(tool.name, QStringLiteral("Application Support"));
    QCOMPARE(tool.detail, QStringLiteral("~/Library/Application Support/org.other.tool"));
    // The item is the folder org.other.tool, yet its size equals that of the single file in it:
    // the space taken by the folder itself is not counted.
    QCOMPARE(tool.size, TestDir::allocated(
                            dir.path(QStringLiteral("Library/Application Support/org.other.tool/data.db"))));

    // Preferences come before the saved state although that holds more bytes, because size orders
    // the groups and not the items in them.
    const CleanItem &preferences = items[1];
    QCOMPARE(preferences.id, dir.path(QStringLiteral("Library/Preferences/com.example.editor.plist")));
    QCOMPARE(preferences.name, QStringLiteral("Preferences"));
    QCOMPARE(preferences.detail, QStringLiteral("~/Library/Preferences/com.example.editor.plist"));
    // Without a catalogue entry for the application, the identifier also serves as the title.
    QCOMPARE(preferences.group, QStringLiteral("com.example.editor"));
    QCOMPARE(preferences.size, TestDir::allocated(preferences.id));
    QVERIFY(!preferences.date);

    const CleanItem &state = items[2];
    QCOMPARE(state.name, QStringLiteral("Saved window state"));
    QCOMPARE(state.groupID, QStringLiteral("com.example.editor"));
    QCOMPARE(state.size,
             TestDir::allocated(dir.path(QStringLiteral(
                 "Library/Saved Application State/com.example.editor.savedState/windows.plist"))));
    for (const CleanItem &item : items)
        QVERIFY(!item.selectedByDefault);
}

void TestLeftovers::installedApplicationsKeepTheirFiles_data()
{
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QStringList>("groups");

    // Both lists are in the expected order of the groups, largest first. The tool belongs to
    // another vendor than any bundle below, so it is listed in every row.
    const QStringList both = {"org.other.tool", "com.example.editor"};
    const QStringList toolOnly = {"org.other.tool"};
    QTest::newRow("unrelated app") << "/Applications/Viewer.app"
                                   << "net.viewer.app" << both;
    QTest::newRow("same identifier") << "/Applications/Editor.app"
                                     << "com.example.editor" << toolOnly;
    QTest::newRow("same identifier, other case") << "/Applications/Editor.app"
                                                 << "COM.Example.EDITOR" << toolOnly;
    // One installed application keeps the files of its whole vendor, since com.example.other and
    // com.example.editor share the prefix com.example.
    QTest::newRow("same vendor") << "/Applications/Other.app"
                                 << "com.example.other" << toolOnly;
    // Vendors are compared as whole parts: com.examples merely begins with the same letters as
    // com.example and protects nothing.
    QTest::newRow("longer vendor") << "/Applications/Other.app"
                                   << "com.examples.other" << both;
    // A path without a leading slash lies in the home folder. Two folders between Applications and
    // the bundle are still searched.
    QTest::newRow("deep in the home folder") << "Applications/Suite/Tools/Editor.app"
                                             << "com.example.editor" << toolOnly;
    // With three folders in between, the bundle is not found, so its identifier does not count as
    // installed.
    QTest::newRow("too deep to be installed") << "/Applications/A/B/C/Editor.app"
                                              << "com.example.editor" << both;
}

void TestLeftovers::installedApplicationsKeepTheirFiles()
{
    QFETCH(QString, bundle);
    QFETCH(QString, identifier);
    QFETCH(QStringList, groups);
    TestDir dir;
    makeLeftovers(dir);
    dir.makeBundle(bundle, identifier);
    QCOMPARE(groupsOf(scanLeftovers(true)), groups);
}

void TestLeftovers::containersOnlyWithFullDiskAccess()
{
    TestDir dir;
    dir.makeSizedFile(QStringLiteral("Library/Containers/com.example.sandboxed/Data/file"), 10000);

    // The same folder is scanned with and without access, so the argument alone decides whether
    // containers are searched.
    QVERIFY(scanLeftovers(false).isEmpty());
    const QList<CleanItem> items = scanLeftovers(true);
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].name, QStringLiteral("Container"));
    QCOMPARE(items[0].group, QStringLiteral("com.example.sandboxed"));
}

void TestLeftovers::identifiersDifferingInCaseAreSeparateGroups()
{
    TestDir dir;
    // Two files whose names differ in case can exist side by side only on a case-sensitive file
    // system, which this test needs. Comparing with installed applications ignores case, but
    // grouping does not.
    dir.makeFile(QStringLiteral("Library/Preferences/com.example.editor.plist"), QByteArray(100, 'a'));
    dir.makeFile(QStringLiteral("Library/Preferences/Com.Example.Editor.plist"), QByteArray(100, 'b'));
    QStringList groups = groupsOf(scanLeftovers(false));
    // Both groups are equally large, so their order is not checked. Sorting puts capitals first,
    // which gives the order expected below.
    groups.sort();
    QCOMPARE(groups, (QStringList{"Com.Example.Editor", "com.example.editor"}));
}

void TestLeftovers::cancelledScanIsEmpty()
{
    TestDir dir;
    makeLeftovers(dir);
    CancellationFlag flag;
    CurrentTask::Scope scope(flag);
    // The scope is already active here, so the only change before the second scan is the
    // cancellation.
    QVERIFY(!scanLeftovers(true).isEmpty());
    flag.cancel();
    QVERIFY(scanLeftovers(true).isEmpty());
}

void TestLeftovers::linuxHome_data()
{
    // Fills the table with the layouts of the XDG folders that linuxHome fetches as "layout"; it
    // treats "relative" and "set" specially.
    ScannerTest::addXdgLayouts();
}

// A Flatpak app removed with its data left in ~/.var/app and the XDG folders: one group, after the
// Library's entries, in the order of the location table.
void TestLeftovers::linuxHome()
{
    QFETCH(QString, layout);
    TestDir dir;
    // Must come before the files are made, because the paths below are built from the folders it
    // returns.
    const ScannerTest::XdgFolders xdg = ScannerTest::applyXdgLayout(dir, layout);

    // Installed: a Flatpak app, a desktop entry of the system and one of the user (IDs in mixed case).
    dir.makeDir(xdg.data + QStringLiteral("/flatpak/app/org.example.Player/current"));
    // The ID is the file name without .desktop. It also protects org.gnome.TextEditor below, which
    // has the same vendor.
    dir.makeFile(QStringLiteral("/usr/share/applications/org.gnome.Nautilus.desktop"), "[Desktop Entry]\n");
    // Only the last .desktop is the suffix; the ID itself ends in Desktop. Compared without case,
    // it keeps net.tool.desktop below.
    dir.makeFile(xdg.data + QStringLiteral("/applications/NET.Tool.Desktop.desktop"), "[Desktop Entry]\n");

    dir.makeFile(QStringLiteral("Library/Preferences/org.gone.Editor.plist"), "p");
    dir.makeFile(QStringLiteral("Library/Containers/org.gone.Editor/Data/x"), "c");
    // This file and the next lie in one application folder, so they make a single item with their
    // sizes added up.
    dir.makeSizedFile(QStringLiteral(".var/app/org.gone.Editor/data/library.db"), 300'000);
    dir.makeSizedFile(QStringLiteral(".var/app/org.gone.Editor/cache/x"), 100'000);
    dir.makeFile(xdg.config + QStringLiteral("/org.gone.Editor/settings.ini"), "s");
    dir.makeFile(xdg.data + QStringLiteral("/org.gone.Editor/db"), "d");
    dir.makeFile(xdg.state + QStringLiteral("/org.gone.Editor/state"), "t");
    // Kept: installed (by ID, vendor or case), the caches folder, names that are not identifiers.
    dir.makeFile(QStringLiteral(".var/app/org.example.Player/config/x"), "x");
    dir.makeFile(xdg.config + QStringLiteral("/org.example.PlayerPlugins/x"), "x");
    dir.makeFile(xdg.config + QStringLiteral("/org.gnome.TextEditor/x"), "x");
    dir.makeFile(xdg.data + QStringLiteral("/net.tool.desktop/x"), "x");
    // The identifier is a leftover elsewhere, so an item for this path would show that the caches
    // folder is searched too.
    dir.makeFile(xdg.cache + QStringLiteral("/org.gone.Editor/x"), "x");
    dir.makeFile(xdg.config + QStringLiteral("/pulse/cookie"), "x");
    dir.makeFile(xdg.data + QStringLiteral("/Trash/files/x"), "x");
    // The XDG specification has relative paths ignored. If one were resolved against the home
    // folder, this decoy would appear as a second group.
    if (layout == QLatin1String("relative"))
        dir.makeFile(QStringLiteral("xdg/config/org.decoy.App/x"), "x");

    const QList<CleanItem> items = scanLeftovers(true);
    QCOMPARE(groupsOf(items), QStringList{"org.gone.Editor"});
    QStringList names;
    QStringList details;
    for (const CleanItem &item : items) {
        names.append(item.name);
        details.append(item.detail);
        // Checked for every item, whether it is a single file or a folder with a whole tree below
        // it.
        QCOMPARE(item.size, ScannerTest::treeAllocated(item.id));
        QVERIFY(!item.selectedByDefault);
    }
    // App data is by far the largest entry and still comes third, as the items follow the location
    // table.
    QCOMPARE(names, (QStringList{"Preferences", "Container", "App data", "Settings", "Data", "State"}));
    QCOMPARE(details[2], QStringLiteral("~/.var/app/org.gone.Editor"));
    QCOMPARE(items[3].id, dir.path(xdg.config + QStringLiteral("/org.gone.Editor")));
    QCOMPARE(items[5].id, dir.path(xdg.state + QStringLiteral("/org.gone.Editor")));
    // With the layout "set" the folders are not at their default places. In the other layouts the
    // last three items must be found in the defaults below the home folder.
    if (layout != QLatin1String("set"))
        QCOMPARE(details.mid(3), (QStringList{"~/.config/org.gone.Editor", "~/.local/share/org.gone.Editor",
                                              "~/.local/state/org.gone.Editor"}));
}

// Two XDG variables naming one folder must not list its entries twice.
void TestLeftovers::folderNamedTwiceIsSearchedOnce()
{
    TestDir dir;
    const Location shared = dir.makeDir(QStringLiteral("shared"));
    // Settings and data now have the same folder, so the location table leads to it twice.
    qputenv("XDG_CONFIG_HOME", shared.native());
    qputenv("XDG_DATA_HOME", shared.native());
    dir.makeFile(QStringLiteral("shared/org.gone.Editor/x"), "x");

    const QList<CleanItem> items = scanLeftovers(false);
    QCOMPARE(items.size(), 1);
    // The first location in the table wins, and settings come before data there.
    QCOMPARE(items[0].name, QStringLiteral("Settings"));
}

void TestLeftovers::titledByTheFlatpakCatalogue_data()
{
    QTest::addColumn<QByteArray>("catalogue");
    QTest::addColumn<QString>("title");
    // The root element is left open on purpose: each row closes it or breaks off, so damage can be
    // placed anywhere.
    const QByteArray head = "<?xml version=\"1.0\"?>\n<components version=\"0.8\" origin=\"flathub\">\n";
    // The plain name is chosen over the one for a language, and the developer's name, nested one
    // level deeper, is not mistaken for the application's.
    QTest::newRow("named") << head + "<component type=\"desktop-application\"><id>com.spotify.Client</id>"
                                     "<name xml:lang=\"de\">Spotify DE</name><name>Spotify</name>"
                                     "<developer><name>Spotify AB</name></developer></component></components>"
                           << "Spotify";
    // IDs match without case and without the .desktop ending. White space is trimmed and runs of
    // it, line breaks included, become one blank.
    QTest::newRow("older desktop-file ID, other case")
        << head + "<component><id>COM.spotify.client.desktop</id><name> Spotify\n Music </name></component>"
                  "</components>"
        << "Spotify Music";
    QTest::newRow("only the developer has a name")
        << head + "<component><id>com.spotify.Client</id><developer><name>Spotify AB</name></developer>"
                  "</component></components>"
        << "com.spotify.Client";
    // Sharing a vendor is enough to keep files but not to lend a title; here the whole ID has to
    // match.
    QTest::newRow("another app")
        << head + "<component><id>com.spotify.Other</id><name>Other</name></component></components>"
        << "com.spotify.Client";
    // The text read so far, "Spoti", must not be used, so the title falls back to the ID.
    QTest::newRow("cut off inside the component")
        << head + "<component><id>com.spotify.Client</id><name>Spoti"
        << "com.spotify.Client";
    QTest::newRow("garbage") << QByteArray("\x89PNG\r\n<<<>>>\0\xff") << "com.spotify.Client";
    // A component that was complete before the error keeps its name; damage later in the file does
    // not discard it.
    QTest::newRow("names before damage further on")
        << head + "<component><id>com.spotify.Client</id><name>Spotify</name></component><component><id>"
        << "Spotify";
}

// A removed Flatpak app's group is titled with the name its remote's catalogue gives it; its ID
// stays the group's identity.
void TestLeftovers::titledByTheFlatpakCatalogue()
{
    QFETCH(QByteArray, catalogue);
    QFETCH(QString, title);
    TestDir dir;
    dir.makeSizedFile(QStringLiteral(".var/app/com.spotify.Client/data/cache.db"), 50'000);
    dir.makeFile(QStringLiteral(".config/com.spotify.Client/prefs"), "p");
    dir.makeFile(QStringLiteral(".local/share/flatpak/appstream/flathub/x86_64/active/appstream.xml"),
                 catalogue);

    const QList<CleanItem> items = scanLeftovers(false);
    // One item comes from the application's data folder and one from its settings folder. Both
    // must carry the title, or the group would have two names.
    QCOMPARE(items.size(), 2);
    for (const CleanItem &item : items) {
        QCOMPARE(item.group, title);
        QCOMPARE(item.groupID, QStringLiteral("com.spotify.Client"));
    }
}

QTEST_GUILESS_MAIN(TestLeftovers)
#include "tst_leftovers.moc"
