/*
 * Checks which files footprint() counts as belonging to an application, and in what order. Each
 * test builds a throwaway home and system root with TestDir, calls footprint() on a bundle and
 * compares the returned CleanItem list with the fixture. A path without a leading slash lands
 * under the home and one with a leading slash under the system root, so one fixture covers both
 * Library folders. The second argument of footprint() stands for Full Disk Access and decides
 * whether the app's container is listed.
 */
#include "fs/FileSystem.h"
#include "support/TestDir.h"
#include "uninstaller/Footprint.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps the order and any duplicates, so comparing the result with a list checks the sequence as
// well as the contents.
QStringList paths(const QList<CleanItem> &items)
{
    QStringList result;
    for (const CleanItem &item : items)
        result.append(item.id.path());
    return result;
}

// Runs parallel to paths(): the name at an index belongs to the path at the same index.
QStringList names(const QList<CleanItem> &items)
{
    QStringList result;
    for (const CleanItem &item : items)
        result.append(item.name);
    return result;
}

} // namespace

class TestFootprint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyPlaceInOrder();
    void itemFields();
    // Qt Test calls the slot with the _data suffix first and then runs the test of the same name
    // once for each row it added.
    void listingRules_data();
    void listingRules();
    void containerOnlyWithFullDiskAccess();
    void withoutIdentifier_data();
    void withoutIdentifier();
    void identifierThatNamesAnotherFolder();
    void sameNameSharesNamePlaces();
    void linksArePresentAndCountAsLinks();
    void nameThatIsNotUtf8();
};

// Puts something at each candidate place and compares the whole list, so a missing, extra or
// swapped entry fails. The expected order is the bundle, the user's places under the identifier,
// the system-wide ones, and last the places that carry only the bundle's name.
void TestFootprint::everyPlaceInOrder()
{
    TestDir t;
    const Location app =
        t.makeBundle(QStringLiteral("/Applications/Foo.app"), QStringLiteral("com.example.Foo"));
    // Created out of order, so the result's order can only come from the candidate order.
    t.makeFile(QStringLiteral("Library/Logs/Foo/run.log"), "log");
    t.makeDir(QStringLiteral("/Library/Application Support/com.example.Foo"));
    t.makeFile(QStringLiteral("/Library/PrivilegedHelperTools/com.example.Foo.helper"), "x");
    t.makeFile(QStringLiteral("/Library/LaunchDaemons/com.example.Foo.plist"), "x");
    t.makeFile(QStringLiteral("/Library/LaunchAgents/com.example.Foo.plist"), "x");
    // The lower-case "foo" is deliberate: agents are matched without regard to case, and the
    // result must still give the name as it is on disk.
    t.makeFile(QStringLiteral("Library/LaunchAgents/com.example.foo.updater.plist"), "x");
    // Shares a folder with com.example.Foo.plist but not its position: the exact name comes fourth
    // in the result, while this longer one follows the container in eleventh place.
    t.makeFile(QStringLiteral("Library/Preferences/com.example.Foo.helper.plist"), "x");
    t.makeDir(QStringLiteral("Library/Containers/com.example.Foo"));
    t.makeDir(QStringLiteral("Library/Logs/com.example.Foo"));
    t.makeDir(QStringLiteral("Library/WebKit/com.example.Foo"));
    t.makeFile(QStringLiteral("Library/HTTPStorages/com.example.Foo.binarycookies"), "x");
    t.makeDir(QStringLiteral("Library/HTTPStorages/com.example.Foo"));
    t.makeDir(QStringLiteral("Library/Saved Application State/com.example.Foo.savedState"));
    t.makeFile(QStringLiteral("Library/Preferences/com.example.Foo.plist"), "x");
    t.makeFile(QStringLiteral("Library/Caches/com.example.Foo/data"), "x");
    t.makeFile(QStringLiteral("Library/Application Support/com.example.Foo/db"), "x");
    t.makeDir(QStringLiteral("Library/Caches/Foo"));
    t.makeDir(QStringLiteral("Library/Application Support/Foo"));

    // Access has to be true here, since the expected list includes the entry under Containers.
    const QList<CleanItem> items = footprint(app, true);
    const QString h = t.home() + QStringLiteral("/Library/");
    const QString s = t.systemRoot() + QStringLiteral("/Library/");
    // The extra parentheses keep the commas of the braced list from being taken as separate macro
    // arguments.
    QCOMPARE(paths(items), (QStringList{
                               app.path(),
                               h + "Application Support/com.example.Foo",
                               h + "Caches/com.example.Foo",
                               h + "Preferences/com.example.Foo.plist",
                               h + "Saved Application State/com.example.Foo.savedState",
                               h + "HTTPStorages/com.example.Foo",
                               h + "HTTPStorages/com.example.Foo.binarycookies",
                               h + "WebKit/com.example.Foo",
                               h + "Logs/com.example.Foo",
                               h + "Containers/com.example.Foo",
                               h + "Preferences/com.example.Foo.helper.plist",
                               h + "LaunchAgents/com.example.foo.updater.plist",
                               s + "LaunchAgents/com.example.Foo.plist",
                               s + "LaunchDaemons/com.example.Foo.plist",
                               s + "PrivilegedHelperTools/com.example.Foo.helper",
                               s + "Application Support/com.example.Foo",
                               h + "Application Support/Foo",
                               h + "Caches/Foo",
                               h + "Logs/Foo",
                           }));
    // Names are labels and not unique: "Preferences" stands for both the main plist and the
    // helper's, and "Logs" for both the identifier's folder and the name's. Only the id tells such
    // items apart. Where a system place shares its label with a user place, "(all users)" is
    // added.
    QCOMPARE(names(items), (QStringList{
                               "Foo",
                               "Application Support",
                               "Cache",
                               "Preferences",
                               "Saved window state",
                               "Web storage",
                               "Cookies",
                               "WebKit data",
                               "Logs",
                               "Container",
                               "Preferences",
                               "Launch agent",
                               "Launch agent (all users)",
                               "Launch daemon",
                               "Privileged helper",
                               "Application Support (all users)",
                               "Application Support",
                               "Cache",
                               "Logs",
                           }));
}

