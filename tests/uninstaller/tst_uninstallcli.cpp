/*
 * Runs the revav executable as a separate process against a throwaway fixture and checks its exit
 * code, its output and what is left on disk. The tests build apps and their files with TestDir,
 * start the program through revav() and read the JSON it prints. The runs in a test share nothing
 * but the fixture's files, so a later run sees what an earlier one moved. Tests that uninstall
 * also look at the files themselves, since the report alone wouldn't prove that anything was moved
 * or kept.
 */
#include "fs/Status.h"
#include "support/TestDir.h"
#include "trash/FixtureApps.h"
#include "uninstaller/LinuxAppFixtures.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    // Output that isn't a JSON object gives an empty object, whose values are undefined rather
    // than null. The isNull() checks in the tests therefore pass only if the key is present and
    // holds null.
    QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
};

// Blocks until the program ends, for at most a minute, and keeps the two output streams apart so
// that error text can't spoil the JSON. A path that isn't empty replaces PATH as a whole, which
// lets a test decide which tools can be found by name.
Run revav(const TestDir &t, const QStringList &arguments, const QString &path = {})
{
    QProcess process;
    QProcessEnvironment environment = t.environment();
    if (!path.isEmpty())
        environment.insert(QStringLiteral("PATH"), path);
    process.setProcessEnvironment(environment);
    // Relative arguments such as Applications/Foo.app are resolved from here and so name the
    // bundle under the system root, not the one in the home.
    process.setWorkingDirectory(t.systemRoot());
    process.start(revavExecutable(), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// Without a key the elements themselves are taken as strings, with a key that field of each
// object. A value that isn't a string becomes an empty string instead of being dropped, so
// positions still match the array.
QStringList strings(const QJsonArray &array, const QString &key = {})
{
    QStringList result;
    for (const QJsonValue &value : array)
        result.append(key.isEmpty() ? value.toString() : value.toObject().value(key).toString());
    return result;
}

} // namespace

class TestUninstallCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void apps();
    void footprintWithAndWithoutFullDiskAccess();
    void badApplicationArgument_data();
    void badApplicationArgument();
    void uninstallListsThenMoves();
    void identifierWithoutTheShape_data();
    void identifierWithoutTheShape();
    void identifierOfAnotherApp();
    void plantedInfoPlist();
    void flatpaksAndAppImages();
    void packageApps();
};

