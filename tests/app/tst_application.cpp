/*
 * Builds the whole Application on a fixture home and checks that its stores, windows and menus
 * work as one. The tests drive it through menu actions, shortcuts and direct calls, then read the
 * result back from the stores and windows. TestDir is constructed before Application, so the
 * fixture is there when the application starts and is still there when it is torn down. Scans run
 * asynchronously: a test reads the busy state right after starting one, then runs the event loop
 * until it ends.
 */
#include "app/AppMenus.h"
#include "app/Application.h"
#include "app/DesktopIntegration.h"
#include "core/CleanerStore.h"
#include "support/TestDir.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Updater.h"
#include "uninstaller/UninstallerStore.h"

#include <QAction>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

// The application object with its menus, on a fixture home.
class TestApplication : public QObject
{
    Q_OBJECT

private:
    // Gives the item texts of one menu in order, with "-" for a separator, so a single comparison
    // covers wording, order and grouping. A menu that isn't found gives an empty list, which
    // differs from any expected one.
    static QStringList menuTitles(QMenuBar *bar, const QString &menu)
    {
        for (QAction *action : bar->actions()) {
            // "&" marks the mnemonic letter, so a title "&File" has to match "File". text()
            // returns a copy; the action keeps its mnemonic.
            if (action->text().remove(u'&') != menu || !action->menu())
                continue;
            QStringList titles;
            for (QAction *item : action->menu()->actions())
                titles.append(item->isSeparator() ? QStringLiteral("-") : item->text());
            return titles;
        }
        return {};
    }

private Q_SLOTS:
    void oneOfEachSharedByTheWindows()
    {
        TestDir dir;
        Application app;
        // findChildren() searches the whole object tree, so a second store made by one of the
        // windows would be counted too.
        QCOMPARE(app.findChildren<CleanerStore *>().size(), 1);
        QCOMPARE(app.findChildren<UninstallerStore *>().size(), 1);
        QCOMPARE(app.findChildren<Updater *>().size(), 1);
        // The settings window is made on first use. Asking again through showSettings() must give
        // the same window, not a second one.
        QVERIFY(!app.settingsWindow());
        app.menus()->settings()->trigger();
        SettingsWindow *settings = app.settingsWindow();
        QVERIFY(settings);
        QVERIFY(settings->isVisible());
        app.showSettings();
        QCOMPARE(app.settingsWindow(), settings);
        QCOMPARE(settings->windowTitle(), QStringLiteral("Settings"));
    }

    void menus()
    {
        TestDir dir;
        Application app;
        QMenuBar *bar = app.mainWindow()->menuBar();
        // The lists stand in parentheses because QCOMPARE is a macro and would take the commas
        // inside the braces for its own.
        QCOMPARE(menuTitles(bar, "File"), (QStringList{"Scan Everything", "Uninstall an App…", "-",
                                                       "Settings…", "-", "Close Window", "Quit"}));
        QCOMPARE(menuTitles(bar, "View"), QStringList{"Hide Sidebar"});
        QCOMPARE(menuTitles(bar, "Help"), (QStringList{"About Quelm Revav", "Check for Updates…"}));
        AppMenus *menus = app.menus();
        QCOMPARE(menus->scanEverything()->shortcut(), QKeySequence("Ctrl+Shift+R"));
        QCOMPARE(menus->uninstallApp()->shortcut(), QKeySequence("Ctrl+Shift+U"));
        QCOMPARE(menus->settings()->shortcut(), QKeySequence("Ctrl+,"));
        // The build configures no feed, so no check can start.
        QCOMPARE(menus->checkForUpdates()->isEnabled(), app.updater()->canCheck());
    }

    // While anything scans, "Scan Everything" is off; "Uninstall an App…" stays on.
    void enabledStatesWhileBusy()
    {
        TestDir dir;
        dir.makeSizedFile("Library/Caches/com.example.Editor/cache.db", 200000, 1);
        Application app;
        MainWindow *window = app.mainWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        AppMenus *menus = app.menus();
        QVERIFY(menus->scanEverything()->isEnabled());

        // Sent as a key press so that the shortcut is covered as well as the action. The phases
        // are read with no wait after it: each category must have entered Scanning by the time the
        // key press returns.
        QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        for (Category c : Categories::allCases())
            QCOMPARE(app.store()->phase(c), CleanerStore::Phase::Scanning);
        QVERIFY(!menus->scanEverything()->isEnabled());
        QVERIFY(menus->uninstallApp()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!app.store()->isBusy(), 20000);
        QVERIFY(menus->scanEverything()->isEnabled());

        // One scanning category is enough to turn the command off.
        app.store()->scan(Category::Downloads);
        QVERIFY(!menus->scanEverything()->isEnabled());
        QTRY_VERIFY(menus->scanEverything()->isEnabled());
    }

    void uninstallCommandShowsTheUninstaller()
    {
        TestDir dir;
        Application app;
        MainWindow *window = app.mainWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Starts on another destination, so only the shortcut can have brought the window to the
        // uninstaller.
        window->setDestination(Destination::category(Category::LargeFiles));
        QTest::keyClick(window, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(window->destination(), std::optional(Destination::uninstaller()));
        QCOMPARE(window->windowTitle(), QStringLiteral("Uninstaller"));
    }

    // Closing the main window while Settings is open keeps the program; closing Settings too ends it.
    void quitsWhenTheLastWindowCloses()
    {
        TestDir dir;
        // With this switch off, the WA_QuitOnClose attributes checked below would have no effect.
        QVERIFY(QGuiApplication::quitOnLastWindowClosed());
        Application app;
        app.start();
        app.showSettings();
        QVERIFY(QTest::qWaitForWindowExposed(app.mainWindow()));
        QVERIFY(QTest::qWaitForWindowExposed(app.settingsWindow()));
        // Qt quits on the last closed window only inside exec(), which a test does not run; what the
        // program controls is that both windows count as windows that end it and that nothing else
        // stays open.
        QVERIFY(app.mainWindow()->testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(app.settingsWindow()->testAttribute(Qt::WA_QuitOnClose));
        app.mainWindow()->close();
        QVERIFY(app.settingsWindow()->isVisible());
        app.settingsWindow()->close();
        // topLevelWidgets() lists hidden widgets too, so closed windows may still appear here;
        // what counts is that none is visible.
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
    }

    // A path is bytes, not text. Each byte a URI can't carry becomes "%" and two hex digits: "é"
    // is the bytes C3 A9 and gives %C3%A9, while the slashes stay.
    void fileUrisKeepTheBytes()
    {
        QCOMPARE(DesktopIntegration::fileUri(Location::fromNative("/home/a b/caf\xc3\xa9 \"q\"")),
                 QByteArray("file:///home/a%20b/caf%C3%A9%20%22q%22"));
        // FF occurs in no valid UTF-8, so a detour through QString would replace it and the
        // address would name another file.
        QCOMPARE(DesktopIntegration::fileUri(Location::fromNative("/tmp/bad\xff\nname")),
                 QByteArray("file:///tmp/bad%FF%0Aname"));
    }
};

QTEST_MAIN(TestApplication)
#include "tst_application.moc"
