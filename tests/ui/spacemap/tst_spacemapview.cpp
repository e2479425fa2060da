/*
 * Drives the space map screen with real key presses, clicks and menu actions over small homes
 * built on disk. SpaceMapStore measures the home into a tree, which the view shows both as a list
 * and as tiles, while CleanerStore supplies what the scans found and carries out moves to the
 * Trash. Where findings matter, the scan finishes before the view is built; showing the view then
 * starts the measurement, and the cases wait for it to be done before they read rows or tiles. The
 * stores are declared before the view that is given pointers to them, so they outlive it.
 */
#include "core/CleanerStore.h"
#include "core/SpaceMapStore.h"
#include "fs/FileSystem.h"
#include "platform/Formatters.h"
#include "support/TestDir.h"
#include "ui/ContextMenuSupport.h"
#include "ui/category/CleanConfirmation.h"
#include "ui/overview/OverviewView.h"
#include "ui/overview/StorageBar.h"
#include "ui/overview/StorageCard.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/SidebarModel.h"
#include "ui/shell/SidebarView.h"
#include "ui/shell/Updater.h"
#include "ui/spacemap/SpaceMapBar.h"
#include "ui/spacemap/SpaceMapLegend.h"
#include "ui/spacemap/SpaceMapModel.h"
#include "ui/spacemap/SpaceMapView.h"
#include "ui/spacemap/TreemapView.h"
#include "ui/widgets/EmptyState.h"
#include "ui/widgets/LinkButton.h"
#include "ui/widgets/ProminentButton.h"
#include "ui/widgets/StyledLabel.h"
#include "ui/widgets/Tints.h"
#include "uninstaller/UninstallerStore.h"

#include <QAction>
#include <QDir>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

// The Space Map screen on fixture homes: real walks, real scans, real moves into the fixture's Trash.
class TestSpaceMapView : public QObject
{
    Q_OBJECT

private:
    // Home: Big/ (inner/deep 60 kB, b 20 kB), Small/x 5 kB, a.txt 1 kB.
    static void makeHome(const TestDir &dir)
    {
        // The sizes lie far enough apart to fix the order of the rows, largest first: Big with 80
        // kB, Small, then a.txt, and inside Big the folder inner before b.txt. Cases address rows
        // by these positions.
        dir.makeSizedFile(QStringLiteral("Big/inner/deep.bin"), 60000, 1);
        dir.makeSizedFile(QStringLiteral("Big/b.txt"), 20000, 2);
        dir.makeSizedFile(QStringLiteral("Small/x.png"), 5000, 3);
        dir.makeSizedFile(QStringLiteral("a.txt"), 1000, 4);
    }

    // Showing the view starts the measurement, so no call to the store is needed. On return the
    // tree is complete, and nodes and tiles can be looked up.
    static void showAndMeasure(SpaceMapView &view, const SpaceMapStore &maps)
    {
        // A fixed size keeps the layout comparable between runs, since the room there is decides
        // which items get a tile.
        view.resize(820, 560);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY_WITH_TIMEOUT(maps.phase() == SpaceMapStore::Phase::Done, 20000);
    }

    // Scans the caches of the test home; the store then lists what the map is to show as found.
    static void scanCaches(CleanerStore &store)
    {
        // The scan runs on after the call returns, so its results may be read only once the phase
        // is Done.
        store.scan(Category::Caches);
        QTRY_VERIFY_WITH_TIMEOUT(store.phase(Category::Caches) == CleanerStore::Phase::Done, 20000);
    }

    // Reads the names through the model in row order, so one comparison checks both the content
    // and the sorting.
    static QStringList rowNames(const SpaceMapModel &model)
    {
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row)
            names.append(model.index(row, SpaceMapModel::NameColumn).data().toString());
        return names;
    }

    // An empty text stands for no selection, because kNone is no node and has no name to look up.
    // The view must already have a tree.
    static QString selectedName(const SpaceMapView &view)
    {
        const auto &tree = view.map()->tree();
        return view.selected() == SpaceTree::kNone ? QString() : tree->name(view.selected());
    }