// Covers three cases of the listing: a bundle under the system root, one in a subfolder of the
// home's Applications, and one with the system vendor's identifier, which must not appear.
void TestUninstallCli::apps()
{
    TestDir t;
    const Location foo =
        t.makeBundle(QStringLiteral("/Applications/Foo.app"), QStringLiteral("com.example.Foo"));
    t.makeSizedFile(QStringLiteral("/Applications/Foo.app/Contents/MacOS/Foo"), 40000);
    // Made as a bare folder, so it has no Info.plist and the program finds no identifier for it.
    const Location tool = t.makeDir(QStringLiteral("Applications/Tools/Tool.app"));
    t.makeBundle(QStringLiteral("/Applications/Safari.app"), QStringLiteral("com.apple.Safari"));

    const Run run = revav(t, {QStringLiteral("apps"), QStringLiteral("--json")});
    QCOMPARE(run.exitCode, 0);
    const QJsonArray apps = run.json().value(QStringLiteral("apps")).toArray();
    QCOMPARE(strings(apps, QStringLiteral("url")), (QStringList{foo.path(), tool.path()}));
    QCOMPARE(apps.at(0).toObject().value(QStringLiteral("bundleID")).toString(),
             QStringLiteral("com.example.Foo"));
    // An app without an identifier still has the key, with null as its value.
    QVERIFY(apps.at(1).toObject().value(QStringLiteral("bundleID")).isNull());
    QCOMPARE(apps.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Foo"));
    // A lower bound only, as the size may exceed the 40000 bytes written: space is allocated in
    // blocks and the bundle holds an Info.plist too.
    QVERIFY(apps.at(0).toObject().value(QStringLiteral("size")).toDouble() >= 40000);
}

// Asks for the same app three times, with access stated as yes, stated as no and not stated, so
// only the access can change the list. The option stands before --json in one run and after it in
// another.
void TestUninstallCli::footprintWithAndWithoutFullDiskAccess()
{
    TestDir t;
    const Location foo =
        t.makeBundle(QStringLiteral("/Applications/Foo.app"), QStringLiteral("com.example.Foo"));
    const Location container = t.makeDir(QStringLiteral("Library/Containers/com.example.Foo"));
    const Location cache = t.makeDir(QStringLiteral("Library/Caches/com.example.Foo"));

    // The path is given relative to the working directory, but the ids in the answer are absolute.
    const Run with =
        revav(t, {QStringLiteral("footprint"), QStringLiteral("Applications/Foo.app"),
                  QStringLiteral("--full-disk-access"), QStringLiteral("yes"), QStringLiteral("--json")});
    QCOMPARE(with.exitCode, 0);
    QCOMPARE(strings(with.json().value(QStringLiteral("items")).toArray(), QStringLiteral("id")),
             (QStringList{foo.path(), cache.path(), container.path()}));
    const QJsonObject first = with.json().value(QStringLiteral("items")).toArray().first().toObject();
    QCOMPARE(first.value(QStringLiteral("group")).toString(), QStringLiteral("Uninstall Foo"));
    QVERIFY(first.value(QStringLiteral("selectedByDefault")).toBool());

    const Run without = revav(t, {QStringLiteral("footprint"), foo.path(), QStringLiteral("--json"),
                                  QStringLiteral("--full-disk-access"), QStringLiteral("no")});
    QCOMPARE(without.exitCode, 0);
    QCOMPARE(strings(without.json().value(QStringLiteral("items")).toArray(), QStringLiteral("id")),
             (QStringList{foo.path(), cache.path()}));

    // Without the flag the probe answers. On macOS the fixture home has no protected folder, so no
    // access; elsewhere nothing but permission bits guards the user's files, so access is granted.
    const Run probed = revav(t, {QStringLiteral("footprint"), foo.path(), QStringLiteral("--json")});
    QCOMPARE(probed.exitCode, 0);
    // The container is expected only where the platform has no such access to grant. The order of
    // the items is the same either way.
    const QStringList expected = Status::fullDiskAccessExists()
                                     ? QStringList{foo.path(), cache.path()}
                                     : QStringList{foo.path(), cache.path(), container.path()};
    QCOMPARE(strings(probed.json().value(QStringLiteral("items")).toArray(), QStringLiteral("id")), expected);
}

// Each row is wrong in one way and gives a fragment of the message it must cause, not the full
// text.
void TestUninstallCli::badApplicationArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("a folder") << QStringList{"footprint", "Applications"} << "is not an application bundle";
    // The suffix alone isn't enough, since this one is a plain file.
    QTest::newRow("a file named .app")
        << QStringList{"uninstall", "Applications/Plain.app", "--yes"} << "is not an application bundle";
    QTest::newRow("missing") << QStringList{"footprint", "Applications/Gone.app"} << "does not exist";
    QTest::newRow("no APP") << QStringList{"uninstall", "--yes"} << "takes exactly one APP";
    // The same path twice still counts as two arguments.
    QTest::newRow("two APPs") << QStringList{"footprint", "Applications/Foo.app", "Applications/Foo.app"}
                              << "takes exactly one APP";
    QTest::newRow("bad access flag") << QStringList{"footprint", "Applications/Foo.app", "--full-disk-access",
                                                    "maybe"}
                                     << "--full-disk-access takes yes or no";
    // A real bundle with the same identifier as the installed Foo.app, but outside the folders
    // that are searched for apps. Uninstalling is limited to what the apps command would list.
    QTest::newRow("not listed") << QStringList{"uninstall", "Elsewhere/Foo.app", "--yes"}
                                << "is not one of the apps";
    // The bundle exists in Applications, but this app is left out of the list and so can't be
    // uninstalled.
    QTest::newRow("the vendor's app")
        << QStringList{"uninstall", "Applications/Safari.app", "--yes"} << "is not one of the apps";
}

