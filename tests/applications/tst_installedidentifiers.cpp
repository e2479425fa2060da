/*
 * Builds application folders inside a TestDir and compares the set that installedBundleIDs()
 * returns with the bundles that should count. The TestDir has to exist before the call, since the
 * lookup then sees the fixture's folders. Paths with a leading slash are system folders of the
 * fixture, the others lie in its home.
 */
#include "applications/InstalledIdentifiers.h"
#include "support/TestDir.h"

#include <QTest>

class TestInstalledIdentifiers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void indexesTheApplicationFolders();
    void seesChangesBetweenCalls();
};

void TestInstalledIdentifiers::indexesTheApplicationFolders()
{
    TestDir dir;
    dir.makeBundle(QStringLiteral("/Applications/Editor.app"), QStringLiteral("com.Example.Editor"));
    dir.makeBundle(QStringLiteral("/Applications/Tools/Graphics/Painter.app"),
                   QStringLiteral("com.example.painter"));
    // Three folders below Applications is past the search depth, while Painter.app, two folders
    // down, is still found.
    dir.makeBundle(QStringLiteral("/Applications/A/B/C/TooDeep.app"), QStringLiteral("com.example.toodeep"));
    dir.makeBundle(QStringLiteral("/System/Applications/Calculator.app"),
                   QStringLiteral("com.vendor.calculator"));
    dir.makeBundle(QStringLiteral("Applications/Mine.app"), QStringLiteral("org.me.mine"));
    dir.makeBundle(QStringLiteral("/Applications/.Hidden.app"), QStringLiteral("com.example.hidden"));
    dir.makeBundle(QStringLiteral("/Applications/Outer.app"), QStringLiteral("com.example.outer"));
    // A bundle inside another bundle is not indexed: the search stops at Outer.app.
    dir.makeBundle(QStringLiteral("/Applications/Outer.app/Contents/Library/LoginItems/Helper.app"),
                   QStringLiteral("com.example.outer.helper"));
    // The extension is matched by case, so `.APP` is no bundle here.
    dir.makeBundle(QStringLiteral("/Applications/Shouting.APP"), QStringLiteral("com.example.shouting"));
    dir.makeBundle(QStringLiteral("/Applications/NoIdentifier.app"), QString(),
                   {{"CFBundleName", "Nameless"}});
    dir.makeDir(QStringLiteral("/Applications/NoPlist.app/Contents"));
    dir.makeFile(QStringLiteral("/Applications/Broken.app/Contents/Info.plist"), "<plist><dict><key>CFBund");
    dir.makeFile(QStringLiteral("/Applications/Plain.app"), "not a folder");
    // The same identifier twice, in another case, collapses into one entry.
    dir.makeBundle(QStringLiteral("Applications/Editor Copy.app"), QStringLiteral("COM.EXAMPLE.EDITOR"));

    // Identifiers come back in lower case: `com.Example.Editor` is expected as
    // `com.example.editor`.
    const QSet<QString> expected = {QStringLiteral("com.example.editor"),
                                    QStringLiteral("com.example.painter"),
                                    QStringLiteral("com.vendor.calculator"), QStringLiteral("org.me.mine"),
                                    QStringLiteral("com.example.outer")};
    QCOMPARE(installedBundleIDs(), expected);
}

void TestInstalledIdentifiers::seesChangesBetweenCalls()
{
    TestDir dir;
    // No application folder at all is not an error.
    QVERIFY(installedBundleIDs().isEmpty());
    // The second call must read the folders again; a result kept from the empty first call would
    // fail here.
    dir.makeBundle(QStringLiteral("Applications/Later.app"), QStringLiteral("com.example.later"));
    QCOMPARE(installedBundleIDs(), QSet<QString>{QStringLiteral("com.example.later")});
}

QTEST_GUILESS_MAIN(TestInstalledIdentifiers)
#include "tst_installedidentifiers.moc"
