/*
 * Checks the sidebar alone and inside the main window: which rows it lists, what ends a row, how
 * clicks and arrow keys change the destination, and that its place and titles hold up across
 * screens and sizes. State goes both ways: a scan in the store changes a row's trailing part
 * through the model, while a choice in the list sets the destination, from which the window
 * derives its title and detail widget. Each store is built after a TestDir, in whose home it looks
 * without being told the path. The window tests pass a null uninstaller store, which the window
 * has to accept.
 */
#include "core/CleanerStore.h"
#include "platform/Formatters.h"
#include "support/TestDir.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/NotificationCenter.h"
#include "ui/shell/SidebarDelegate.h"
#include "ui/shell/SidebarModel.h"
#include "ui/shell/SidebarView.h"
#include "ui/shell/UpdateFooter.h"
#include "ui/shell/Updater.h"
#include "ui/widgets/Fonts.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

// The sidebar and the window around it, on stores driven through real scans of fixture homes.
class TestSidebar : public QObject
{
    Q_OBJECT

private:
    // An empty optional means that the row ends without anything. The category must have a row, as
    // the result of rowOf isn't tested here.
    static std::optional<SidebarRow::Trailing> trailing(const SidebarView &view, Category c)
    {
        const SidebarModel *model = view.model();
        return model->row(model->rowOf(Destination::category(c))).trailing;
    }

    static bool scanDone(const CleanerStore &store, Category c)
    {
        return store.phase(c) == CleanerStore::Phase::Done;
    }

private Q_SLOTS:
    void rowsInOrder()
    {
        TestDir dir;
        CleanerStore store;
        Updater updater(QUrl(), QStringLiteral("1.0.0"));
        SidebarView view(&store, &updater, QStringLiteral("1.0.0"));
        const SidebarModel *model = view.model();
        QStringList titles;
        QStringList headers;
        for (int row = 0; row < model->rowCount(); ++row)
            (model->isHeader(row) ? headers : titles).append(model->index(row).data().toString());
        QCOMPARE(titles,
                 (QStringList{"Overview", "Space Map", "Caches & Logs", "App Leftovers", "Large Files",
                              "Developer Junk", "Duplicates", "Downloads", "System Junk", "Uninstaller"}));
        QCOMPARE(headers, (QStringList{"Revav", "Apps"}));
        QCOMPARE(model->row(model->rowOf(Destination::uninstaller())).symbol, QStringLiteral("trash.fill"));
        // Space Map is row 1 and the row after it, 2, is a section header; the test that clicks on
        // a header counts on that position.
        QCOMPARE(model->rowOf(Destination::spaceMap()), 1);
        // A header without this flag can't be selected by a click, and the arrow keys move past
        // it.
        QVERIFY(!(model->flags(model->index(2)) & Qt::ItemIsSelectable));
    }

    // Never scanned and found nothing both end without text; a scan shows a spinner; findings show
    // their total found size, selected or not.
    void trailingThroughScans()
    {
        TestDir dir;
        // The files hold 300000 and 120000 bytes, 420000 together, which is the lower bound
        // checked after the scan. As their sizes differ they can't be duplicates of each other, so
        // the scan for duplicates ends with nothing found.
        dir.makeSizedFile("Library/Caches/com.example.Editor/cache.db", 300000, 1);
        dir.makeSizedFile("Library/Caches/com.example.Editor/index/blob", 120000, 2);
        CleanerStore store;
        Updater updater(QUrl(), QStringLiteral("1.0.0"));
        SidebarView view(&store, &updater, QStringLiteral("1.0.0"));
        for (Category c : Categories::allCases())
            QVERIFY(!trailing(view, c));

        store.scan(Category::Caches);
        store.scan(Category::Duplicates);
        // No event loop runs between starting the scans and reading the rows, so the spinner has
        // to be set within scan() itself.
        QCOMPARE(trailing(view, Category::Caches), SidebarRow::Trailing::progress());
        QCOMPARE(trailing(view, Category::Duplicates), SidebarRow::Trailing::progress());
        QVERIFY(view.model()->hasProgress());

        QTRY_VERIFY(scanDone(store, Category::Caches) && scanDone(store, Category::Duplicates));
        QVERIFY(store.foundSize(Category::Caches) >= 420000);
        QCOMPARE(trailing(view, Category::Caches),
                 SidebarRow::Trailing::textValue(Format::byteCount(store.foundSize(Category::Caches))));
        QVERIFY(!trailing(view, Category::Duplicates));
        QVERIFY(!view.model()->hasProgress());

        // Empties the selection without touching what was found; a row built from the selected
        // size would change here.
        store.selectNone(Category::Caches);
        QCOMPARE(trailing(view, Category::Caches)->text,
                 Format::byteCount(store.foundSize(Category::Caches)));
    }