void TestUninstallCli::badApplicationArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    TestDir t;
    t.makeBundle(QStringLiteral("/Applications/Foo.app"), QStringLiteral("com.example.Foo"));
    t.makeBundle(QStringLiteral("/Applications/Safari.app"), QStringLiteral("com.apple.Safari"));
    t.makeFile(QStringLiteral("/Applications/Plain.app"), "not a folder");
    t.makeBundle(QStringLiteral("/Elsewhere/Foo.app"), QStringLiteral("com.example.Foo"));

    const Run run = revav(t, arguments);
    // Code 2 means the command was refused because of its arguments. An uninstall that was
    // accepted but couldn't be completed ends with 1, as later tests show.
    QCOMPARE(run.exitCode, 2);
    // The error text is passed along so that a failing row prints what the program really said.
    QVERIFY2(run.err.startsWith("revav: ") && run.err.contains(message.toUtf8()), run.err.constData());
    // Exactly one line, so no usage text or second message follows.
    QCOMPARE(run.err.count('\n'), 1);
    // Several rows pass --yes, so a check that came too late would already have moved something.
    QVERIFY(QFile::exists(t.systemRoot() + QStringLiteral("/Applications/Foo.app")));
    QVERIFY(QFile::exists(t.systemRoot() + QStringLiteral("/Elsewhere/Foo.app")));
}

// Goes through the whole sequence: without --yes the command only lists, with it the same items
// are moved, and a new listing no longer has the app.
void TestUninstallCli::uninstallListsThenMoves()
{
    TestDir t;
    const Location foo =
        t.makeBundle(QStringLiteral("/Applications/Foo.app"), QStringLiteral("com.example.Foo"));
    const Location prefs = t.makeFile(QStringLiteral("Library/Preferences/com.example.Foo.plist"), "prefs");
    // A second app that must still be listed at the end, which shows that only the named one was
    // removed.
    const Location bar =
        t.makeBundle(QStringLiteral("/Applications/Bar.app"), QStringLiteral("com.example.Bar"));

    // The detour through ".." has to end at the same location as the plain path, since the app is
    // looked up among the listed ones and reported under its own path.
    const Run dry =
        revav(t, {QStringLiteral("uninstall"), QStringLiteral("./Applications/../Applications/Foo.app"),
                  QStringLiteral("--json")});
    QCOMPARE(dry.exitCode, 0);
    // A null result tells a listing from an uninstall that was carried out.
    QVERIFY(dry.json().value(QStringLiteral("result")).isNull());
    QCOMPARE(strings(dry.json().value(QStringLiteral("wouldMove")).toArray()),
             (QStringList{foo.path(), prefs.path()}));
    QVERIFY(QFile::exists(foo.path()) && QFile::exists(prefs.path()));

    // Measured before the move, as the files are gone from these places afterwards. Info.plist is
    // the bundle's one file, so the two allocated sizes make up the whole sum.
    const qint64 bytes =
        TestDir::allocated(t.path(QStringLiteral("/Applications/Foo.app/Contents/Info.plist"))) +
        TestDir::allocated(prefs);
    const Run run = revav(
        t, {QStringLiteral("uninstall"), foo.path(), QStringLiteral("--yes"), QStringLiteral("--json")});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject result = run.json().value(QStringLiteral("result")).toObject();
    QCOMPARE(result.value(QStringLiteral("appName")).toString(), QStringLiteral("Foo"));
    // Counts items, not files: the bundle is one and the preferences file the other.
    QCOMPARE(result.value(QStringLiteral("movedCount")).toInt(), 2);
    QCOMPARE(result.value(QStringLiteral("movedBytes")).toDouble(), double(bytes));
    QVERIFY(result.value(QStringLiteral("failures")).toArray().isEmpty());
    QVERIFY(!QFile::exists(foo.path()) && !QFile::exists(prefs.path()));
    // The bundle arrives in the Trash as a complete folder, with its contents still in place.
    QVERIFY(QFile::exists(t.trashFiles() + QStringLiteral("/Foo.app/Contents/Info.plist")));

    const Run apps = revav(t, {QStringLiteral("apps"), QStringLiteral("--json")});
    QCOMPARE(strings(apps.json().value(QStringLiteral("apps")).toArray(), QStringLiteral("url")),
             QStringList{bar.path()});
}

void TestUninstallCli::identifierWithoutTheShape_data()
{
    QTest::addColumn<QString>("identifier");
    // With "com" as the identifier, the rule that allows further dotted parts would take
    // com.example.Foo.plist and the preferences of countless other apps.
    QTest::newRow("one part") << "com";
    QTest::newRow("the vendor's prefix") << "com.apple";
    QTest::newRow("two parts") << "org.example";
    // This one has three parts like a usable identifier, and the blank alone rules it out.
    QTest::newRow("a blank") << "com.example.My App";
}

