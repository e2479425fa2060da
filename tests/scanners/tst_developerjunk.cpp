/*
 * Checks the scan for reclaimable developer files by building throwaway home and project folders
 * and comparing the resulting items with hand-written expectations. A test first lays out its
 * fixture in a TestDir, then calls scanDeveloperJunk, findNodeModules or oldToolchains, which find
 * the fixture without being handed it, and so the TestDir has to exist before the call. Project
 * folders are searched only when passed as an argument, while the other sources are looked up from
 * the home folder or from a tool's environment variable. Data functions supply rows to the test of
 * the same name. File times, permissions and environment variables are changed only after the
 * fixture parts they depend on are in place.
 */
#include "ScannerTestSupport.h"

#include "fs/FileSystem.h"
#include "platform/Cancellation.h"
#include "scanners/DeveloperJunkScanner.h"
#include "scanners/OldToolchains.h"
#include "support/TestDir.h"

#include <QScopeGuard>
#include <QTest>

#include <ftw.h>
#include <sys/stat.h>

using namespace ScannerTest;

namespace {

// The trailing slash lets the tests append a folder name directly.
const QString kXcode = QStringLiteral("Library/Developer/Xcode/");
// The tests derive the near misses from this value: left(27) is one letter short, and a letter put
// in front makes 29.
const QString kHash = QStringLiteral("abcdefghijklmnopqrstuvwxyzab"); // 28 lower-case letters

// A folder holding a little over 1,000,000 allocated bytes, the threshold of this scanner.
Location makeListedFolder(const TestDir &dir, const QString &relative, qint64 extra = 0)
{
    const Location folder = dir.makeDir(relative);
    // The last argument asks for a size at or above the target, so the folder just passes the
    // threshold. A test raises extra when it needs folders of clearly different sizes.
    makeFileNear(dir, relative + QStringLiteral("/content.bin"), 1'000'000 + extra, true);
    // The folder is returned rather than the file, because the folder is what the scan uses as an
    // item's id.
    return folder;
}

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one named after it plus
// "_data", running it once for each row. Renaming one of a pair therefore means renaming both. The
// tests share no fixture: each run builds its own TestDir.
class TestDeveloperJunkScanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void derivedDataNames_data();
    void derivedDataNames();
    void threshold_data();
    void threshold();
    void allSourcesInGroupOrder();
    void withoutProjectFolders();
    void findNodeModulesDepthAndNesting();
    void buildFolders();
    void projectKinds_data();
    void projectKinds();
    void projectLastChange();
    void toolHomes_data();
    void toolHomes();
    void oldToolchains_data();
    void oldToolchains();
    void overlappingProjectFolders();
    void cancelledScanAddsNothing();
    void unreadableFolders();
};

// The suffix is cut from the shown name only when it is a hyphen followed by exactly 28 lower-case
// letters. "MyApp-" plus the 28 letters becomes "MyApp", while 27 letters, 29 letters or capitals
// leave the folder name whole.
void TestDeveloperJunkScanner::derivedDataNames_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("hash suffix") << QStringLiteral("MyApp-") + kHash << QStringLiteral("MyApp");
    QTest::newRow("no suffix") << QStringLiteral("ModuleCache.noindex")
                               << QStringLiteral("ModuleCache.noindex");
    QTest::newRow("27 letters") << QStringLiteral("MyApp-") + kHash.left(27)
                                << QStringLiteral("MyApp-") + kHash.left(27);
    // The last 28 characters would match by themselves here, but the hyphen stands before the
    // extra "z", so the run is 29 long and nothing is cut.
    QTest::newRow("29 letters") << QStringLiteral("MyApp-z") + kHash << QStringLiteral("MyApp-z") + kHash;
    QTest::newRow("upper case") << QStringLiteral("MyApp-") + kHash.toUpper()
                                << QStringLiteral("MyApp-") + kHash.toUpper();
    // Only the final hyphen and its letters go; the earlier hyphens belong to the name.
    QTest::newRow("hyphens in name") << QStringLiteral("My-Big-App-") + kHash << QStringLiteral("My-Big-App");
}

void TestDeveloperJunkScanner::derivedDataNames()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    TestDir dir;
    const Location entry = makeListedFolder(dir, kXcode + QStringLiteral("DerivedData/") + folder);

    // No project folders are passed, so the DerivedData folder is the only thing that can be
    // listed.
    const QList<CleanItem> items = scanDeveloperJunk({});
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].id, entry);
    QCOMPARE(items[0].name, name);
    // The detail keeps the real folder name, hash included, even when the shown name is shortened,
    // so two folders of one project can still be told apart.
    QCOMPARE(items[0].detail, QStringLiteral("~/Library/Developer/Xcode/DerivedData/") + folder);
}

// Each source has one row just below the threshold and one at it. The path names the file that is
// sized; the item expected from it is the folder holding that file.
void TestDeveloperJunkScanner::threshold_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("atOrAbove");
    QTest::newRow("DerivedData below") << kXcode + QStringLiteral("DerivedData/App/x") << false;
    QTest::newRow("DerivedData at") << kXcode + QStringLiteral("DerivedData/App/x") << true;
    QTest::newRow("package cache below") << QStringLiteral(".npm/_cacache/x") << false;
    QTest::newRow("package cache at") << QStringLiteral(".npm/_cacache/x") << true;
    QTest::newRow("node_modules below") << QStringLiteral("Code/web/node_modules/x") << false;
    QTest::newRow("node_modules at") << QStringLiteral("Code/web/node_modules/x") << true;
    QTest::newRow("build folder below") << QStringLiteral("Code/crawler/target/x") << false;
    QTest::newRow("build folder at") << QStringLiteral("Code/crawler/target/x") << true;
    QTest::newRow("toolchain below") << QStringLiteral(".nvm/versions/node/v18.19.0/x") << false;
    QTest::newRow("toolchain at") << QStringLiteral(".nvm/versions/node/v18.19.0/x") << true;
}