    void footer_data()
    {
        QTest::addColumn<QUrl>("feed");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("linkEnabled");
        // Whether the link is enabled follows from the feed alone: off without one, on in the
        // other two rows whatever the version.
        QTest::newRow("no feed") << QUrl() << "1.0.0"
                                 << "Version 1.0.0" << false;
        QTest::newRow("feed") << QUrl("http://127.0.0.1:9/feed.json") << "2.1"
                              << "Version 2.1" << true;
        QTest::newRow("no version") << QUrl("https://example.invalid/feed.json") << ""
                                    << "Version " << true;
    }

    void footer()
    {
        QFETCH(QUrl, feed);
        QFETCH(QString, version);
        TestDir dir;
        // The updater's version stays 1.0.0 in each row while the footer gets its own, so the row
        // with 2.1 shows that the label uses the footer's argument.
        Updater updater(feed, QStringLiteral("1.0.0"));
        UpdateFooter footer(&updater, version);
        QFETCH(QString, text);
        QCOMPARE(footer.versionLabel()->text(), text);
        QCOMPARE(footer.checkButton()->text(), QStringLiteral("Check for Updates"));
        QFETCH(bool, linkEnabled);
        QCOMPARE(footer.checkButton()->isEnabled(), linkEnabled);
    }

    void windowOpensOnOverviewAndFollowsShowUninstaller()
    {
        TestDir dir;
        CleanerStore store;
        Updater updater(QUrl(), QStringLiteral("1.0.0"));
        MainWindow window(&store, nullptr, &updater);
        QCOMPARE(window.objectName(), QStringLiteral("main"));
        QCOMPARE(window.destination(), std::optional(Destination::overview()));
        QCOMPARE(window.sidebar()->selectedDestination(), std::optional(Destination::overview()));
        QCOMPARE(window.windowTitle(), QStringLiteral("Overview"));
        QCOMPARE(window.size(), MainWindow::defaultSize);

        window.setDestination(Destination::category(Category::LargeFiles));
        // Kept to compare addresses: choosing the same destination again must leave the widget in
        // place, where a new one would lose its state, such as a scroll position.
        QWidget *largeFiles = window.detailWidget();
        QCOMPARE(window.windowTitle(), QStringLiteral("Large Files"));
        window.setDestination(Destination::category(Category::LargeFiles));
        QCOMPARE(window.detailWidget(), largeFiles);
        window.setDestination(Destination::category(Category::Downloads));
        QVERIFY(window.detailWidget() != largeFiles);

        // The destination is read straight after posting, so the notification has to be delivered
        // within post() and not queued.
        NotificationCenter::defaultCenter().post(NotificationCenter::showUninstaller);
        QCOMPARE(window.destination(), std::optional(Destination::uninstaller()));
        QCOMPARE(window.sidebar()->selectedDestination(), std::optional(Destination::uninstaller()));
        QCOMPARE(window.windowTitle(), QStringLiteral("Uninstaller"));

        // No destination shows the Overview with no row marked.
        window.setDestination(std::nullopt);
        QCOMPARE(window.windowTitle(), QStringLiteral("Overview"));
        QVERIFY(!window.sidebar()->selectedDestination());
    }