// Looks at the fields of two items, the bundle outside the home and a cache folder inside it,
// because the detail text differs between the two.
void TestFootprint::itemFields()
{
    TestDir t;
    const Location app =
        t.makeBundle(QStringLiteral("/Applications/Foo Bar.app"), QStringLiteral("com.example.FooBar"));
    t.makeSizedFile(QStringLiteral("/Applications/Foo Bar.app/Contents/MacOS/foo"), 100000);
    // The file's parent is the cache folder itself, which is the location the item must carry as
    // its id.
    const Location cache =
        t.makeSizedFile(QStringLiteral("Library/Caches/com.example.FooBar/a"), 50000).parent();
    t.makeSizedFile(QStringLiteral("Library/Caches/com.example.FooBar/sub/b"), 20000);

    const QList<CleanItem> items = footprint(app, false);
    QCOMPARE(items.size(), 2);
    const CleanItem &bundle = items.at(0);
    QCOMPARE(bundle.id, app);
    QCOMPARE(bundle.name, QStringLiteral("Foo Bar"));
    // A path outside the home is shown in full, while the cache item further down is shortened
    // with "~".
    QCOMPARE(bundle.detail, app.path());
    QCOMPARE(bundle.group, QStringLiteral("Uninstall Foo Bar"));
    QCOMPARE(bundle.groupID, QStringLiteral("Uninstall Foo Bar"));
    // Comparing with totalAllocatedSize() alone would also pass if both were zero, so the next
    // check adds the 100000 bytes written above as a lower bound.
    QCOMPARE(bundle.size, FileSystem::totalAllocatedSize(app));
    QVERIFY(bundle.size >= 100000);
    QVERIFY(!bundle.date);
    QVERIFY(bundle.selectedByDefault);

    const CleanItem &cacheItem = items.at(1);
    QCOMPARE(cacheItem.id, cache);
    QCOMPARE(cacheItem.detail, QStringLiteral("~/Library/Caches/com.example.FooBar"));
    QCOMPARE(cacheItem.group, QStringLiteral("Uninstall Foo Bar"));
    // The size covers the whole tree, so b in the subfolder counts too, and the folders themselves
    // add nothing. The expected sum is measured rather than written as 70000, because allocated
    // sizes depend on the file system's block size.
    QCOMPARE(cacheItem.size, TestDir::allocated(cache.child(QStringLiteral("a"))) +
                                 TestDir::allocated(cache.child(QStringLiteral("sub/b"))));
    QVERIFY(cacheItem.selectedByDefault);
}