private Q_SLOTS:
    void headerText_data()
    {
        QTest::addColumn<qint64>("ready");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        // The units are decimal: 3,200,000,000 bytes read as 3.2 GB. With nothing ready the
        // sentence changes and names only the total.
        QTest::newRow("found") << qint64(3200000000) << qint64(41000000000)
                               << QStringLiteral("3.2 GB of 41 GB here is ready to clean");
        QTest::newRow("nothing found")
            << qint64(0) << qint64(41000000000) << QStringLiteral("41 GB in this folder");
    }

    void headerText()
    {
        QFETCH(qint64, ready);
        QFETCH(qint64, total);
        QFETCH(QString, text);
        QCOMPARE(SpaceMapView::headerText(ready, total), text);
    }

    // The sidebar's row after the Overview and the Overview's storage bar both open the map, which
    // measures the home folder; a second visit shows the last map at once and offers to scan again.
    void sidebarAndStorageBarOpenIt()
    {
        TestDir dir;
        makeHome(dir);
        CleanerStore store;
        UninstallerStore uninstaller;
        // An empty feed address means the updater can't start a check while the window is open.
        Updater updater(QUrl(), QStringLiteral("1.0.0"));
        MainWindow window(&store, &uninstaller, &updater);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        SidebarView *sidebar = window.sidebar();
        // Asks for the position relative to the Overview, so rows added above both don't matter.
        QCOMPARE(sidebar->model()->rowOf(Destination::spaceMap()),
                 sidebar->model()->rowOf(Destination::overview()) + 1);
        auto *list = sidebar->findChild<QListView *>();
        QVERIFY(list);
        const QRect row =
            list->visualRect(list->model()->index(sidebar->model()->rowOf(Destination::spaceMap()), 0));
        // Item views take mouse events on their viewport, and visualRect() is in its coordinates;
        // a click sent to the list itself would miss the row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(window.destination(), Destination::spaceMap());
        auto *view = qobject_cast<SpaceMapView *>(window.detailWidget());
        QVERIFY(view);
        QCOMPARE(window.screenTitle(), QStringLiteral("Space Map"));
        QCOMPARE(window.spaceMaps()->place(), dir.homeLocation());
        QTRY_VERIFY_WITH_TIMEOUT(window.spaceMaps()->phase() == SpaceMapStore::Phase::Done, 20000);
        // Only the two largest entries are compared, so smaller ones in the home have no
        // influence.
        QCOMPARE(rowNames(*view->model()).mid(0, 2), (QStringList{"Big", "Small"}));

        window.setDestination(Destination::overview());
        // The detail widget is fetched anew after each change of destination, because an earlier
        // pointer need not be the widget now on screen.
        auto *overview = qobject_cast<OverviewView *>(window.detailWidget());
        QVERIFY(overview);
        StorageBar *bar = overview->storageCard()->bar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->rect().center());
        QCOMPARE(window.destination(), Destination::spaceMap());
        view = qobject_cast<SpaceMapView *>(window.detailWidget());
        QVERIFY(view);
        // At once: no new walk.
        QCOMPARE(window.spaceMaps()->phase(), SpaceMapStore::Phase::Done);
        QCOMPARE(rowNames(*view->model()).mid(0, 2), (QStringList{"Big", "Small"}));
        QVERIFY(view->scanAgainAction()->isEnabled());
        // The phase changes within the call, so Measuring can be checked right after it, before
        // the event loop lets the walk finish.
        view->scanAgainAction()->trigger();
        QCOMPARE(window.spaceMaps()->phase(), SpaceMapStore::Phase::Measuring);
        QTRY_VERIFY_WITH_TIMEOUT(window.spaceMaps()->phase() == SpaceMapStore::Phase::Done, 20000);

        // The bar answers the keyboard too.
        window.setDestination(Destination::overview());
        overview = qobject_cast<OverviewView *>(window.detailWidget());
        overview->storageCard()->bar()->setFocus(Qt::TabFocusReason);
        // Space works the bar as it would a button, so the map can be reached without a mouse.
        QTest::keyClick(overview->storageCard()->bar(), Qt::Key_Space);
        QCOMPARE(window.destination(), Destination::spaceMap());
    }

    // Return enters the folder of the current row or tile, Backspace goes back up with the folder
    // left selected, the breadcrumb goes up too; the list and the map share the selection.
    void keyboardEntersAndLeavesFolders()
    {
        TestDir dir;
        makeHome(dir);
        CleanerStore store;
        SpaceMapStore maps;
        SpaceMapView view(&store, &maps);
        showAndMeasure(view, maps);
        // The row order is the basis for what follows: node(0) is Big, node(1) Small.
        QCOMPARE(rowNames(*view.model()), (QStringList{"Big", "Small", "a.txt"}));

        view.list()->setFocus();
        // Home makes the first row current, and that selects its node in the view and on the map
        // as well.
        QTest::keyClick(view.list(), Qt::Key_Home);
        QCOMPARE(selectedName(view), QStringLiteral("Big"));
        QCOMPARE(view.map()->selected(), view.selected());
        QTest::keyClick(view.list(), Qt::Key_Down);
        QCOMPARE(selectedName(view), QStringLiteral("Small"));
        QCOMPARE(view.map()->selected(), view.selected());
        QTest::keyClick(view.list(), Qt::Key_Up);
        QTest::keyClick(view.list(), Qt::Key_Return);
        QCOMPARE(view.folderLocation(), dir.path(QStringLiteral("Big")));
        QCOMPARE(rowNames(*view.model()), (QStringList{"inner", "b.txt"}));
        // The breadcrumb holds the folders above the shown one: none at the top, one inside Big,
        // namely the home folder.
        QCOMPARE(view.crumbs().size(), 1);
        // Tab goes from the breadcrumb on to the map.
        QWidget *next = view.crumbs().constFirst()->nextInFocusChain();
        // The focus chain is a ring. The walk skips widgets that don't take focus by Tab and stops
        // when it is back at the start, so it ends even if none does.
        while (next != view.crumbs().constFirst() && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        QCOMPARE(next, view.map());

        QTest::keyClick(view.list(), Qt::Key_Backspace);
        QCOMPARE(view.folderLocation(), dir.homeLocation());
        // The folder just left is selected on the way up, so Return would enter it again and the
        // user keeps the place.
        QCOMPARE(selectedName(view), QStringLiteral("Big"));
        QCOMPARE(view.list()->currentIndex().row(), 0);

        // The map: arrows move among the tiles and the list follows; Return enters a folder.
        view.map()->setFocus();
        QTest::keyClick(view.map(), Qt::Key_Right);
        // Which tile lies to the right depends on the layout, so the test asks only that the
        // selection left Big and that the list went along.
        QVERIFY(selectedName(view) != QStringLiteral("Big"));
        QCOMPARE(view.list()->currentIndex().row(), view.model()->rowOf(view.selected()));
        // Selects Big again, since the arrow key has moved the selection and Return enters
        // whatever is selected.
        view.select(view.model()->node(0));
        QTest::keyClick(view.map(), Qt::Key_Return);
        QCOMPARE(view.folderLocation(), dir.path(QStringLiteral("Big")));
        QTest::keyClick(view.map(), Qt::Key_Return); // a tile of a file opens nothing
        QTest::mouseClick(view.crumbs().constFirst(), Qt::LeftButton);
        QCOMPARE(view.folderLocation(), dir.homeLocation());
        QCOMPARE(view.crumbs().size(), 0);
        // At the top, Backspace stays.
        QTest::keyClick(view.map(), Qt::Key_Backspace);
        QCOMPARE(view.folderLocation(), dir.homeLocation());

        // A click on a tile selects its row; a double click on a folder enters it.
        const qsizetype small = view.map()->tileOf(view.model()->node(1));
        // tileOf() gives a negative number for a node without a tile, which must not be used as an
        // index below.
        QVERIFY(small >= 0);
        const QPoint centre = view.map()->tiles()[size_t(small)].rect.center();
        QTest::mouseClick(view.map(), Qt::LeftButton, {}, centre);
        QCOMPARE(view.list()->currentIndex().row(), 1);
        // The same point serves both clicks: selecting a tile leaves the layout as it is, so the
        // centre still lies on Small.
        QTest::mouseDClick(view.map(), Qt::LeftButton, {}, centre);
        QCOMPARE(view.folderLocation(), dir.path(QStringLiteral("Small")));
    }

    // What the caches scan found is summed in the header of every folder holding it and named in the
    // legend there.
    void headerCountsWhatTheScansFound_data()
    {
        // The folder to enter, empty for the home, and whether the cache lies in it or is the
        // folder itself. Where it does, the ready amount stays the same on each level and only the
        // total changes.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("holdsTheCache");
        QTest::newRow("home") << QString() << true;
        QTest::newRow("Library") << QStringLiteral("Library") << true;
        QTest::newRow("the cache itself") << QStringLiteral("Library/Caches/com.example.a") << true;
        QTest::newRow("elsewhere") << QStringLiteral("Big") << false;
    }

    void headerCountsWhatTheScansFound()
    {
        QFETCH(QString, folder);
        QFETCH(bool, holdsTheCache);
        TestDir dir;
        makeHome(dir);
        const Location cache = dir.makeDir(QStringLiteral("Library/Caches/com.example.a"));
        // One file lies directly in the cache folder and one in a subfolder, so the sum has to
        // include what is nested deeper.
        dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.a/blob"), 200000, 5);
        dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.a/sub/more"), 30000, 6);
        CleanerStore store;
        scanCaches(store);
        // The scan lists the folder as one item, not its two files.
        QCOMPARE(store.items(Category::Caches).size(), 1);

        SpaceMapStore maps;
        SpaceMapView view(&store, &maps);
        showAndMeasure(view, maps);
        const Location shown = folder.isEmpty() ? dir.homeLocation() : dir.path(folder);
        const auto &tree = view.map()->tree();
        // Entering the root is allowed too, so the home row takes the same path as the others.
        view.enter(tree->find(shown));
        QCOMPARE(view.folderLocation(), shown);
        const qint64 total = tree->size(tree->find(shown));
        // The expected amount is measured on disk separately from the map's tree, so both ways of
        // counting have to agree. For Big it is 0, and the header falls back to the sentence
        // without a ready part.
        const QString expected = holdsTheCache
                                     ? SpaceMapView::headerText(FileSystem::totalAllocatedSize(cache), total)
                                     : SpaceMapView::headerText(0, total);
        QCOMPARE(view.header()->text(), expected);
        // The legend names the category only in folders that hold something it found.
        QCOMPARE(view.legend()->titles().contains(QStringLiteral("Caches & Logs: ready to clean")),
                 holdsTheCache);
    }

    // A finding too small for a tile of its own still marks the tile that holds it.
    void aSmallFindingMarksWhatHoldsIt()
    {
        TestDir dir;
        // The cache has 100 kB of about 44 MB, roughly 0.2 percent. Even if the map filled the
        // whole view of 820 by 560, that would be about 1,000 square pixels.
        dir.makeSizedFile(QStringLiteral("Videos/movie.mkv"), 40'000'000, 1);
        dir.makeSizedFile(QStringLiteral("Documents/report.pdf"), 4'000'000, 2);
        dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.a/blob"), 100000, 3);
        CleanerStore store;
        scanCaches(store);
        QCOMPARE(store.items(Category::Caches).size(), 1);
        SpaceMapStore maps;
        SpaceMapView view(&store, &maps);
        showAndMeasure(view, maps);

        const QString marked = QStringLiteral("Some of it is ready to clean in Caches & Logs");
        const auto &tree = view.map()->tree();
        const qsizetype library = view.map()->tileOf(tree->find(dir.path(QStringLiteral("Library"))));
        // The precondition of the case: the finding itself has no tile. With one, nothing would
        // have to stand in for it.
        QVERIFY(view.map()->tileOf(tree->find(store.items(Category::Caches).first().id)) < 0);
        QStringList markedTiles;
        for (qsizetype i = 0; i < qsizetype(view.map()->tiles().size()); ++i)
            if (view.map()->description(i).endsWith(marked))
                markedTiles.append(view.map()->description(i));
        // Library's own tile when it has one, else the rest that gathers it.
        QCOMPARE(markedTiles.size(), 1);
        // If Library has a tile, that must be the marked one. If not, the count above is what
        // decides, since the tile of the gathered rest has no node to look up here.
        QCOMPARE(markedTiles.first(), library >= 0 ? view.map()->description(library) : markedTiles.first());
        view.enter(tree->find(dir.path(QStringLiteral("Documents"))));
        // Documents holds no finding, so the words may not occur at any place in a description,
        // not only at its end.
        for (qsizetype i = 0; i < qsizetype(view.map()->tiles().size()); ++i)
            QVERIFY(!view.map()->description(i).contains(marked));
    }

    // The list, the map's accessible twin, tells what a scan found as the map's tint does.
    void listNamesWhatTheScansFound()
    {
        TestDir dir;
        dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.a/blob"), 200000, 5);
        // A loose file beside the cache folder serves as the counterpart that must not be marked.
        // It is much smaller, so the found folder is row 0 and this file row 1.
        dir.makeSizedFile(QStringLiteral("Library/Caches/plain.txt"), 2000, 6);
        CleanerStore store;
        scanCaches(store);
        SpaceMapStore maps;
        SpaceMapView view(&store, &maps);
        showAndMeasure(view, maps);
        const auto &tree = view.map()->tree();
        view.enter(tree->find(dir.path(QStringLiteral("Library/Caches"))));
        QCOMPARE(rowNames(*view.model()), (QStringList{"com.example.a", "plain.txt"}));
        const QModelIndex found = view.model()->index(0, SpaceMapModel::NameColumn);
        const QModelIndex plain = view.model()->index(1, SpaceMapModel::NameColumn);
        // Only the end is compared, because the text starts with other details of the row.
        QVERIFY(found.data(Qt::AccessibleTextRole)
                    .toString()
                    .endsWith(QStringLiteral(", ready to clean in Caches & Logs")));
        QVERIFY(!plain.data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("ready to clean")));
        // The row's colour is the category's tint, so the list and the legend speak of the same
        // thing.
        QCOMPARE(found.data(Qt::DecorationRole).value<QColor>(),
                 Tints::color(Categories::tint(Category::Caches)));
        QVERIFY(found.data(Qt::ToolTipRole)
                    .toString()
                    .endsWith(QStringLiteral("\nReady to clean in Caches & Logs")));
        // Without a finding the tooltip is the path alone, with no second line.
        QCOMPARE(plain.data(Qt::ToolTipRole).toString(),
                 FileSystem::displayPath(dir.path(QStringLiteral("Library/Caches/plain.txt"))));
        const qsizetype tile = view.map()->tileOf(view.model()->node(0));
        QVERIFY(tile >= 0);
        // The tile's description ends in the same words as the row's accessible text, so both
        // views tell a screen reader the same.
        QVERIFY(view.map()->description(tile).endsWith(QStringLiteral(", ready to clean in Caches & Logs")));

        // From above, the folder holding it says so too, as the map's corner does.
        view.goUp();
        QCOMPARE(rowNames(*view.model()).first(), QStringLiteral("Caches"));
        // The model now shows another folder, so a new index is needed; the earlier ones belong to
        // rows that are gone.
        const QModelIndex holding = view.model()->index(0, SpaceMapModel::NameColumn);
        QVERIFY(holding.data(Qt::AccessibleTextRole)
                    .toString()
                    .endsWith(QStringLiteral(", some of it ready to clean in Caches & Logs")));
        QVERIFY(holding.data(Qt::ToolTipRole)
                    .toString()
                    .endsWith(QStringLiteral("\nSome of it is ready to clean in Caches & Logs")));
    }

    // Stopping keeps what was measured, never a spinner for a walk that no longer runs, and
    // offers to measure again.
    void stopLeavesNoSpinner()
    {
        TestDir dir;
        // Many small folders give the walk enough to do that it can be stopped while it runs.
        for (int i = 0; i < 200; ++i)
            dir.makeSizedFile(QStringLiteral("many/%1/f").arg(i), 100, i);
        CleanerStore store;
        SpaceMapStore maps;
        SpaceMapView view(&store, &maps);
        view.resize(820, 560);
        // Doesn't use showAndMeasure(), which would wait until the walk is done. Without waiting,
        // the phase is still Measuring when the stop comes.
        view.show();
        QCOMPARE(maps.phase(), SpaceMapStore::Phase::Measuring);
        QVERIFY(view.stopAction()->isEnabled());
        view.stopAction()->trigger();
        // Asks only that the walk has ended: which phase follows may depend on how much had been
        // measured by then.
        QVERIFY(maps.phase() != SpaceMapStore::Phase::Measuring);
        QVERIFY(!view.stopAction()->isEnabled());
        QVERIFY(view.scanAgainAction()->isEnabled());
        auto *empty = view.findChild<EmptyState *>();
        // The placeholder itself may be visible when nothing was measured; it just may not show
        // progress.
        QVERIFY(!(empty->isVisible() && empty->showsProgress()));
        view.scanAgainAction()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(maps.phase() == SpaceMapStore::Phase::Done, 20000);
        // The second walk runs to the end and finds the one folder at the top, whatever the
        // stopped one had kept.
        QCOMPARE(rowNames(*view.model()), QStringList{"many"});
    }

    // "Move to Trash…" of a row's context menu asks the clean's question, moves the item as a batch
    // of its own, shows the result with Put Back and measures the place again; Put Back brings it
    // back onto the map.
    void moveToTrashGoesThroughTheFlow()
    {
        TestDir dir;
        makeHome(dir);
        CleanerStore store;
        SpaceMapStore maps;
        SpaceMapView view(&store, &maps);
        showAndMeasure(view, maps);
        // Looks the row up by its location, so the case doesn't depend on the sorting.
        const int row = view.model()->rowOf(view.map()->tree()->find(dir.path(QStringLiteral("Small"))));
        QVERIFY(row >= 0);
        // Read before the move, since the node is gone from the tree that is measured afterwards.
        // The same number is then expected in the question and in the result.
        const qint64 bytes = view.map()->tree()->size(view.model()->node(row));

        QVERIFY(ContextMenuSupport::trigger(view.list(), row, QStringLiteral("Move to Trash…")));
        CleanConfirmation *confirmation = view.confirmation();
        QVERIFY(confirmation);
        // The amount goes through the same formatter as the rest of the program, so the comparison
        // doesn't fix a way to write sizes.
        QCOMPARE(confirmation->titleText(), QStringLiteral("Move 1 item (") + Format::byteCount(bytes) +
                                                QStringLiteral(") to the Trash?"));
        QCOMPARE(confirmation->choiceButtons().at(0)->text(), QStringLiteral("Move to Trash"));
        QTest::mouseClick(confirmation->choiceButtons().at(0), Qt::LeftButton);

        // Both conditions are needed: a result must be there and the move must no longer be
        // running.
        QTRY_VERIFY_WITH_TIMEOUT(store.lastResult() && !store.isTrashingItems(), 20000);
        // One item, with the size the question named.
        QCOMPARE(*store.lastResult(), (CleanResult{std::nullopt, 1, bytes, {}}));
        // The folder moves as a whole and keeps its name in the fixture's Trash.
        QVERIFY(QFile::exists(dir.trashFiles() + QStringLiteral("/Small")));
        QVERIFY(view.bar()->showsResult());
        QVERIFY(view.bar()->putBackButton()->isVisible());
        // The phase can still be Done from the first measurement, so the test also waits for the
        // row to disappear, which only the new one brings about.
        QTRY_VERIFY_WITH_TIMEOUT(
            maps.phase() == SpaceMapStore::Phase::Done && !rowNames(*view.model()).contains("Small"), 20000);

        QTest::mouseClick(view.bar()->putBackButton(), Qt::LeftButton);
        // Put Back also leads to a new measurement, without which the row would not return.
        QTRY_VERIFY_WITH_TIMEOUT(rowNames(*view.model()).contains("Small"), 20000);
        // Checks the file inside, not just the folder, so the content has to be back as well.
        QVERIFY(QFile::exists(dir.home() + QStringLiteral("/Small/x.png")));
    }

    // The bar's button asks the same question for the chosen tile; Cancel moves nothing.
    void barButtonAsksForTheChosenTile()
    {
        TestDir dir;
        makeHome(dir);
        CleanerStore store;
        SpaceMapStore maps;
        SpaceMapView view(&store, &maps);
        showAndMeasure(view, maps);
        // With nothing selected there is nothing to ask about, so the button is off.
        QVERIFY(!view.bar()->moveButton()->isEnabled());
        // Row 2 is a.txt, the smallest entry of the home.
        view.select(view.model()->node(2));
        QCOMPARE(view.bar()->selectionText(), QStringLiteral("1 selected"));
        QTest::mouseClick(view.bar()->moveButton(), Qt::LeftButton);
        QVERIFY(view.confirmation());
        // The way Cancel ends a dialog. The view must let go of the confirmation at once, so the
        // next question starts afresh.
        view.confirmation()->reject();
        QVERIFY(!view.confirmation());
        // No result means that no move was begun, and the file still in its place confirms it.
        QVERIFY(!store.lastResult());
        QVERIFY(QFile::exists(dir.home() + QStringLiteral("/a.txt")));
    }
};

// Because widgets are used, the macro sets up a QApplication before it runs the cases. The class
// is defined in this source file, so its generated code is included below.
QTEST_MAIN(TestSpaceMapView)
#include "tst_spacemapview.moc"