void TestDeveloperJunkScanner::threshold()
{
    QFETCH(QString, path);
    QFETCH(bool, atOrAbove);
    TestDir dir;
    // This marker makes "target" a build folder in the two crawler rows. It is in place for the
    // other rows too, where no "target" exists for it to prove.
    dir.makeFile(QStringLiteral("Code/crawler/Cargo.toml"));
    // The default alias points at v20.11.0, which leaves v18.19.0 as an old toolchain. Without a
    // default that resolves to an installed version no Node version would be listed, and the
    // "toolchain at" row would fail.
    dir.makeFile(QStringLiteral(".nvm/alias/default"), "v20.11.0\n");
    dir.makeDir(QStringLiteral(".nvm/versions/node/v20.11.0"));
    // Allocated sizes move in whole blocks, so exactly 1,000,000 is generally out of reach. With
    // 4096-byte blocks, for instance, 244 blocks give 999,424 bytes and 245 give 1,003,520, the
    // closest values on either side.
    const Location file = makeFileNear(dir, path, 1'000'000, atOrAbove);
    const qint64 size = TestDir::allocated(file);
    // Confirms the fixture before the scan is judged: on a file system that allocates differently,
    // the file might land on the wrong side and the later comparison would blame the scanner.
    QVERIFY2(atOrAbove ? size >= 1'000'000 : size < 1'000'000, "fixture does not straddle the threshold");

    const QList<CleanItem> items = scanDeveloperJunk({dir.path(QStringLiteral("Code"))});
    QCOMPARE(items.size(), atOrAbove ? 1 : 0);
    if (atOrAbove) {
        QCOMPARE(items[0].id, file.parent());
        // The item's size has to equal the allocation of its single file, so the folder entry
        // itself adds nothing to the total.
        QCOMPARE(items[0].size, size);
    }
}

// Fills every group once and compares order, names, details, default selection and sizes in one
// scan. A change to the order of the groups, or of the sources inside one, has to be repeated in
// the three lists below.
void TestDeveloperJunkScanner::allSourcesInGroupOrder()
{
    TestDir dir;
    const QDateTime old = QDateTime(QDate(2023, 5, 6), QTime(7, 8, 9), Qt::UTC);
    // The old toolchain is the largest, DerivedData the smallest: the order is the sources', not sizes'.
    dir.makeFile(QStringLiteral(".pyenv/version"), "3.12.1\n");
    // The version named as the global one must be installed, or the scan would treat no Python
    // version as old.
    dir.makeDir(QStringLiteral(".pyenv/versions/3.12.1"));
    const Location python = makeListedFolder(dir, QStringLiteral(".pyenv/versions/3.11.4"), 7'000'000);
    dir.makeFile(QStringLiteral("Code/web/requirements.txt"));
    const Location venv = makeListedFolder(dir, QStringLiteral("Code/web/.venv"), 6'000'000);
    const Location nodeModules = makeListedFolder(dir, QStringLiteral("Code/web/node_modules"), 5'000'000);
    // Cargo is made about 2,000,000 bytes larger than Homebrew and yet is expected after it, which
    // shows that order inside a group does not follow size either.
    const Location cargo = makeListedFolder(dir, QStringLiteral(".cargo/registry/cache"), 2'000'000);
    const Location homebrew = makeListedFolder(dir, QStringLiteral("Library/Caches/Homebrew"));
    const Location archive =
        makeListedFolder(dir, kXcode + QStringLiteral("Archives/2024-03-01/App.xcarchive"));
    // A large plain file beside the archive must not become an item.
    makeFileNear(dir, kXcode + QStringLiteral("Archives/2024-03-01/notes.txt"), 2'000'000, true);
    // The extension is matched with its case, so this folder is expected to stay out of the list
    // although it is large enough.
    makeListedFolder(dir, kXcode + QStringLiteral("Archives/2024-03-01/Other.XCARCHIVE"));
    // Created before the iOS folder but expected after it, so the order of creation has no say in
    // the result.
    const Location tvos = makeListedFolder(dir, kXcode + QStringLiteral("tvOS DeviceSupport/17.0 (21J354)"));
    const Location ios = makeListedFolder(dir, kXcode + QStringLiteral("iOS DeviceSupport/17.2 (21C62)"));
    const Location simulators =
        makeListedFolder(dir, QStringLiteral("Library/Developer/CoreSimulator/Caches"));
    const Location derived = makeListedFolder(dir, kXcode + QStringLiteral("DerivedData/MyApp-") + kHash);
    // Done after the folder is filled, because creating a file in a folder renews the folder's own
    // modification time. Only the folder is set back; its content stays new, so the date checked
    // at the end can come only from the folder.
    TestDir::setTimes(derived, old);

    const QList<CleanItem> items = scanDeveloperJunk({dir.path(QStringLiteral("Code"))});
    // Compares the groups in the order they come out of the scan. The comparison of ids after it
    // pins the order within each group and the total of ten items.
    QCOMPARE(groupOrder(items),
             (QStringList{"Xcode DerivedData", "Simulators", "Device support files", "Xcode archives",
                          "Package caches", "node_modules", "Build folders", "Old toolchains"}));
    QCOMPARE(ids(items), (QList<Location>{derived, simulators, ios, tvos, archive, homebrew, cargo,
                                          nodeModules, venv, python}));
    for (const CleanItem &item : items) {
        // The size is measured again by walking the item's folder, so it is checked without
        // repeating the numbers used to build it.
        QCOMPARE(item.size, treeAllocated(item.id));
        QCOMPARE(item.group, item.groupID);
    }

    struct Expected
    {
        QString name;
        QString detail;
        bool selected;
    };
    // Listed in the same order as the ids above, since the loop pairs the two by index. Sources
    // that can be rebuilt or downloaded again without a project at hand are preselected, namely
    // DerivedData, simulator caches and package caches; the others wait for the user's choice. The
    // date in the archive's detail is the name of the folder that holds it.
    const QList<Expected> expected = {
        {"MyApp", "~/Library/Developer/Xcode/DerivedData/MyApp-" + kHash, true},
        {"Simulator caches", "~/Library/Developer/CoreSimulator/Caches", true},
        {"iOS 17.2 (21C62)", "~/Library/Developer/Xcode/iOS DeviceSupport/17.2 (21C62)", false},
        {"tvOS 17.0 (21J354)", "~/Library/Developer/Xcode/tvOS DeviceSupport/17.0 (21J354)", false},
        {"App", "Archived 2024-03-01 · keep it if you need its crash logs", false},
        {"Homebrew", "~/Library/Caches/Homebrew", true},
        {"Cargo registry", "~/.cargo/registry/cache", true},
        {"web", "~/Code/web", false},
        {"web · .venv", "~/Code/web", false},
        {"Python 3.11.4", "~/.pyenv/versions/3.11.4", false},
    };
    // The index stays in range because the ids comparison has already returned from the test
    // unless there were exactly ten items.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(items[i].name, expected[i].name);
        QCOMPARE(items[i].detail, expected[i].detail);
        QCOMPARE(items[i].selectedByDefault, expected[i].selected);
    }
    QCOMPARE(items[0].date, std::optional<QDateTime>(old));
}