// Every row adds one file to a fixture where com.example.Foo is installed as Foo.app, and says
// whether that file must be listed.
void TestFootprint::listingRules_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("found");
    // In the user's Preferences the name must be the identifier, a dot, further text and ".plist",
    // in any case. com.example.FooBar.plist fails because a "B" follows the identifier where a dot
    // is needed, and the .txt file fails on its ending.
    QTest::newRow("preferences: further dotted part")
        << "Library/Preferences/com.example.Foo.helper.plist" << true;
    QTest::newRow("preferences: other case") << "Library/Preferences/COM.EXAMPLE.FOO.x.PLIST" << true;
    QTest::newRow("preferences: longer identifier")
        << "Library/Preferences/com.example.FooBar.plist" << false;
    QTest::newRow("preferences: not a plist") << "Library/Preferences/com.example.Foo.helper.txt" << false;
    // The user's LaunchAgents folder has the loosest rule: the identifier may stand anywhere in
    // the name. That is why FooBar matches here but not in the other folders, while com.example.Fo
    // lacks the last letter and doesn't match.
    QTest::newRow("user agent: prefix") << "Library/LaunchAgents/com.example.foo.updater.plist" << true;
    QTest::newRow("user agent: anywhere, any case") << "Library/LaunchAgents/x.COM.EXAMPLE.FOO.plist" << true;
    QTest::newRow("user agent: longer identifier") << "Library/LaunchAgents/com.example.FooBar.plist" << true;
    QTest::newRow("user agent: unrelated") << "Library/LaunchAgents/com.example.Fo.plist" << false;
    // In the system folders the name must equal the identifier or continue it with a dot, ignoring
    // case. No ".plist" is needed, but a prefix such as "x." or a longer last part rules the file
    // out.
    QTest::newRow("system agent: equal") << "/Library/LaunchAgents/com.example.Foo" << true;
    QTest::newRow("system agent: dotted") << "/Library/LaunchAgents/com.example.foo.plist" << true;
    QTest::newRow("system agent: longer identifier")
        << "/Library/LaunchAgents/com.example.FooBar.plist" << false;
    QTest::newRow("system agent: not at the start")
        << "/Library/LaunchAgents/x.com.example.Foo.plist" << false;
    QTest::newRow("daemon: other case") << "/Library/LaunchDaemons/COM.EXAMPLE.FOO.helper.plist" << true;
    QTest::newRow("helper tool") << "/Library/PrivilegedHelperTools/com.example.Foo.helper" << true;
    // The places with a fixed name are compared in the exact spelling, unlike the names matched by
    // the rules above.
    QTest::newRow("fixed place in the other case") << "Library/Caches/com.example.foo" << false;
    QTest::newRow("name place") << "Library/Caches/Foo" << true;
    QTest::newRow("name place, other name") << "Library/Caches/Foo Bar" << false;
    // The identifier fits, but Caches under the system root is not among the places searched.
    QTest::newRow("system Library, unlisted folder") << "/Library/Caches/com.example.Foo" << false;
}

void TestFootprint::listingRules()
{
    QFETCH(QString, file);
    QFETCH(bool, found);
    TestDir t;
    const Location app =
        t.makeBundle(QStringLiteral("/Applications/Foo.app"), QStringLiteral("com.example.Foo"));
    // A plain file is made even for places that normally hold a folder, such as
    // Library/Caches/Foo, so the rows also show that the kind of entry doesn't matter.
    const Location location = t.makeFile(file, "x");
    const QList<CleanItem> items = footprint(app, true);
    QCOMPARE(paths(items).contains(location.path()), found);
    // The bundle leads the list in each row, whether or not the row's file was found.
    QCOMPARE(items.first().id, app);
}

// Both calls see the same fixture, so only the access argument can account for the container being
// listed once and left out once.
void TestFootprint::containerOnlyWithFullDiskAccess()
{
    TestDir t;
    const Location app =
        t.makeBundle(QStringLiteral("/Applications/Foo.app"), QStringLiteral("com.example.Foo"));
    const Location container = t.makeDir(QStringLiteral("Library/Containers/com.example.Foo"));
    QVERIFY(paths(footprint(app, true)).contains(container.path()));
    QVERIFY(!paths(footprint(app, false)).contains(container.path()));
}

void TestFootprint::withoutIdentifier_data()
{
    QTest::addColumn<QByteArray>("infoPlist"); // empty: no Info.plist at all
    QTest::newRow("no Info.plist") << QByteArray();
    QTest::newRow("no identifier") << TestDir::xmlPropertyList(
        {{QStringLiteral("CFBundleName"), QStringLiteral("Foo")}});
    // The length is given because the text starts with a zero byte, at which the constructor would
    // otherwise stop. That would make the row empty and the same as the first one. Two bytes and
    // the eleven characters of "not a plist" make 13.
    QTest::newRow("garbage Info.plist") << QByteArray("\x00\x01not a plist", 13);
}

// Without a readable identifier the bundle's name is all there is to go by. The two entries named
// com.example.Foo are decoys: they would appear if an identifier were made up from somewhere else.
void TestFootprint::withoutIdentifier()
{
    QFETCH(QByteArray, infoPlist);
    TestDir t;
    // A bare folder instead of makeBundle(), so that the row alone decides whether there is an
    // Info.plist and what it holds.
    const Location app = t.makeDir(QStringLiteral("/Applications/Foo.app"));
    if (!infoPlist.isEmpty())
        t.makeFile(QStringLiteral("/Applications/Foo.app/Contents/Info.plist"), infoPlist);
    t.makeDir(QStringLiteral("Library/Caches/Foo"));
    t.makeDir(QStringLiteral("Library/Logs/Foo"));
    t.makeDir(QStringLiteral("Library/Caches/com.example.Foo"));
    t.makeFile(QStringLiteral("Library/LaunchAgents/com.example.Foo.plist"));

    const QList<CleanItem> items = footprint(app, true);
    QCOMPARE(paths(items),
             (QStringList{app.path(), t.home() + "/Library/Caches/Foo", t.home() + "/Library/Logs/Foo"}));
}

