/*
 * Drives the real main window with Tab, Space, Escape and shortcuts and checks which widget has
 * the focus, what is drawn and what is named. Fixture writes the files of a temporary home; Window
 * holds the stores and the window, and its show functions go to a screen and wait until the store
 * behind it has finished. The stores are never handed that home yet find its files, so each test
 * builds the TestDir before its stores. The collector functions return descriptions of failing
 * controls instead of asserting, so one walk through the screens ends in a single message.
 */
#include "core/CleanerStore.h"
#include "core/SpaceMapStore.h"
#include "support/TestDir.h"
#include "trash/TrashMover.h"
#include "ui/category/CategoryModel.h"
#include "ui/category/CategoryView.h"
#include "ui/category/CleanBar.h"
#include "ui/category/CleanConfirmation.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Updater.h"
#include "ui/spacemap/SpaceMapModel.h"
#include "ui/spacemap/SpaceMapView.h"
#include "ui/uninstaller/AppHeader.h"
#include "ui/uninstaller/AppListModel.h"
#include "ui/uninstaller/UninstallBar.h"
#include "ui/uninstaller/UninstallerView.h"
#include "ui/widgets/ProminentButton.h"
#include "uninstaller/UninstallerStore.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {

// Old downloads (suggested) and a fresh one, and one app with files of its own.
struct Fixture
{
    // Declared before writer, whose initializer already calls into it; members are built in the
    // order of their declaration.
    TestDir t;
    Location writer =
        t.makeBundle(QStringLiteral("/Applications/Writer.app"), QStringLiteral("com.example.writer"));

    Fixture()
    {
        // Sixty days back makes the first two downloads the ones a scan selects by itself, while
        // Fresh.iso keeps the time of its creation. The tests count on this: 2 items are selected
        // after a scan of Downloads, and 3 once everything is.
        const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-60);
        TestDir::setTimes(t.makeSizedFile(QStringLiteral("Downloads/Big.dmg"), 30000), old);
        TestDir::setTimes(t.makeSizedFile(QStringLiteral("Downloads/Tool.pkg"), 20000), old);
        t.makeSizedFile(QStringLiteral("Downloads/Fresh.iso"), 10000);
        t.makeSizedFile(QStringLiteral(".local/share/Trash/files/earlier.txt"), 4000);
        t.makeSizedFile(QStringLiteral("/Applications/Writer.app/Contents/MacOS/Writer"), 12000);
        t.makeSizedFile(QStringLiteral("Library/Caches/com.example.writer/blob"), 9000);
    }

    // No real process is looked at, quit or killed.
    static UninstallerStore::Services services()
    {
        // Starts from the platform's services and replaces three of them, so whatever else
        // Services holds stays as in the application. An empty list from instances means that no
        // app counts as running.
        UninstallerStore::Services s = UninstallerStore::Services::platform();
        s.instances = [](const QSet<QString> &, const QList<Location> &) {
            return QList<RunningApplication>();
        };
        s.quit = [](QList<RunningApplication>,
                    std::chrono::milliseconds) -> QCoro::Task<QList<RunningApplication>> {
            co_return QList<RunningApplication>();
        };
        s.forceQuit = [](QList<RunningApplication>) -> QCoro::Task<QList<RunningApplication>> {
            co_return QList<RunningApplication>();
        };
        return s;
    }
};

// The window with both stores, shown and active.
struct Window
{
    // The stores and the updater come before the window because it is given their addresses.
    // Members are destroyed in reverse order, so the window goes first and never outlives what it
    // points to.
    CleanerStore store;
    UninstallerStore uninstaller{Fixture::services()};
    Updater updater{QUrl(), QStringLiteral("1.0.0")};
    MainWindow window{&store, &uninstaller, &updater};