// Such an identifier would name the files of many applications: the app counts as one without an
// identifier and keeps only the places named after its bundle.
void TestUninstallCli::identifierWithoutTheShape()
{
    QFETCH(QString, identifier);
    TestDir t;
    const Location app = t.makeBundle(QStringLiteral("/Applications/Foo.app"), identifier);
    const Location cache = t.makeDir(QStringLiteral("Library/Caches/Foo"));
    // One entry for each way an identifier leads to files: a folder and a plist of exactly that
    // name, then longer names in Preferences, LaunchAgents, LaunchDaemons and
    // PrivilegedHelperTools.
    const QStringList others = {
        t.makeDir(QStringLiteral("Library/Application Support/") + identifier).path(),
        t.makeFile(QStringLiteral("Library/Preferences/") + identifier + QStringLiteral(".plist")).path(),
        t.makeFile(QStringLiteral("Library/Preferences/") + identifier + QStringLiteral(".other.plist"))
            .path(),
        t.makeFile(QStringLiteral("Library/LaunchAgents/") + identifier + QStringLiteral(".agent.plist"))
            .path(),
        t.makeFile(QStringLiteral("/Library/LaunchDaemons/") + identifier + QStringLiteral(".daemon.plist"))
            .path(),
        t.makeFile(QStringLiteral("/Library/PrivilegedHelperTools/") + identifier + QStringLiteral(".helper"))
            .path()};

    // The cache folder is found by the bundle's name, Foo, which doesn't depend on the identifier.
    const Run footprint = revav(t, {QStringLiteral("footprint"), app.path(), QStringLiteral("--json")});
    QCOMPARE(footprint.exitCode, 0);
    QCOMPARE(strings(footprint.json().value(QStringLiteral("items")).toArray(), QStringLiteral("id")),
             (QStringList{app.path(), cache.path()}));

    const Run run = revav(
        t, {QStringLiteral("uninstall"), app.path(), QStringLiteral("--yes"), QStringLiteral("--json")});
    QCOMPARE(run.exitCode, 0);
    // The count is the bundle plus the cache folder. It is checked along with the files below, so
    // that neither a wrong report nor a wrong move goes unnoticed.
    QCOMPARE(
        run.json().value(QStringLiteral("result")).toObject().value(QStringLiteral("movedCount")).toInt(), 2);
    for (const QString &other : others)
        QVERIFY2(QFile::exists(other), qPrintable(other));
}