// Covers a scan without usable project folders: the sources of the home folder still appear, while
// the node_modules folder under Code stays out because Code is not passed.
void TestDeveloperJunkScanner::withoutProjectFolders()
{
    TestDir dir;
    const Location derived = makeListedFolder(dir, kXcode + QStringLiteral("DerivedData/App"));
    const Location pip = makeListedFolder(dir, QStringLiteral("Library/Caches/pip"));
    makeListedFolder(dir, QStringLiteral("Code/web/node_modules"));

    QCOMPARE(ids(scanDeveloperJunk({})), (QList<Location>{derived, pip}));
    // A project folder that does not exist finds nothing and costs nothing else.
    QCOMPARE(ids(scanDeveloperJunk({dir.path(QStringLiteral("Missing"))})), (QList<Location>{derived, pip}));
}

void TestDeveloperJunkScanner::findNodeModulesDepthAndNesting()
{
    TestDir dir;
    const QString project = QStringLiteral("Code/project/");
    const Location top = dir.makeDir(project + QStringLiteral("node_modules"));
    // Lies inside a node_modules folder that is itself reported, so it must not be reported a
    // second time.
    dir.makeDir(project + QStringLiteral("node_modules/pkg/node_modules"));
    const Location level6 = dir.makeDir(project + QStringLiteral("a/b/c/d/e/node_modules"));
    // No depth is too deep.
    const Location level12 = dir.makeDir(project + QStringLiteral("a/b/c/d/e/f/g/h/i/j/k/node_modules"));
    // Hidden folders and packages such as "Tool.app" are not entered, so what lies in them stays
    // out of the result.
    dir.makeDir(project + QStringLiteral(".hidden/node_modules"));
    dir.makeDir(project + QStringLiteral("Tool.app/node_modules"));
    // The name alone is not enough. A plain file, a link and a differently capitalised name must
    // all be left out; following the link would report the first folder again under a second path.
    dir.makeFile(project + QStringLiteral("x/node_modules"));
    dir.makeLink(project + QStringLiteral("y/node_modules"), top.native());
    dir.makeDir(project + QStringLiteral("Node_Modules"));

    QList<Location> found = findNodeModules(dir.path(QStringLiteral("Code/project")));
    // The order of the walk is no part of what is tested, so both lists are sorted before they are
    // compared.
    std::sort(found.begin(), found.end());
    QList<Location> expected = {top, level6, level12};
    std::sort(expected.begin(), expected.end());
    QCOMPARE(found, expected);
    // A folder that does not exist gives an empty list, not an error.
    QVERIFY(findNodeModules(dir.path(QStringLiteral("Code/missing"))).isEmpty());
}

// Builds many small projects at once and expects exactly the build folders their markers prove.
// The lambda creates each project and records the expected item, so adding a supported tool takes
// one call.
void TestDeveloperJunkScanner::buildFolders()
{
    TestDir dir;
    const QString code = QStringLiteral("Code/");
    struct Expected
    {
        QString folder;
        QString name;
    };
    QList<Expected> expected;
    // A project with its marker beside each build folder that marker proves.
    auto project = [&](const QString &name, const QString &marker,
                       const QList<std::pair<QString, QString>> &builds) {
        dir.makeFile(code + name + u'/' + marker, "marker");
        for (const auto &[folder, kind] : builds) {
            makeListedFolder(dir, code + name + u'/' + folder);
            // The shown name uses only the last part of the project path: "a/b/c/d/deep" with
            // "target" is expected as "deep · Rust target".
            expected.append(
                {code + name + u'/' + folder, name.section(u'/', -1) + QStringLiteral(" · ") + kind});
        }
    };
    // The same folder name means different things beside different markers: "target" is a Rust
    // product next to Cargo.toml and a Maven product next to pom.xml.
    project(QStringLiteral("crawler"), QStringLiteral("Cargo.toml"), {{"target", "Rust target"}});
    project(QStringLiteral("shop"), QStringLiteral("pom.xml"), {{"target", "Maven target"}});
    // One marker can prove several folders, and each becomes an item of its own.
    project(QStringLiteral("android"), QStringLiteral("build.gradle"),
            {{"build", "Gradle build"}, {".gradle", ".gradle"}});
    project(QStringLiteral("kotlin"), QStringLiteral("build.gradle.kts"),
            {{"build", "Gradle build"}, {".gradle", ".gradle"}});
    project(QStringLiteral("lib"), QStringLiteral("pyproject.toml"),
            {{".tox", ".tox"},
             {".nox", ".nox"},
             {".mypy_cache", ".mypy_cache"},
             {".pytest_cache", ".pytest_cache"},
             {".ruff_cache", ".ruff_cache"},
             {".venv", ".venv"}});
    project(QStringLiteral("legacy"), QStringLiteral("setup.py"), {{".venv", ".venv"}});
    project(QStringLiteral("configured"), QStringLiteral("setup.cfg"), {{".tox", ".tox"}});
    project(QStringLiteral("tested"), QStringLiteral("tox.ini"), {{".nox", ".nox"}});
    project(QStringLiteral("scripts"), QStringLiteral("requirements.txt"), {{".venv", ".venv"}});
    project(QStringLiteral("swifty"), QStringLiteral("Package.swift"), {{".build", "Swift .build"}});
    project(QStringLiteral("ziggy"), QStringLiteral("build.zig"),
            {{"zig-cache", "zig-cache"}, {".zig-cache", ".zig-cache"}});
    project(QStringLiteral("stacked"), QStringLiteral("stack.yaml"), {{".stack-work", ".stack-work"}});
    project(QStringLiteral("cabal"), QStringLiteral("parser.cabal"), {{"dist-newstyle", "dist-newstyle"}});
    project(QStringLiteral("phoenix"), QStringLiteral("mix.exs"), {{"_build", "Elixir _build"}});
    project(QStringLiteral("flutter"), QStringLiteral("pubspec.yaml"), {{".dart_tool", ".dart_tool"}});
    project(QStringLiteral("a/b/c/d/deep"), QStringLiteral("Cargo.toml"), {{"target", "Rust target"}});
    project(QStringLiteral("deeper/a/b/c/d/e"), QStringLiteral("Cargo.toml"), {{"target", "Rust target"}});

    // Not build products, though each is large and named like one.
    const QStringList unproven = {
        QStringLiteral("plain/target"),                // no marker at all
        QStringLiteral("plain/.venv"),                 // hidden, no marker: skipped like any hidden folder
        QStringLiteral("mixed/target"),                // beside a marker of another tool
        QStringLiteral("dirmarker/target"),            // Cargo.toml is a folder
        QStringLiteral("bare/dist-newstyle"),          // only a file named ".cabal"
        QStringLiteral("web/node_modules/pkg/target"), // node_modules is never entered
        QStringLiteral(".hidden/target"),              // hidden project folders are not entered
        QStringLiteral("Tool.app/target"),             // nor are packages
        QStringLiteral("crawler/target/sub/target"),   // nor a recorded build folder
    };
    // These are filled past the threshold too, so when one is absent from the result its size
    // cannot be the reason.
    for (const QString &folder : unproven)
        makeListedFolder(dir, code + folder);
    // A Gradle marker proves "build" and ".gradle" but not "target", so the mixed project yields
    // nothing.
    dir.makeFile(code + QStringLiteral("mixed/build.gradle"));
    dir.makeDir(code + QStringLiteral("dirmarker/Cargo.toml"));
    dir.makeFile(code + QStringLiteral("bare/.cabal"));
    // This marker and the three after it would prove the "target" beside them. Those folders stay
    // out only because the walk never gets there.
    dir.makeFile(code + QStringLiteral("web/node_modules/pkg/Cargo.toml"));
    dir.makeFile(code + QStringLiteral(".hidden/Cargo.toml"));
    dir.makeFile(code + QStringLiteral("Tool.app/Cargo.toml"));
    dir.makeFile(code + QStringLiteral("crawler/target/sub/Cargo.toml"));
    // A folder named like a build folder but unproven is walked like any other.
    project(QStringLiteral("plain/target/inner"), QStringLiteral("Cargo.toml"), {{"target", "Rust target"}});
    // A link is never a build folder, even beside its marker.
    dir.makeFile(code + QStringLiteral("linked/Cargo.toml"));
    // The link leads to a real build folder that is already expected under its own path, so
    // following it would list the same data twice.
    dir.makeLink(code + QStringLiteral("linked/target"),
                 dir.path(code + QStringLiteral("crawler/target")).native());
    const Location web = makeListedFolder(dir, code + QStringLiteral("web/node_modules"));

    const QList<CleanItem> items = scanDeveloperJunk({dir.path(QStringLiteral("Code"))});
    // Besides the group order this establishes that the list is not empty, which the calls to
    // first() and sliced(1) below rely on.
    QCOMPARE(groupOrder(items), (QStringList{"node_modules", "Build folders"}));
    QCOMPARE(ids(items).first(), web);

    QStringList found;
    for (const CleanItem &item : items.sliced(1)) {
        QCOMPARE(item.group, QStringLiteral("Build folders"));
        QVERIFY(!item.selectedByDefault);
        // The detail shows the project folder and not the build folder, whose kind is already in
        // the name.
        QCOMPARE(item.detail, FileSystem::displayPath(item.id.parent()));
        QCOMPARE(item.size, treeAllocated(item.id));
        // Path and name are joined into one string so that both are compared together and a
        // failure shows which folder is wrong. Sorting both lists leaves the order inside the
        // group untested here.
        found.append(item.id.path() + QStringLiteral(" = ") + item.name);
    }
    QStringList wanted;
    for (const Expected &e : std::as_const(expected))
        wanted.append(dir.path(e.folder).path() + QStringLiteral(" = ") + e.name);
    found.sort();
    wanted.sort();
    QCOMPARE(found, wanted);

    // The walk that finds build folders finds node_modules exactly as before.
    QCOMPARE(findNodeModules(dir.path(QStringLiteral("Code"))), QList<Location>{web});
}