    // Activation matters beyond showing: QApplication::focusWidget() is null while no window of
    // the application is active, and the keyboard checks read it. Returns false if the window
    // isn't activated in time, so callers verify the result first.
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Starts no scan itself: going to the category has to set one off, and the wait ends when the
    // store reports Done, at once if it already has. Returns null both for a detail widget of
    // another type and after 20 seconds without a finished scan.
    CategoryView *showCategory(Category category)
    {
        window.setDestination(Destination::category(category));
        auto *view = qobject_cast<CategoryView *>(window.detailWidget());
        if (view &&
            !QTest::qWaitFor([&] { return store.phase(category) == CleanerStore::Phase::Done; }, 20000))
            return nullptr;
        return view;
    }

    SpaceMapView *showSpaceMap()
    {
        window.setDestination(Destination::spaceMap());
        auto *view = qobject_cast<SpaceMapView *>(window.detailWidget());
        if (view && !QTest::qWaitFor(
                        [&] { return window.spaceMaps()->phase() == SpaceMapStore::Phase::Done; }, 20000))
            return nullptr;
        // Node 0 of the model is chosen so that what belongs to a selection is on screen too. A
        // null view skips the wait and this step and is returned as it is.
        if (view)
            view->select(view->model()->node(0));
        return view;
    }

    UninstallerView *showUninstaller(const Location &app)
    {
        window.setDestination(Destination::uninstaller());
        auto *view = qobject_cast<UninstallerView *>(window.detailWidget());
        if (!view || !QTest::qWaitFor([&] { return !uninstaller.isLoading(); }, 20000))
            return nullptr;
        // Selected once the app list has loaded, and followed by a second wait, as an app's files
        // are loaded separately. Not loading would also hold with nothing listed, so that wait
        // asks for a non-empty list as well.
        uninstaller.setSelectedID(app);
        if (!QTest::qWaitFor([&] { return !uninstaller.isLoadingFiles() && !uninstaller.files().isEmpty(); },
                             20000))
            return nullptr;
        return view;
    }

    // Runs `collect` in each state a user meets in turn: the Overview, a category, a clean's
    // result, the Space Map with a tile chosen and the Uninstaller with `app` selected. A state that can't be
    // reached is reported as found, so the caller's check fails with its name.
    QStringList onEveryScreen(const Location &app, const std::function<QStringList()> &collect)
    {
        QStringList found = collect();
        CategoryView *downloads = showCategory(Category::Downloads);
        // Returning here drops the names found so far; the check then fails with the state that
        // was missed instead.
        if (!downloads)
            return {QStringLiteral("the Downloads screen never finished its scan")};
        found += collect();
        // Called on the store directly, so no confirmation dialog gets in the way. It has to
        // follow the collection above, because the clean bar then changes to its result.
        store.clean(Category::Downloads, {});
        if (!QTest::qWaitFor([&] { return downloads->cleanBar()->showsResult(); }, 20000))
            return {QStringLiteral("the clean never showed its result")};
        found += collect();
        if (!showSpaceMap())
            return {QStringLiteral("the Space Map never finished measuring")};
        found += collect();
        if (!showUninstaller(app))
            return {QStringLiteral("the Uninstaller never listed the app's files")};
        found += collect();
        // Controls that stay in place across screens, like the sidebar's, can be met up to five
        // times, once for each collection.
        found.removeDuplicates();
        return found;
    }
};

// Class name, object name and accessible name with a space between, so a button with neither name
// gives "QPushButton" and two spaces. Widgets that agree in all three give the same text and merge
// into one entry when duplicates are removed.
QString describe(const QWidget *widget)
{
    return QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName() + u' ' +
           widget->accessibleName();
}

// Roles not listed count as not interactive, so a control of a new kind goes unexamined until its
// role is added here. The items inside a list have no case of their own: unnamedControls looks at
// their rows through the view's model.
bool isInteractive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::Tree:
    case QAccessible::Table:
        return true;
    default:
        return false;
    }
}