    // Every title is drawn whole beside the widest size a row shows, whatever the window's size.
    void titlesAreNotElided_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("smallest") << MainWindow::minimumContentSize;
        QTest::newRow("default") << MainWindow::defaultSize;
        QTest::newRow("large screen") << QSize(1920, 1040);
    }
    void titlesAreNotElided()
    {
        QFETCH(QSize, size);
        TestDir dir;
        CleanerStore store;
        Updater updater(QUrl(), QStringLiteral("1.0.0"));
        MainWindow window(&store, nullptr, &updater);
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const SidebarModel *model = window.sidebar()->model();
        const QListView *list = window.sidebar()->list();
        // Has to be the font in which the titles are drawn, or the measured widths would say
        // nothing about them.
        const QFontMetrics metrics(Fonts::font(Fonts::TextStyle::Body));
        for (int i = 0; i < model->rowCount(); ++i) {
            if (model->isHeader(i))
                continue;
            // A copy, so the long size goes into the calculation without files of 888.8 GB and
            // without changing the model.
            SidebarRow row = model->row(i);
            row.trailing = SidebarRow::Trailing::textValue(Format::byteCount(888'800'000'000));
            const QRect rect = list->visualRect(model->index(i))
                                   .adjusted(SidebarDelegate::rowMargin, 0, -SidebarDelegate::rowMargin, 0);
            // QRect::right() is the last column inside the rectangle, left + width - 1. In a
            // viewport 200 pixels wide the largest value that passes is 199, so a row that runs
            // past the edge fails.
            QVERIFY2(rect.right() < list->viewport()->width(), qPrintable(row.title));
            // titleRect is asked on the changed row, so the title must fit into the room left
            // beside the long size.
            QVERIFY2(row.titleRect(rect).width() >= metrics.horizontalAdvance(row.title),
                     qPrintable(row.title));
        }
    }

    // The toolbar keeps its height whether a screen has a subtitle or not, so the sidebar under it
    // never moves as the user goes from screen to screen.
    void sidebarStaysInPlace()
    {
        TestDir dir;
        dir.makeSizedFile("Library/Caches/com.example.Editor/cache.db", 300000, 1);
        CleanerStore store;
        Updater updater(QUrl(), QStringLiteral("1.0.0"));
        MainWindow window(&store, nullptr, &updater);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Done before the first measurement, so the Caches screen has results to put in its
        // subtitle. The check further down that the subtitle isn't empty keeps the comparison from
        // passing without a change in the toolbar.
        store.scan(Category::Caches);
        QTRY_VERIFY(scanDone(store, Category::Caches));
        // Events are processed first so that a pending layout takes effect before measuring.
        // Mapping the corner into the window makes the result independent of where the window is
        // on the screen.
        const auto geometry = [&] {
            QCoreApplication::processEvents();
            return QRect(window.sidebar()->mapTo(&window, QPoint(0, 0)), window.sidebar()->size());
        };
        const QRect onOverview = geometry();
        window.setDestination(Destination::category(Category::Caches));
        QVERIFY(window.detailWidget()->property("windowSubtitle").toString().size() > 0);
        QCOMPARE(geometry(), onOverview);
        window.setDestination(Destination::category(Category::Duplicates));
        QCOMPARE(geometry(), onOverview);
        window.setDestination(Destination::uninstaller());
        QCOMPARE(geometry(), onOverview);
        window.setDestination(Destination::overview());
        QCOMPARE(geometry(), onOverview);
    }

    void choosingARowSetsTheDestination()
    {
        TestDir dir;
        CleanerStore store;
        Updater updater(QUrl(), QStringLiteral("1.0.0"));
        MainWindow window(&store, nullptr, &updater);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QListView *list = window.sidebar()->list();
        const QModelIndex duplicates = window.sidebar()->model()->index(
            window.sidebar()->model()->rowOf(Destination::category(Category::Duplicates)));
        // Sent to the viewport, because it is the widget that receives a list's mouse events and
        // visualRect is given in its coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(duplicates).center());
        QCOMPARE(window.destination(), std::optional(Destination::category(Category::Duplicates)));
        QCOMPARE(window.windowTitle(), QStringLiteral("Duplicates"));
        // A section header is not a destination.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(window.sidebar()->model()->index(2)).center());
        QCOMPARE(window.destination(), std::optional(Destination::category(Category::Duplicates)));
    }

    // A selection the user empties (Ctrl-click on the selected row) shows the Overview, never a
    // screen whose row is no longer marked; the arrow keys pass over section headers.
    void noSelectionShowsTheOverview()
    {
        TestDir dir;
        CleanerStore store;
        Updater updater(QUrl(), QStringLiteral("1.0.0"));
        MainWindow window(&store, nullptr, &updater);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QListView *list = window.sidebar()->list();
        const SidebarModel *model = window.sidebar()->model();
        const QModelIndex duplicates =
            model->index(model->rowOf(Destination::category(Category::Duplicates)));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(duplicates).center());
        QCOMPARE(window.windowTitle(), QStringLiteral("Duplicates"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualRect(duplicates).center());
        // Both the sidebar and the window must report no destination; the title alone couldn't
        // tell this from a real choice of the Overview.
        QVERIFY(!window.sidebar()->selectedDestination());
        QVERIFY(!window.destination());
        QCOMPARE(window.windowTitle(), QStringLiteral("Overview"));

        const QModelIndex caches = model->index(model->rowOf(Destination::category(Category::Caches)));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(caches).center());
        QCOMPARE(window.windowTitle(), QStringLiteral("Caches & Logs"));
        list->setFocus();
        // Caches is row 3 and row 2 is a header, so one Up goes to row 1, Space Map; the next
        // reaches row 0, Overview.
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(window.sidebar()->selectedDestination(), std::optional(Destination::spaceMap()));
        QCOMPARE(window.windowTitle(), QStringLiteral("Space Map"));
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(window.sidebar()->selectedDestination(), std::optional(Destination::overview()));
        QCOMPARE(window.windowTitle(), QStringLiteral("Overview"));
        // The same way back, 0 to 1 to 3: two presses are enough because the header takes none.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(window.sidebar()->selectedDestination(),
                 std::optional(Destination::category(Category::Caches)));
        const QModelIndex uninstaller = model->index(model->rowOf(Destination::uninstaller()));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(uninstaller).center());
        // The last header lies between System Junk and the Uninstaller, so a single press has to
        // cross it.
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(window.sidebar()->selectedDestination(),
                 std::optional(Destination::category(Category::System)));
    }

    void sidebarCommandHidesAndShows()
    {
        TestDir dir;
        CleanerStore store;
        Updater updater(QUrl(), QStringLiteral("1.0.0"));
        MainWindow window(&store, nullptr, &updater);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.sidebar()->width() >= MainWindow::sidebarMinimumWidth);
        QVERIFY(window.sidebar()->width() <= MainWindow::sidebarMaximumWidth);
        window.toggleSidebarAction()->trigger();
        // isHidden() tells whether the widget itself was hidden, whatever the state of the window
        // around it.
        QVERIFY(window.sidebar()->isHidden());
        QCOMPARE(window.toggleSidebarAction()->text(), QStringLiteral("Show Sidebar"));
        window.toggleSidebarAction()->trigger();
        QVERIFY(!window.sidebar()->isHidden());
        QCOMPARE(window.toggleSidebarAction()->text(), QStringLiteral("Hide Sidebar"));
    }
};

// The slots run in the order of their declaration, and each builds the objects it needs on a
// directory of its own.
QTEST_MAIN(TestSidebar)
#include "tst_sidebar.moc"