// Each row puts marker files in a project, fills one candidate folder and names the kind expected
// for it. Most kinds are followed by a counterexample in which the folder is the same but the
// marker is absent, of the wrong type or too weak.
void TestDeveloperJunkScanner::projectKinds_data()
{
    QTest::addColumn<QStringList>("files"); // in the project; a trailing "/" makes a folder
    QTest::addColumn<QString>("candidate"); // filled past the threshold
    QTest::addColumn<QString>("kind");      // empty when it is not taken

    // The typed QStringList parameter lets the rows use plain braces, which the stream operator of
    // a test row could not take directly.
    const auto row = [](const char *name, const QStringList &files, const char *candidate, const char *kind) {
        QTest::newRow(name) << files << QString::fromLatin1(candidate) << QString::fromLatin1(kind);
    };
    row("cargo", {"Cargo.toml"}, "target", "Rust target");
    row("target alone", {"README.md"}, "target", "");
    row("sbt", {"build.sbt"}, "target", "SBT target");
    // The files inside an sbt "project" folder do not count as a marker; build.sbt has to be
    // there.
    row("sbt project folder only", {"project/build.properties"}, "target", "");
    row("gradle settings", {"settings.gradle.kts"}, "build", "Gradle build");
    row("flutter build", {"pubspec.yaml"}, "build", "Flutter build");
    row("build beside a Makefile", {"Makefile"}, "build", "");
    row("elixir deps", {"mix.exs"}, "deps", "Elixir deps");
    row("deps alone", {"Makefile"}, "deps", "");
    row("cabal project", {"cabal.project"}, "dist-newstyle", "dist-newstyle");
    row("zig zon", {"build.zig.zon"}, ".zig-cache", ".zig-cache");
    row("swift without manifest", {"Makefile"}, ".build", "");
    // A virtual environment is recognised by the pyvenv.cfg inside it, so the folder may have any
    // name and needs no marker beside it.
    row("venv any name", {"env/pyvenv.cfg"}, "env", "Python venv");
    row("hidden venv", {".venv/pyvenv.cfg"}, ".venv", "Python venv");
    // The folder holds both a pyvenv.cfg and a project marker, so it is treated as the project
    // itself and must not be offered as a product.
    row("venv that is the project", {"tool/pyvenv.cfg", "tool/pyproject.toml"}, "tool", "");
    // The trailing slash makes pyvenv.cfg a folder, and only a file counts as a marker.
    row("pyvenv.cfg a folder", {"env/pyvenv.cfg/"}, "env", "");
    row("cmake out of source", {"CMakeLists.txt", "cmake-build-debug/CMakeCache.txt"}, "cmake-build-debug",
        "CMake build");
    // Here the cache file lies among the sources, in the folder that also holds CMakeLists.txt.
    // Listing it would offer the sources for removal.
    row("cmake in source", {"src/CMakeLists.txt", "src/CMakeCache.txt"}, "src", "");
    row("dotnet bin", {"App.csproj"}, "bin", ".NET bin");
    row("fsharp obj", {"Lib.fsproj"}, "obj", ".NET obj");
    row("bin alone", {"install.sh"}, "bin", "");
    row("csproj a folder", {"App.csproj/"}, "bin", "");
    row("unreal intermediate", {"Game.uproject"}, "Intermediate", "Unreal Intermediate");
    row("unreal saved", {"Game.uproject"}, "Saved", "Unreal Saved");
    row("unreal binaries", {"Game.uproject"}, "Binaries", "Unreal Binaries");
    row("saved alone", {"notes.txt"}, "Saved", "");
    row("unity library", {"ProjectSettings/ProjectVersion.txt"}, "Library", "Unity Library");
    row("unity temp", {"ProjectSettings/ProjectVersion.txt"}, "Temp", "Unity Temp");
    row("unity obj", {"ProjectSettings/ProjectVersion.txt"}, "Obj", "Unity Obj");
    // An empty ProjectSettings folder is not enough; the version file inside it is what identifies
    // a Unity project.
    row("library without version", {"ProjectSettings/"}, "Library", "");
    row("godot", {"project.godot"}, ".godot", ".godot");
    row("godot without project", {"scene.tscn"}, ".godot", "");
    row("jupyter", {"analysis.ipynb"}, ".ipynb_checkpoints", ".ipynb_checkpoints");
    row("checkpoints without notebook", {"analysis.py"}, ".ipynb_checkpoints", "");
    row("next", {"package.json"}, ".next", "Next.js .next");
    row("nuxt", {"package.json"}, ".nuxt", "Nuxt .nuxt");
    row("turbo", {"turbo.json"}, ".turbo", "Turborepo .turbo");
    row("parcel", {"package.json"}, ".parcel-cache", ".parcel-cache");
    row("sveltekit", {"package.json"}, ".svelte-kit", ".svelte-kit");
    row("next without package", {"index.html"}, ".next", "");
    // The candidate lies two levels down, in a hidden folder. Its item still has to be named after
    // the project, "app · Angular cache", and not after ".angular".
    row("angular", {"angular.json"}, ".angular/cache", "Angular cache");
    row("angular cache without workspace", {"package.json"}, ".angular/cache", "");
    row("terraform", {"main.tf"}, ".terraform", ".terraform");
    // A variables file, whose extension only starts like ".tf", does not prove a Terraform
    // project.
    row("terraform variables only", {"terraform.tfvars"}, ".terraform", "");
}