// The interactive controls in view whose accessible name is empty, and the rows of lists in view
// without one.
QStringList unnamedControls(QWidget *window)
{
    QStringList unnamed;
    // findChildren goes down through all levels but doesn't return the window itself. isVisible()
    // is false as soon as an ancestor is hidden, so the controls of a page that isn't showing are
    // passed over.
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        if (!face || !isInteractive(face->role()))
            continue;
        if (face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(describe(widget));
        if (auto *list = qobject_cast<QAbstractItemView *>(widget)) {
            // At most the first 40 rows are looked at, which bounds the work on a long list: 12
            // rows are all checked, 500 stop after row 39. A view without a model counts as empty.
            const int rows = list->model() ? std::min(list->model()->rowCount(), 40) : 0;
            for (int row = 0; row < rows; ++row) {
                const QModelIndex index = list->model()->index(row, 0);
                if (list->indexWidget(index))
                    continue; // a widget of its own, looked at above
                if (index.data(Qt::AccessibleTextRole).toString().isEmpty() &&
                    index.data().toString().isEmpty())
                    unnamed.append(describe(widget) + QStringLiteral(" row ") + QString::number(row));
            }
        }
    }
    return unnamed;
}

// The controls Tab can reach that look the same with and without the keyboard on them.
QStringList focusNotShown(QWidget *window)
{
    // As once the user pressed Tab: styles show the focus of their controls only then.
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    QStringList hidden;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus) ||
            widget->focusProxy() || qobject_cast<QLineEdit *>(widget))
            continue; // a text field shows its caret
        // Whatever had the focus, often the control of the round before, has to lose it first;
        // otherwise the first picture might already show a focus.
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
        QApplication::processEvents();
        const QImage without = widget->grab().toImage();
        widget->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // A control that refuses the focus is reported as well, since its two pictures would say
        // nothing. The comparison is of whole images, so one differing pixel is enough to pass.
        if (!widget->hasFocus() || widget->grab().toImage() == without)
            hidden.append(describe(widget));
    }
    return hidden;
}

// Does nothing unless the environment variable names a directory, so ordinary runs write no files.
// The directory must already exist, as save() doesn't create it, and a failed save has no effect
// on the test.
void screenshot(QWidget &widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("REVAV_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        widget.grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

QToolButton *toolButton(const MainWindow &window, QAction *action)
{
    return qobject_cast<QToolButton *>(window.toolBar()->widgetForAction(action));
}

int rowOfKind(const CategoryModel &model, CategoryModel::Kind kind)
{
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.kind(row) == kind)
            return row;
    return -1;
}

} // namespace

// The main window by keyboard alone and through the accessibility interface, on fixture homes with
// real scans and real moves into the fixture's Trash.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Labels whose text is cut off by their width or height, or shortened with an ellipsis.
    static QStringList clippedLabels(const QWidget &window)
    {
        QStringList clipped;
        for (const QLabel *label : window.findChildren<QLabel *>()) {
            // Rich text is left out because text() then holds the markup, whose width says nothing
            // about what is drawn.
            if (!label->isVisibleTo(&window) || label->text().isEmpty() ||
                label->textFormat() == Qt::RichText)
                continue;
            const QRect room = label->contentsRect();
            // A wrapping label fits if the height it needs at its present width is there; any
            // other is measured as one line. A text 120 pixels wide in a label with 100 pixels of
            // room is reported, at exactly 100 it passes.
            const bool fits = label->wordWrap()
                                  ? label->heightForWidth(room.width()) <= room.height()
                                  : label->fontMetrics().horizontalAdvance(label->text()) <= room.width();
            // Labels that shorten their text keep the whole of it as their accessible name.
            const bool shortened =
                !label->accessibleName().isEmpty() && label->accessibleName() != label->text();
            if (!fits || shortened)
                clipped.append(label->text());
        }
        return clipped;
    }