// From ~/Library/Application Support, "../.." leads back to the home, so the joined path would be
// ~/Documents. Only the bundle may be listed.
void TestFootprint::identifierThatNamesAnotherFolder()
{
    TestDir t;
    // An Info.plist can say anything: joined onto "Application Support/" this would name ~/Documents.
    const Location app =
        t.makeBundle(QStringLiteral("/Applications/Foo.app"), QStringLiteral("../../Documents"));
    // The target has to exist: a missing folder would be left out anyway, and the test would prove
    // nothing.
    t.makeFile(QStringLiteral("Documents/letter.txt"), "keep me");
    // Creates Application Support as well, since a path that goes through a folder and back with
    // ".." resolves only if that folder exists.
    t.makeDir(QStringLiteral("Library/Application Support/x"));
    const QList<CleanItem> items = footprint(app, true);
    QCOMPARE(paths(items), QStringList{app.path()});
}

// footprint() looks at one bundle at a time and doesn't check whether another app has the same
// name. Both bundles therefore list the one cache folder, although their identifiers differ.
void TestFootprint::sameNameSharesNamePlaces()
{
    TestDir t;
    const Location system =
        t.makeBundle(QStringLiteral("/Applications/Foo Bar.app"), QStringLiteral("com.example.A"));
    const Location user =
        t.makeBundle(QStringLiteral("Applications/Foo Bar.app"), QStringLiteral("com.example.B"));
    const Location cache = t.makeDir(QStringLiteral("Library/Caches/Foo Bar"));
    QCOMPARE(paths(footprint(system, false)), (QStringList{system.path(), cache.path()}));
    QCOMPARE(paths(footprint(user, false)), (QStringList{user.path(), cache.path()}));
}

void TestFootprint::linksArePresentAndCountAsLinks()
{
    TestDir t;
    const Location app =
        t.makeBundle(QStringLiteral("/Applications/Foo.app"), QStringLiteral("com.example.Foo"));
    // The target doesn't exist, so a check that follows links would call this place empty. The
    // link itself is what has to be found.
    const Location dangling =
        t.makeLink(QStringLiteral("Library/Caches/com.example.Foo"), "/nonexistent/target");
    t.makeSizedFile(QStringLiteral("elsewhere/big"), 200000);
    const Location toFolder = t.makeLink(QStringLiteral("Library/Logs/com.example.Foo"),
                                         QFile::encodeName(t.home() + QStringLiteral("/elsewhere")));

    const QList<CleanItem> items = footprint(app, false);
    QCOMPARE(paths(items), (QStringList{app.path(), dangling.path(), toFolder.path()}));
    // Moving a link frees the link, not the 200 KB it points at.
    QCOMPARE(items.at(2).size, 0);
}

// Paths must keep their raw bytes from the bundle's name to the matching cache folder, since a
// name like this is lost once it is converted to a QString and back.
void TestFootprint::nameThatIsNotUtf8()
{
    TestDir t;
    // The byte e9 is "é" in Latin-1, but on its own at the end of a name it is not valid UTF-8.
    const QByteArray name = QByteArrayLiteral("Caf\xe9");
    const QByteArray apps = QFile::encodeName(t.systemRoot()) + "/Applications/";
    QVERIFY(QDir().mkpath(QFile::decodeName(apps)));
    // Calls mkdir() directly so that the bytes reach the file system unchanged. It creates a
    // single level, which is why the parent folders are made first.
    QCOMPARE(::mkdir((apps + name + ".app").constData(), 0755), 0);
    const QByteArray caches = QFile::encodeName(t.home()) + "/Library/Caches/";
    QVERIFY(QDir().mkpath(QFile::decodeName(caches)));
    QCOMPARE(::mkdir((caches + name).constData(), 0755), 0);

    // The result is collected before the folders are removed, and they are removed before anything
    // is compared: a failing QCOMPARE leaves the function at once and would leave them behind.
    const QList<CleanItem> items = footprint(Location::fromNative(apps + name + ".app"), false);
    // The temporary folder's clean-up goes through QString names and can't remove these.
    ::rmdir((apps + name + ".app").constData());
    ::rmdir((caches + name).constData());
    QCOMPARE(items.size(), 2);
    // Compares native bytes, as a comparison of QString paths could hide a changed byte.
    QCOMPARE(items.at(1).id.native(), caches + name);
}

QTEST_GUILESS_MAIN(TestFootprint)
#include "tst_footprint.moc"