// Each kind is found deep below the project folder, named after its project and not entered.
void TestDeveloperJunkScanner::projectKinds()
{
    QFETCH(QStringList, files);
    QFETCH(QString, candidate);
    QFETCH(QString, kind);
    TestDir dir;
    // The project lies nine folders below Code, and its last part, "app", is what the expected
    // names begin with.
    const QString project = QStringLiteral("Code/clients/a/b/c/d/e/f/app/");
    for (const QString &file : files) {
        if (file.endsWith(u'/'))
            dir.makeDir(project + file);
        else
            dir.makeFile(project + file, "marker");
    }
    const Location folder = makeListedFolder(dir, project + candidate);
    // Inside a product, a second one is never listed on its own.
    dir.makeFile(project + candidate + QStringLiteral("/inner/Cargo.toml"));
    makeListedFolder(dir, project + candidate + QStringLiteral("/inner/target"));

    const QList<CleanItem> items = scanDeveloperJunk({dir.path(QStringLiteral("Code"))});
    // A hidden candidate that is not taken, such as ".next" without package.json, is not entered,
    // so the list is empty and the loop has nothing to compare.
    if (kind.isEmpty()) {
        // Walked like any folder when not hidden: only the product inside it is found.
        for (const CleanItem &item : items)
            QCOMPARE(item.id, folder.child(QByteArrayLiteral("inner/target")));
        return;
    }
    QCOMPARE(ids(items), QList<Location>{folder});
    QCOMPARE(items[0].group, QStringLiteral("Build folders"));
    QCOMPARE(items[0].name, QStringLiteral("app · ") + kind);
    // Drops the trailing slash of the project path, giving "~/Code/clients/a/b/c/d/e/f/app".
    QCOMPARE(items[0].detail, QStringLiteral("~/") + project.chopped(1));
}

// Checks that an item's date is the last change of its project's own content. Three dates keep the
// cases apart: old is 2021-03-04, edited is 400 days on at 2022-04-08, and later is 300 days after
// that at 2023-02-02.
void TestDeveloperJunkScanner::projectLastChange()
{
    TestDir dir;
    const QDateTime old = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC);
    const QDateTime edited = old.addDays(400);
    const QDateTime later = edited.addDays(300);
    dir.makeFile(QStringLiteral("Code/web/package.json"));
    dir.makeFile(QStringLiteral("Code/web/src/views/home/page.js"));
    dir.makeFile(QStringLiteral("Code/web/.env"));
    dir.makeFile(QStringLiteral("Code/web/.git/index"));
    makeListedFolder(dir, QStringLiteral("Code/web/node_modules"));
    makeListedFolder(dir, QStringLiteral("Code/web/.next"));
    dir.makeFile(QStringLiteral("Code/tool/Cargo.toml"));
    const Location target = makeListedFolder(dir, QStringLiteral("Code/tool/target"));
    // Static because nftw takes a plain function pointer: a lambda converts to one only without
    // captures, and a static variable can be used without being captured.
    static QDateTime stamp;
    // Everything made so far gets the old date in one walk, which has to follow the last file
    // creation, since creating a file renews its folder's time. The walk does not follow links and
    // visits a folder after its content, with at most 16 directories held open.
    stamp = old;
    ::nftw(
        dir.path(QStringLiteral("Code")).c_str(),
        [](const char *path, const struct stat *, int, FTW *) {
            TestDir::setTimes(Location::fromNative(path), stamp);
            // Any value other than zero would end the walk early and leave the rest with its
            // creation time.
            return 0;
        },
        16, FTW_PHYS | FTW_DEPTH);
    // What the project holds changed last deep inside it; its own products, hidden folders and
    // its folder changed later still, and do not count.
    TestDir::setTimes(dir.path(QStringLiteral("Code/web/src/views/home/page.js")), edited);
    // If any of these counted, the items of web would show the later date instead of the edited
    // one.
    for (const char *newer : {"Code/web/node_modules", "Code/web/node_modules/content.bin", "Code/web/.next",
                              "Code/web/.git", "Code/web/.git/index", "Code/web"})
        TestDir::setTimes(dir.path(QString::fromLatin1(newer)), later);
    // A project holding nothing but its product shows the product's own date.
    dir.makeDir(QStringLiteral("Code/empty"));
    // The environment is proven by its own pyvenv.cfg, so the project needs no marker file. A
    // marker would be content of the project and would supply a date of its own.
    makeListedFolder(dir, QStringLiteral("Code/empty/.venv"));
    dir.makeFile(QStringLiteral("Code/empty/.venv/pyvenv.cfg"));
    // Comes after both files are written, because each of them renews the folder's time.
    TestDir::setTimes(dir.path(QStringLiteral("Code/empty/.venv")), later);

    const QList<CleanItem> items = scanDeveloperJunk({dir.path(QStringLiteral("Code"))});
    // The four are the node_modules and .next folders of web, the target of tool and the .venv of
    // empty.
    QCOMPARE(items.size(), 4);
    for (const CleanItem &item : items) {
        const QString project = item.id.parent().fileName();
        // Both items of web share the date of page.js, tool has only its old Cargo.toml to go by,
        // and empty falls back to the date of its .venv.
        const QDateTime expected = project == u"web" ? edited : project == u"tool" ? old : later;
        QCOMPARE(item.date, std::optional<QDateTime>(expected));
    }
    QVERIFY(find(items, target));
}