private Q_SLOTS:
    // Every control a user can act on has a name for assistive technology, on every screen and in
    // the states that show other controls (a result, the Settings window).
    void everyControlHasAnAccessibleName()
    {
        Fixture f;
        Window w;
        QVERIFY(w.show());
        QStringList unnamed = w.onEveryScreen(f.writer, [&] { return unnamedControls(&w.window); });

        SettingsWindow settings(&w.store, &w.updater);
        settings.show();
        QVERIFY(QTest::qWaitForWindowExposed(&settings));
        unnamed += unnamedControls(&settings);
        unnamed.removeDuplicates();
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
    }

    // Each control Tab reaches looks different with the keyboard on it.
    void focusIsVisibleOnEveryControl()
    {
        Fixture f;
        Window w;
        QVERIFY(w.show());
        const QStringList hidden = w.onEveryScreen(f.writer, [&] {
            const QStringList found = focusNotShown(&w.window);
            auto *view = qobject_cast<CategoryView *>(w.window.detailWidget());
            if (view && !view->cleanBar()->showsResult()) {
                view->cleanBar()->revavButton()->setFocus(Qt::TabFocusReason);
                screenshot(*view->cleanBar(), QStringLiteral("focus-revav-button"));
            }
            return found;
        });
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral("; "))));
    }

    // The screen's toolbar commands are in the Tab chain and work from the keyboard.
    void toolbarCommandsByKeyboard()
    {
        Fixture f;
        Window w;
        QVERIFY(w.show());
        CategoryView *view = w.showCategory(Category::Downloads);
        QVERIFY(view);
        QToolButton *selection = toolButton(w.window, view->selectionMenuAction());
        QToolButton *scanAgain = toolButton(w.window, view->scanAgainAction());
        QVERIFY(selection && scanAgain);

        // Tab from the list goes round the window and passes both.
        view->list()->setFocus(Qt::TabFocusReason);
        QSet<QWidget *> reached;
        // Each Tab goes to the widget that has the focus by then. The set counts the two buttons
        // once each however often they are passed, and 40 presses bound the loop if one is missing
        // from the chain.
        for (int i = 0; i < 40 && reached.size() < 2; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == selection || QApplication::focusWidget() == scanAgain)
                reached.insert(QApplication::focusWidget());
        }
        QCOMPARE(reached.size(), 2);

        selection->setFocus(Qt::TabFocusReason);
        // Queued before the key press because opening a tool button's menu can run an event loop
        // of its own: the click below might not return until the menu is closed, and this callback
        // is what closes it.
        QTimer::singleShot(0, [view] {
            QTRY_VERIFY(view->selectionMenuAction()->menu()->isVisible());
            QTest::keyClick(view->selectionMenuAction()->menu(), Qt::Key_Escape);
        });
        QTest::keyClick(selection, Qt::Key_Space);
        QTRY_VERIFY(!view->selectionMenuAction()->menu()->isVisible());

        scanAgain->setFocus(Qt::TabFocusReason);
        QTest::keyClick(scanAgain, Qt::Key_Space);
        // Read without waiting, so the scan must have begun by the time the key press returns.
        QCOMPARE(w.store.phase(Category::Downloads), CleanerStore::Phase::Scanning);
        QTRY_COMPARE_WITH_TIMEOUT(w.store.phase(Category::Downloads), CleanerStore::Phase::Done, 20000);
    }

    // Ctrl+F goes to the filter and Escape clears it; Ctrl+A in the list selects everything, in the
    // filter only the field's text; F5 scans again.
    void shortcuts()
    {
        Fixture f;
        Window w;
        QVERIFY(w.show());
        CategoryView *view = w.showCategory(Category::Downloads);
        QVERIFY(view);
        view->list()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view->list(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), view->searchField());
        QTest::keyClicks(view->searchField(), QStringLiteral("Big"));
        QCOMPARE(view->model()->filter(), QStringLiteral("Big"));
        QTest::keyClick(view->searchField(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(view->searchField()->selectedText(), QStringLiteral("Big"));
        // Still the two old downloads, though the filter "Big" matches just one of them: Ctrl+A in
        // the field has left the store's selection alone.
        QCOMPARE(w.store.selectedCount(Category::Downloads), 2);
        QTest::keyClick(view->searchField(), Qt::Key_Escape);
        QCOMPARE(view->searchField()->text(), QString());
        QCOMPARE(view->model()->filter(), QString());

        view->list()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view->list(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(w.store.selectedCount(Category::Downloads), 3);

        QTest::keyClick(view->list(), Qt::Key_F5);
        QCOMPARE(w.store.phase(Category::Downloads), CleanerStore::Phase::Scanning);
        QTRY_COMPARE_WITH_TIMEOUT(w.store.phase(Category::Downloads), CleanerStore::Phase::Done, 20000);

        // The Uninstaller's filter answers the same keys.
        UninstallerView *uninstaller = w.showUninstaller(f.writer);
        QVERIFY(uninstaller);
        uninstaller->appList()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(uninstaller->appList(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), uninstaller->searchField());
        QTest::keyClicks(uninstaller->searchField(), QStringLiteral("zz"));
        QTest::keyClick(uninstaller->searchField(), Qt::Key_Escape);
        QCOMPARE(uninstaller->searchField()->text(), QString());
    }

    // Ctrl+W and Escape close the Settings window, which has no menu of its own.
    void settingsCloseByKeyboard_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        // The standard key gives the platform's own first binding for closing, so the row name is
        // a label and not what decides the keys.
        QTest::newRow("Ctrl+W") << QKeySequence(QKeySequence::Close);
        QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
    }

    void settingsCloseByKeyboard()
    {
        QFETCH(QKeySequence, keys);
        TestDir t;
        CleanerStore store;
        Updater updater(QUrl(), QStringLiteral("1.0.0"));
        SettingsWindow settings(&store, &updater);
        settings.show();
        settings.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&settings));
        QTest::keySequence(&settings, keys);
        QTRY_VERIFY(!settings.isVisible());
    }

    // Space toggles the group header only while the keyboard is on it, and the header shows it.
    void spaceTogglesTheFocusedHeader()
    {
        Fixture f;
        Window w;
        QVERIFY(w.show());
        CategoryView *view = w.showCategory(Category::Downloads);
        QVERIFY(view);
        CategoryModel *model = view->model();
        const int header = rowOfKind(*model, CategoryModel::Kind::Header);
        QVERIFY(header >= 0);
        const QRect headerRect = view->list()->visualRect(model->index(header));
        view->list()->setCurrentIndex(model->index(header));
        // The header stays the current row while the keyboard is elsewhere, so that the focus is
        // what sets the two pictures apart.
        view->searchField()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QImage unfocused = view->list()->viewport()->grab(headerRect).toImage();

        view->list()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(view->list()->currentIndex().row(), header);
        QVERIFY(view->list()->viewport()->grab(headerRect).toImage() != unfocused);
        screenshot(*view, QStringLiteral("focus-group-header"));
        const bool wasChecked = model->isChecked(header);
        QTest::keyClick(view->list(), Qt::Key_Space);
        QCOMPARE(model->isChecked(header), !wasChecked);
    }

    // After a clean the keyboard waits on "Done", and after "Done" it goes back to the list, never
    // into the filter field; the same after an uninstall that removed the app.
    void focusStaysOutOfTheFilter()
    {
        Fixture f;
        Window w;
        QVERIFY(w.show());
        CategoryView *view = w.showCategory(Category::Downloads);
        QVERIFY(view);
        view->list()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view->list(), Qt::Key_Return);
        QVERIFY(view->confirmation());
        QTest::keyClick(view->confirmation()->choiceButtons().first(), Qt::Key_Space);
        // The offscreen platform gives the window back no activation when the dialog closes.
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QTRY_VERIFY_WITH_TIMEOUT(view->cleanBar()->showsResult(), 20000);
        QTRY_COMPARE(QApplication::focusWidget(), view->cleanBar()->doneButton());
        QTest::keyClick(view->cleanBar()->doneButton(), Qt::Key_Space);
        QVERIFY(!view->cleanBar()->showsResult());
        QVERIFY(QApplication::focusWidget() != view->searchField());
        QCOMPARE(QApplication::focusWidget(), view->list());

        UninstallerView *uninstaller = w.showUninstaller(f.writer);
        QVERIFY(uninstaller);
        uninstaller->fileList()->setFocus(Qt::TabFocusReason);
        uninstaller->bar()->uninstallButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(uninstaller->bar()->uninstallButton(), Qt::Key_Space);
        QVERIFY(uninstaller->confirmation());
        QTest::keyClick(uninstaller->confirmation()->defaultChoice(), Qt::Key_Space);
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QTRY_VERIFY_WITH_TIMEOUT(w.uninstaller.lastResult().has_value(), 20000);
        // Checked as soon as the result is there and without waiting, so this also covers the
        // moment before the focus reaches Done.
        QVERIFY(QApplication::focusWidget() != uninstaller->searchField());
        QTRY_COMPARE(QApplication::focusWidget(), uninstaller->bar()->doneButton());
        QTest::keyClick(uninstaller->bar()->doneButton(), Qt::Key_Space);
        QVERIFY(!w.uninstaller.lastResult());
        QVERIFY(QApplication::focusWidget() != uninstaller->searchField());
        // The list of apps, and not the list of files that had the focus before, since those files
        // belonged to the removed app.
        QCOMPARE(QApplication::focusWidget(), uninstaller->appList());
    }

    void textsWholeAtTheSmallestSize_data()
    {
        QTest::addColumn<Destination>("destination");
        QTest::newRow("Uninstaller") << Destination::uninstaller();
        QTest::newRow("Downloads") << Destination::category(Category::Downloads);
    }

    void textsWholeAtTheSmallestSize()
    {
        QFETCH(Destination, destination);
        TestDir dir;
        const Location app = dir.makeBundle(
            QStringLiteral("Applications/Notepadder.app"), QStringLiteral("com.notepadder.Notepadder"),
            {{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("2.4.1")}});
        dir.makeSizedFile(QStringLiteral("Applications/Notepadder.app/Contents/MacOS/Notepadder"), 3'100'000);
        dir.makeSizedFile(QStringLiteral("Library/Application Support/com.notepadder.Notepadder/notes.db"),
                          40000);
        const Location installer = dir.makeSizedFile(QStringLiteral("Downloads/installer.dmg"), 2'000'000, 1);
        TestDir::setTimes(installer, QDateTime::currentDateTime().addDays(-90));
        dir.makeSizedFile(QStringLiteral(".local/share/Trash/files/old-presentation.key"), 700'000, 2);
        CleanerStore store;
        // Keeps its default services, since this test lists and measures but never starts an
        // uninstall.
        UninstallerStore uninstaller;
        Updater updater(QUrl(), QStringLiteral("1.0.0"));
        MainWindow window(&store, &uninstaller, &updater);
        window.resize(MainWindow::minimumContentSize);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setDestination(destination);
        if (destination.kind() == Destination::Kind::Category) {
            store.scan(destination.categoryValue());
            QTRY_VERIFY(store.phase(destination.categoryValue()) == CleanerStore::Phase::Done);
        } else {
            QTRY_VERIFY(!uninstaller.isLoading() && uninstaller.sizes().contains(app));
            uninstaller.setSelectedID(app);
            QTRY_VERIFY(!uninstaller.isLoadingFiles());
            auto *view = qobject_cast<UninstallerView *>(window.detailWidget());
            QVERIFY(view);
            QCOMPARE(view->header()->nameLabel()->text(), QStringLiteral("Notepadder"));
        }
        QTest::qWait(50);
        // Content that needs more room could push the window wider than the size asked for, and
        // the labels would then fit without proving anything.
        QCOMPARE(window.width(), MainWindow::minimumContentSize.width());
        const QStringList clipped = clippedLabels(window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u'\n')));
    }
};

// Builds main() with a QApplication and runs the private slots as tests, each _data slot feeding
// the one of the same name. The moc output is included below because the class is defined in this
// source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