// Two copies claim one identifier: the files and processes under it belong to the copy that stays.
void TestUninstallCli::identifierOfAnotherApp()
{
    TestDir t;
    // An identifier no other test uses: tests running side by side quit the processes of their own
    // fixtures by identifier, and every test's processes belong to the same user.
    const Location foo =
        FixtureApps::make(t, QStringLiteral("/Applications/Foo.app"), QStringLiteral("com.example.Twin"));
    const Location copy =
        FixtureApps::make(t, QStringLiteral("Applications/Other.app"), QStringLiteral("com.example.Twin"));
    // The last entry carries the bundle's name rather than the identifier. It stays as well,
    // unlike for an app whose identifier is merely unusable, where the places under the name are
    // still moved.
    const QStringList kept = {t.makeFile(QStringLiteral("Library/Preferences/com.example.Twin.plist")).path(),
                              t.makeDir(QStringLiteral("Library/Caches/com.example.Twin")).path(),
                              t.makeDir(QStringLiteral("Library/Caches/Foo")).path()};
    // Both copies must be running before the uninstall, so that the program has to tell them apart
    // by where they run from and not by their identifier.
    const auto fooProcess = FixtureApps::start(foo);
    const auto copyProcess = FixtureApps::start(copy);

    // The command compares the app with the others installed and reduces the list to the bundle.
    const Run footprint = revav(t, {QStringLiteral("footprint"), foo.path(), QStringLiteral("--json")});
    QCOMPARE(strings(footprint.json().value(QStringLiteral("items")).toArray(), QStringLiteral("id")),
             QStringList{foo.path()});

    const Run run = revav(
        t, {QStringLiteral("uninstall"), foo.path(), QStringLiteral("--yes"), QStringLiteral("--json")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(
        run.json().value(QStringLiteral("result")).toObject().value(QStringLiteral("movedCount")).toInt(), 1);
    QVERIFY(!QFile::exists(foo.path()));
    for (const QString &path : kept)
        QVERIFY2(QFile::exists(path), qPrintable(path));
    // The process inside the bundle was quit; the other copy's runs on.
    QVERIFY(fooProcess->waitForFinished(5000));
    // Here a false result is the success: the 200 ms ran out and the process had not ended.
    QVERIFY(!copyProcess->waitForFinished(200));
}

// One bundle in ~/Applications whose Info.plist would crash libplist: the commands that read every
// Info.plist go on, and the bundle counts as one without an identifier.
void TestUninstallCli::plantedInfoPlist()
{
    TestDir t;
    const Location planted = t.makeDir(QStringLiteral("Applications/Planted.app"));
    // The depth is what matters, not the size: a reader that calls itself once per level would
    // need 100000 nested calls.
    t.makeFile(QStringLiteral("Applications/Planted.app/Contents/Info.plist"),
               TestDir::nestedBinaryArrays(100000));
    const Location foo =
        t.makeBundle(QStringLiteral("/Applications/Foo.app"), QStringLiteral("com.example.Foo"));
    // Belongs to no installed app, so the scan below has exactly one thing to find.
    const Location leftover = t.makeFile(QStringLiteral("Library/Preferences/org.example.gone.plist"), "x");

    const Run apps = revav(t, {QStringLiteral("apps"), QStringLiteral("--json")});
    QCOMPARE(apps.exitCode, 0);
    const QJsonArray list = apps.json().value(QStringLiteral("apps")).toArray();
    QCOMPARE(strings(list, QStringLiteral("url")), (QStringList{foo.path(), planted.path()}));
    // The bundle is listed all the same, as its path doesn't depend on what the Info.plist holds.
    QVERIFY(list.at(1).toObject().value(QStringLiteral("bundleID")).isNull());

    // Finding leftovers also means reading the identifiers of the installed apps, so this run
    // meets the same file by another way. That only the one leftover is reported shows that the
    // scan got to its end.
    const Run scan =
        revav(t, {QStringLiteral("scan"), QStringLiteral("leftovers"), QStringLiteral("--json")});
    QCOMPARE(scan.exitCode, 0);
    QCOMPARE(strings(scan.json().value(QStringLiteral("items")).toArray(), QStringLiteral("id")),
             QStringList{leftover.path()});
}

// Puts an app of each of three kinds into one fixture, as they share a single list but are removed
// in different ways: a Flatpak needs its own command, while an AppImage is moved to the Trash like
// a bundle.
void TestUninstallCli::flatpaksAndAppImages()
{
    using namespace LinuxAppFixtures;
    TestDir t;
    const Location foo =
        t.makeBundle(QStringLiteral("/Applications/Foo.app"), QStringLiteral("com.example.Foo"));
    const Location notes =
        makeFlatpak(t, kUserInstallation, QStringLiteral("org.example.Notes"), QStringLiteral("Notes"));
    // The Flatpak's data folder in the home is named after its identifier and so belongs to its
    // footprint.
    const Location data = t.makeDir(QStringLiteral(".var/app/org.example.Notes"));
    // Its window class names its settings folder for sure, so the folder is moved with it.
    const Location editor = makeAppImage(t, QStringLiteral("Applications/Editor.AppImage"), 30000,
                                         QStringLiteral("com.example.Editor"), QStringLiteral("Editor"), {},
                                         QStringLiteral("Editor"));
    // Only names the place of the menu entry. The entry has to go to the Trash together with the
    // AppImage.
    const Location entry = t.path(QStringLiteral(".local/share/applications/com.example.Editor.desktop"));
    const Location settings = t.makeDir(QStringLiteral(".config/Editor"));

    const Run apps = revav(t, {QStringLiteral("apps"), QStringLiteral("--json")});
    QCOMPARE(apps.exitCode, 0);
    const QJsonArray list = apps.json().value(QStringLiteral("apps")).toArray();
    // The three lists are read from the same array, so equal positions describe the same app. The
    // order follows the names Editor, Foo and Notes and not the kinds.
    QCOMPARE(strings(list, QStringLiteral("url")), (QStringList{editor.path(), foo.path(), notes.path()}));
    QCOMPARE(strings(list, QStringLiteral("kind")), (QStringList{"appimage", "bundle", "flatpak"}));
    QCOMPARE(strings(list, QStringLiteral("bundleID")),
             (QStringList{"com.example.Editor", "com.example.Foo", "org.example.Notes"}));

    const Run footprint = revav(t, {QStringLiteral("footprint"), notes.path(), QStringLiteral("--json")});
    QCOMPARE(footprint.exitCode, 0);
    QCOMPARE(strings(footprint.json().value(QStringLiteral("items")).toArray(), QStringLiteral("id")),
             (QStringList{notes.path(), data.path()}));

    // Without a flatpak command nothing of the app is touched.
    const Run failed = revav(
        t, {QStringLiteral("uninstall"), notes.path(), QStringLiteral("--yes"), QStringLiteral("--json")},
        t.makeDir(QStringLiteral("/empty-path")).path());
    // PATH held nothing but an empty folder, so the flatpak command couldn't be found. The
    // arguments were fine, hence 1 and not 2.
    QCOMPARE(failed.exitCode, 1);
    const QJsonObject result = failed.json().value(QStringLiteral("result")).toObject();
    // The failures are plain strings here, so strings() is called without a key.
    QCOMPARE(strings(result.value(QStringLiteral("failures")).toArray()),
             QStringList{QStringLiteral("Notes couldn’t be removed: Flatpak isn’t installed.")});
    QCOMPARE(result.value(QStringLiteral("movedCount")).toInt(), 0);
    QCOMPARE(result.value(QStringLiteral("kind")).toString(), QStringLiteral("flatpak"));
    // Null because Flatpak removed nothing. The kind is still reported, so the result can be told
    // from that of a bundle.
    QVERIFY(result.value(QStringLiteral("removedByFlatpak")).isNull());
    QVERIFY(QFile::exists(notes.path()) && QFile::exists(data.path()));

    // Runs without a replaced PATH. The count of 3 below is the AppImage, its menu entry and its
    // settings folder.
    const Run moved = revav(
        t, {QStringLiteral("uninstall"), editor.path(), QStringLiteral("--yes"), QStringLiteral("--json")});
    QCOMPARE(moved.exitCode, 0);
    QCOMPARE(
        moved.json().value(QStringLiteral("result")).toObject().value(QStringLiteral("movedCount")).toInt(),
        3);
    // Checks both ends of each move: the item has left its place and lies in the Trash under its
    // own name.
    for (const Location &location : {editor, entry, settings})
        QVERIFY2(!QFile::exists(location.path()) &&
                     QFile::exists(t.trashFiles() + u'/' + location.fileName()),
                 location.c_str());

    // The file has the right suffix but lies directly in the home, where it isn't listed as an
    // app. The suffix alone doesn't make it acceptable.
    const Run notListed =
        revav(t, {QStringLiteral("footprint"), t.makeFile(QStringLiteral("Other.AppImage")).path()});
    QCOMPARE(notListed.exitCode, 2);
    QVERIFY(notListed.err.contains("is not an application bundle"));
}

// Follows an app installed by dpkg through listing, a question about further packages and the
// removal. Small scripts answer for the system's tools, so no package of the machine is touched.
void TestUninstallCli::packageApps()
{
    TestDir t;
    const Location entry = LinuxAppFixtures::makeDpkgApp(
        t, QStringLiteral("inkscape"), QStringLiteral("inkscape"), QStringLiteral("Inkscape"), 9);
    const Location settings = t.makeDir(QStringLiteral(".config/inkscape"));
    // The tools as they answer on a machine without PackageKit: pkexec notes what it was asked to run.
    const Location log = t.path(QStringLiteral("/pkexec.log"));
    // Writes a shell script under /tools and makes it executable, as a file without that
    // permission wouldn't be run when looked up through PATH.
    const auto tool = [&](const QString &name, const QByteArray &script) {
        const Location file = t.makeFile(QStringLiteral("/tools/") + name, "#!/bin/sh\n" + script);
        QFile::setPermissions(file.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    // Answers as a simulated removal: each "Remv" line names a package that would go. The second
    // one, inkscape-data, is what makes the later question necessary.
    tool(QStringLiteral("apt-get"),
         "echo 'NOTE: simulation'\necho 'Remv inkscape [1.2]'\necho 'Remv inkscape-data [1.2]'\n");
    tool(QStringLiteral("dbus-send"), "exit 1\n");
    // Records its arguments instead of running them. The log file therefore shows what was asked
    // for and, by being absent, that nothing was.
    tool(QStringLiteral("pkexec"), "echo \"$@\" > '" + log.native() + "'\n");
    // Used as the entire PATH, so the real tools of the same names can't be found. The scripts
    // still work, as they name their shell by its full path and use only echo and exit.
    const QString tools = t.path(QStringLiteral("/tools")).path();

    const Run apps = revav(t, {QStringLiteral("apps"), QStringLiteral("--json")});
    QCOMPARE(apps.exitCode, 0);
    const QJsonArray list = apps.json().value(QStringLiteral("apps")).toArray();
    QCOMPARE(strings(list, QStringLiteral("url")), QStringList{entry.path()});
    QCOMPARE(strings(list, QStringLiteral("kind")), QStringList{"package"});
    // The fixture gives the installed size as 9, counted in units of 1024 bytes, so 9216 is
    // expected.
    QCOMPARE(list.at(0).toObject().value(QStringLiteral("size")).toDouble(), 9 * 1024);

    const Run footprint = revav(t, {QStringLiteral("footprint"), entry.path(), QStringLiteral("--json")});
    QCOMPARE(strings(footprint.json().value(QStringLiteral("items")).toArray(), QStringLiteral("id")),
             (QStringList{entry.path(), settings.path()}));

    // Without --yes the simulation is still run, and its result is shown as text. Listing succeeds
    // even though a removal would need confirming.
    const Run listed = revav(t, {QStringLiteral("uninstall"), entry.path()}, tools);
    QCOMPARE(listed.exitCode, 0);
    QVERIFY2(listed.out.contains("The package manager would remove inkscape, inkscape-data;"), listed.out);

    // The removal would take another package: nothing happens until that is confirmed.
    const Run asked = revav(
        t, {QStringLiteral("uninstall"), entry.path(), QStringLiteral("--yes"), QStringLiteral("--json")},
        tools);
    QCOMPARE(asked.exitCode, 1);
    // The list has all packages that would go, including the app's own, and not just the
    // additional one.
    QCOMPARE(strings(asked.json().value(QStringLiteral("packagesToConfirm")).toArray()),
             (QStringList{"inkscape", "inkscape-data"}));
    // The missing log shows that pkexec was never started. The settings must stay as well, or a
    // refused removal would cost the user their data.
    QVERIFY(!QFile::exists(log.path()) && QFile::exists(settings.path()));

    // Only the additional package has to be named here, as the app's own is covered by --yes.
    const Run removed =
        revav(t,
              {QStringLiteral("uninstall"), entry.path(), QStringLiteral("--yes"),
               QStringLiteral("--also-remove"), QStringLiteral("inkscape-data"), QStringLiteral("--json")},
              tools);
    QCOMPARE(removed.exitCode, 0);
    const QJsonObject result = removed.json().value(QStringLiteral("result")).toObject();
    QCOMPARE(result.value(QStringLiteral("removedByPackageManager")).toString(), QStringLiteral("inkscape"));
    QCOMPARE(result.value(QStringLiteral("kind")).toString(), QStringLiteral("package"));
    QFile pkexec(log.path());
    QVERIFY(pkexec.open(QIODevice::ReadOnly));
    // Only the app's own package is passed on, as the other one goes with it by itself. The "--"
    // ends the options, so a package name can't be read as one, and the line break at the end
    // comes from echo.
    QCOMPARE(pkexec.readAll(), QByteArray("apt-get remove -y -- inkscape\n"));
    // The package manager doesn't handle files in the home, so the settings folder goes to the
    // Trash separately.
    QVERIFY(!QFile::exists(settings.path()) && QFile::exists(t.trashFiles() + QStringLiteral("/inkscape")));
    QVERIFY(QFile::exists(entry.path())); // the package manager's to remove, and here a stand-in did nothing
}

// Supplies a main() without a graphical interface. The generated file is included after it because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestUninstallCli)
#include "tst_uninstallcli.moc"