void TestDeveloperJunkScanner::toolHomes_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QString>("value");     // "/opt..." is below the fixture's system root
    QTest::addColumn<QString>("home");      // the tool's default place in the home folder
    QTest::addColumn<QStringList>("files"); // "path=content" or "folder/", in both places
    QTest::addColumn<QString>("listed");    // filled past the threshold in both places
    QTest::addColumn<QString>("name");

    // The files name a default toolchain and install it, which is what turns 1.70.0 into an old
    // one. The pyenv and nvm rows are built the same way.
    QTest::newRow("RUSTUP_HOME") << QByteArray("RUSTUP_HOME") << "/opt/rustup"
                                 << ".rustup"
                                 << QStringList{"settings.toml=default_toolchain = \"stable\"\n",
                                                "toolchains/stable/"}
                                 << "toolchains/1.70.0"
                                 << "Rust 1.70.0";
    QTest::newRow("CARGO_HOME") << QByteArray("CARGO_HOME") << "/opt/cargo"
                                << ".cargo" << QStringList{} << "registry/cache"
                                << "Cargo registry";
    QTest::newRow("PYENV_ROOT") << QByteArray("PYENV_ROOT") << "/opt/pyenv"
                                << ".pyenv" << QStringList{"version=3.12.1\n", "versions/3.12.1/"}
                                << "versions/3.11.4"
                                << "Python 3.11.4";
    QTest::newRow("NVM_DIR") << QByteArray("NVM_DIR") << "/opt/nvm"
                             << ".nvm" << QStringList{"alias/default=v20.11.0\n", "versions/node/v20.11.0/"}
                             << "versions/node/v18.19.0"
                             << "Node v18.19.0";
    // The variable names the cache itself, so there is no folder below it to fill and the base is
    // the listed folder.
    QTest::newRow("GOMODCACHE") << QByteArray("GOMODCACHE") << "/opt/gomod"
                                << "go/pkg/mod" << QStringList{} << QString() << "Go modules";
    // GOPATH may hold several folders separated by colons; the module cache is expected in the
    // first.
    QTest::newRow("GOPATH list") << QByteArray("GOPATH") << "/opt/go:/opt/other"
                                 << "go" << QStringList{} << "pkg/mod"
                                 << "Go modules";
    QTest::newRow("GRADLE_USER_HOME") << QByteArray("GRADLE_USER_HOME") << "/opt/gradle"
                                      << ".gradle" << QStringList{} << "caches"
                                      << "Gradle";
    // A relative value leaves the default place in force, so the item is expected there.
    QTest::newRow("relative CARGO_HOME") << QByteArray("CARGO_HOME") << "cargo"
                                         << ".cargo" << QStringList{} << "registry/cache"
                                         << "Cargo registry";
}

// A tool's variable moves where its caches and toolchains are looked up, and the default place is
// then no longer the tool's. A relative value is ignored, as the tools ignore it.
void TestDeveloperJunkScanner::toolHomes()
{
    QFETCH(QByteArray, variable);
    QFETCH(QString, value);
    QFETCH(QString, home);
    QFETCH(QStringList, files);
    QFETCH(QString, listed);
    QFETCH(QString, name);
    TestDir dir;
    const bool absolute = value.startsWith(u'/');
    // Takes the first entry of a list, so "/opt/go:/opt/other" gives "/opt/go". For a relative
    // value both bases are the default place.
    const QString moved = absolute ? value.section(u':', 0, 0) : home;
    // The replacement changes value itself, so the two lines above must read it first. Every
    // "/opt" in it gets the fixture's system root in front, including the second entry of a list.
    qputenv(variable.constData(),
            value.replace(QStringLiteral("/opt"), dir.systemRoot() + QStringLiteral("/opt")).toUtf8());
    // Qt Test's checks return from the function when they fail, so the variable is cleared by a
    // guard. Otherwise it would carry over into the rows and tests that follow.
    const auto restore = qScopeGuard([&] { qunsetenv(variable.constData()); });
    QList<Location> folders;
    // The order matters below: folders[0] is the place the variable names and folders[1] the
    // default one.
    for (const QString &base : {moved, home}) {
        // An entry is split at its first "=" only, because the content can hold more:
        // "settings.toml=default_toolchain = ..." gives the path "settings.toml" and keeps the
        // second "=" in the content.
        for (const QString &file : std::as_const(files)) {
            if (file.endsWith(u'/'))
                dir.makeDir(base + u'/' + file);
            else
                dir.makeFile(base + u'/' + file.section(u'=', 0, 0), file.section(u'=', 1).toUtf8());
        }
        folders.append(makeListedFolder(dir, listed.isEmpty() ? base : base + u'/' + listed));
    }

    const QList<CleanItem> items = scanDeveloperJunk({});
    const CleanItem *item = find(items, folders[0]);
    // Has to come before the pointer is used, since find gives null when the folder is not listed.
    QVERIFY(item);
    QCOMPARE(item->name, name);
    // With an absolute value the default place must be gone from the list although it is large
    // enough. With a relative one both entries are the same folder, which must be listed.
    QCOMPARE(find(items, folders[1]) != nullptr, !absolute);
}

// The rule behind the rows is that toolchains count as old only when the ones in use are known. If
// the configuration is absent, unreadable or names something not installed, the expected list is
// empty.
void TestDeveloperJunkScanner::oldToolchains_data()
{
    QTest::addColumn<QVariantMap>("files");    // relative path -> content
    QTest::addColumn<QStringList>("folders");  // installed toolchains
    QTest::addColumn<QStringList>("links");    // "link -> target"
    QTest::addColumn<QStringList>("expected"); // names, sorted

    const QString rust = QStringLiteral(".rustup/toolchains/");
    const QString settings = QStringLiteral(".rustup/settings.toml");
    const QStringList rustFolders = {rust + "stable-x86_64-unknown-linux-gnu",
                                     rust + "nightly-2024-01-01-x86_64-unknown-linux-gnu",
                                     rust + "1.70.0-x86_64-unknown-linux-gnu"};
    // The comment after the default must not become part of its value. The text ends with the
    // header of the overrides table, so a row can append an override simply by adding a line.
    const QByteArray rustSettings =
        "version = \"12\"\n"
        "default_host_triple = \"x86_64-unknown-linux-gnu\"\n"
        "default_toolchain = \"stable-x86_64-unknown-linux-gnu\" # rustup default\n"
        "profile = \"default\"\n\n[overrides]\n";
    const QStringList rustOld = {"Rust 1.70.0-x86_64-unknown-linux-gnu",
                                 "Rust nightly-2024-01-01-x86_64-unknown-linux-gnu"};
    // The linked toolchain is not expected in the result, since a link is not an installed folder.
    QTest::newRow("rustup default") << QVariantMap{{settings, rustSettings}} << rustFolders
                                    << QStringList{rust + "linked -> /usr"} << rustOld;
    // An override keeps its toolchain in use just as the default does, which leaves only the
    // nightly. The key contains escaped quotes and the value stands in single quotes, so both
    // forms of string have to be read.
    QTest::newRow("rustup override in use")
        << QVariantMap{{settings, rustSettings + "\"/home/me/Code/old \\\"one\\\"\" = "
                                                 "'1.70.0-x86_64-unknown-linux-gnu'\n"}}
        << rustFolders << QStringList{} << QStringList{"Rust nightly-2024-01-01-x86_64-unknown-linux-gnu"};
    QTest::newRow("rustup no settings") << QVariantMap{} << rustFolders << QStringList{} << QStringList{};
    QTest::newRow("rustup no default")
        << QVariantMap{{settings, QByteArray("version = \"12\"\n[overrides]\n")}} << rustFolders
        << QStringList{} << QStringList{};
    QTest::newRow("rustup default not installed")
        << QVariantMap{{settings, QByteArray("default_toolchain = \"beta-x86_64-unknown-linux-gnu\"\n")}}
        << rustFolders << QStringList{} << QStringList{};
    // The key counts only at the top level; inside another table it does not name a default.
    QTest::newRow("rustup default in a table")
        << QVariantMap{{settings,
                        QByteArray("[other]\ndefault_toolchain = \"stable-x86_64-unknown-linux-gnu\"\n")}}
        << rustFolders << QStringList{} << QStringList{};
    // The default line could be read by itself, but the bytes after it are not valid UTF-8, and
    // the whole file is then disregarded.
    QTest::newRow("rustup garbage")
        << QVariantMap{{settings,
                        QByteArray("default_toolchain = \"stable-x86_64-unknown-linux-gnu\"\n\xff\xfe")}}
        << rustFolders << QStringList{} << QStringList{};

    const QString python = QStringLiteral(".pyenv/versions/");
    const QString version = QStringLiteral(".pyenv/version");
    const QStringList pythonFolders = {python + "3.10.13", python + "3.11.4", python + "3.11.9",
                                       python + "3.12.1"};
    QTest::newRow("pyenv one") << QVariantMap{{version, QByteArray("3.11.4\n")}} << pythonFolders
                               << QStringList{}
                               << QStringList{"Python 3.10.13", "Python 3.11.9", "Python 3.12.1"};
    // Several versions may be in use at once. Comments, blank lines, carriage returns and leading
    // spaces are skipped and only the first word of a line counts, so 3.12.1 and 3.10.13 are kept
    // and the two 3.11 versions are old.
    QTest::newRow("pyenv several")
        << QVariantMap{{version, QByteArray("# global versions\r\n3.12.1\r\n\r\n  3.10.13 ignored words\n")}}
        << pythonFolders << QStringList{} << QStringList{"Python 3.11.4", "Python 3.11.9"};
    // A prefix stands for the newest installed version that matches: 3.11 selects 3.11.9, so
    // 3.11.4 is listed as old.
    QTest::newRow("pyenv prefix") << QVariantMap{{version, QByteArray("3.11")}} << pythonFolders
                                  << QStringList{}
                                  << QStringList{"Python 3.10.13", "Python 3.11.4", "Python 3.12.1"};
    // The name in use is a link into 3.11.4, so that version must be kept although the version
    // file never mentions it.
    QTest::newRow("pyenv virtualenv") << QVariantMap{{version, QByteArray("tools\n")}}
                                      << (pythonFolders + QStringList{python + "3.11.4/envs/tools"})
                                      << QStringList{python + "tools -> 3.11.4/envs/tools"}
                                      << QStringList{"Python 3.10.13", "Python 3.11.9", "Python 3.12.1"};
    // With "system" no pyenv version is in use, so the only installed one is old. The nvm row of
    // the same name expects nothing instead.
    QTest::newRow("pyenv system") << QVariantMap{{version, QByteArray("system\n")}}
                                  << QStringList{python + "3.12.1"} << QStringList{}
                                  << QStringList{"Python 3.12.1"};
    QTest::newRow("pyenv no version file")
        << QVariantMap{} << pythonFolders << QStringList{} << QStringList{};
    QTest::newRow("pyenv empty") << QVariantMap{{version, QByteArray("\n# none\n")}} << pythonFolders
                                 << QStringList{} << QStringList{};
    // One of the two names cannot be resolved, so nothing is listed, not even the versions that
    // neither line mentions.
    QTest::newRow("pyenv not installed") << QVariantMap{{version, QByteArray("3.11.4\n3.9.1\n")}}
                                         << pythonFolders << QStringList{} << QStringList{};
    // Followed as a path this would reach an installed version, yet it must be refused as a
    // version name.
    QTest::newRow("pyenv path") << QVariantMap{{version, QByteArray("../versions/3.11.4\n")}} << pythonFolders
                                << QStringList{} << QStringList{};

    const QString node = QStringLiteral(".nvm/versions/node/");
    const QString alias = QStringLiteral(".nvm/alias/");
    const QStringList nodeFolders = {node + "v16.20.2", node + "v18.19.0", node + "v20.1.0",
                                     node + "v20.11.0"};
    QTest::newRow("nvm version") << QVariantMap{{alias + "default", QByteArray("v18.19.0\n")}} << nodeFolders
                                 << QStringList{}
                                 << QStringList{"Node v16.20.2", "Node v20.1.0", "Node v20.11.0"};
    // "20" selects v20.11.0, the newest of the two that match, and v20.1.0 becomes old.
    QTest::newRow("nvm prefix") << QVariantMap{{alias + "default", QByteArray("20")}} << nodeFolders
                                << QStringList{}
                                << QStringList{"Node v16.20.2", "Node v18.19.0", "Node v20.1.0"};
    QTest::newRow("nvm lts") << QVariantMap{{alias + "default", QByteArray("lts/*\n")},
                                            {alias + "lts/*", QByteArray("lts/hydrogen\n")},
                                            {alias + "lts/hydrogen", QByteArray("v18.19.0\n")}}
                             << nodeFolders << QStringList{}
                             << QStringList{"Node v16.20.2", "Node v20.1.0", "Node v20.11.0"};
    // No alias file called "node" exists in this row; the word stands for the newest installed
    // version, v20.11.0.
    QTest::newRow("nvm node") << QVariantMap{{alias + "default", QByteArray("node\n")}} << nodeFolders
                              << QStringList{}
                              << QStringList{"Node v16.20.2", "Node v18.19.0", "Node v20.1.0"};
    QTest::newRow("nvm no default") << QVariantMap{} << nodeFolders << QStringList{} << QStringList{};
    QTest::newRow("nvm system") << QVariantMap{{alias + "default", QByteArray("system\n")}} << nodeFolders
                                << QStringList{} << QStringList{};
    QTest::newRow("nvm not installed") << QVariantMap{{alias + "default", QByteArray("22\n")}} << nodeFolders
                                       << QStringList{} << QStringList{};
    // The two aliases point at each other, so the lookup has to stop by itself and give no
    // default.
    QTest::newRow("nvm loop") << QVariantMap{{alias + "default", QByteArray("mine\n")},
                                             {alias + "mine", QByteArray("default\n")}}
                              << nodeFolders << QStringList{} << QStringList{};
    QTest::newRow("nvm path") << QVariantMap{{alias + "default", QByteArray("../../secret\n")}} << nodeFolders
                              << QStringList{} << QStringList{};
}

void TestDeveloperJunkScanner::oldToolchains()
{
    QFETCH(QVariantMap, files);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, links);
    QFETCH(QStringList, expected);
    TestDir dir;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        dir.makeFile(it.key(), it.value().toByteArray());
    for (const QString &folder : folders)
        dir.makeDir(folder);
    for (const QString &link : links) {
        const QStringList parts = link.split(QStringLiteral(" -> "));
        dir.makeLink(parts[0], parts[1].toUtf8());
    }

    QStringList names;
    // The leading "::" selects the free function. Without it the name would mean this test slot,
    // which returns nothing.
    for (const Toolchain &toolchain : ::oldToolchains()) {
        // Cuts the home path and its slash off so the rest can be compared with the row's relative
        // paths. A linked toolchain would fail here, because links are not among the folders.
        QVERIFY(folders.contains(toolchain.folder.path().mid(dir.home().size() + 1)));
        // Everything after the first space of the name must be the folder's name, as in "Python
        // 3.11.4".
        QCOMPARE(toolchain.name.section(u' ', 1), toolchain.folder.fileName());
        names.append(toolchain.name);
    }
    names.sort();
    QCOMPARE(names, expected);
}

void TestDeveloperJunkScanner::overlappingProjectFolders()
{
    TestDir dir;
    const Location outer = makeListedFolder(dir, QStringLiteral("Code/web/node_modules"));
    makeListedFolder(dir, QStringLiteral("Code/web/node_modules/tool/node_modules"));

    // The folders overlap and the innermost comes first, inside a node_modules folder that the
    // others lead to. The outer one must still be listed once, without the nested one beside it.
    const QList<Location> folders = {dir.path(QStringLiteral("Code/web/node_modules/tool")),
                                     dir.path(QStringLiteral("Code")), dir.path(QStringLiteral("Code/web"))};
    const QList<CleanItem> items = scanDeveloperJunk(folders);
    QCOMPARE(ids(items), QList<Location>{outer});
    // The nested folder's bytes are part of the outer item's size, each counted once.
    QCOMPARE(items[0].size, treeAllocated(outer));
}

void TestDeveloperJunkScanner::cancelledScanAddsNothing()
{
    TestDir dir;
    makeListedFolder(dir, kXcode + QStringLiteral("DerivedData/App"));
    makeListedFolder(dir, QStringLiteral("Code/web/node_modules"));
    // The same fixture yields two items without cancellation, so the empty results below are due
    // to the flag alone.
    QCOMPARE(scanDeveloperJunk({dir.path(QStringLiteral("Code"))}).size(), 2);

    CancellationFlag flag;
    // The flag is declared before the scope that refers to it, so it is destroyed after it.
    CurrentTask::Scope scope(flag);
    flag.cancel();
    QVERIFY(scanDeveloperJunk({dir.path(QStringLiteral("Code"))}).isEmpty());
    // Called directly as well, because findNodeModules has to respect the flag without the scan
    // around it.
    QVERIFY(findNodeModules(dir.path(QStringLiteral("Code"))).isEmpty());
}

void TestDeveloperJunkScanner::unreadableFolders()
{
    TestDir dir;
    makeListedFolder(dir, kXcode + QStringLiteral("DerivedData/Hidden"));
    const Location archive =
        makeListedFolder(dir, kXcode + QStringLiteral("Archives/2024-01-01/App.xcarchive"));
    makeListedFolder(dir, QStringLiteral("Code/locked/node_modules"));
    const Location web = makeListedFolder(dir, QStringLiteral("Code/web/node_modules"));
    // The name holds a byte that is not valid UTF-8, quotes and a line break. It is built from
    // native bytes, since a QString could not carry that byte unchanged.
    const Location odd = Location::fromNative(dir.path(QStringLiteral("Code")).native() + "/odd\xff \"q\"\n");
    QVERIFY(::mkdir(odd.c_str(), 0755) == 0);
    QVERIFY(::mkdir(odd.child(QByteArrayLiteral("node_modules")).c_str(), 0755) == 0);
    dir.makeFileNative(odd.native() + "/node_modules/big.bin", QByteArray(1'100'000, 'x'));
    // Permissions are taken away last, because nothing could be created below these folders
    // afterwards without special rights.
    QVERIFY(::chmod(dir.path(kXcode + QStringLiteral("DerivedData")).c_str(), 0) == 0);
    QVERIFY(::chmod(dir.path(QStringLiteral("Code/locked")).c_str(), 0) == 0);

    // Mode bits do not hold back a root user, so the scan runs without privileges. Its items come
    // back in encoded form and are read from the result.
    const ChildResult result =
        scanUnprivileged(dir, [&] { return encode(scanDeveloperJunk({dir.path(QStringLiteral("Code"))})); });
    QVERIFY2(result.ran, "the unprivileged scan did not finish");
    // The three are the archive, the node_modules of web and the one under the odd name. A folder
    // that cannot be read costs only its own content, and its neighbours are still found.
    QCOMPARE(result.items.size(), 3);
    QVERIFY(result.contains(archive));
    QVERIFY(result.contains(web));
    QVERIFY(result.contains(odd.child(QByteArrayLiteral("node_modules"))));
}

// Supplies a main function with a core application and no window system. The include after it is
// needed because a class with Q_OBJECT is defined in a source file rather than a header.
QTEST_GUILESS_MAIN(TestDeveloperJunkScanner)

#include "tst_developerjunk.moc"
