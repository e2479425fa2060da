/*
 * Drives CategoryView as a user would and checks the texts, rows and files that result. Most tests
 * build a TestDir home, create a CleanerStore and a view on it, show the view so that its first
 * scan starts, and wait for the store's phase to reach Done. The store holds phases, items,
 * selection and Trash size, while the view and its model show them, so many checks read both
 * sides. Scans and cleans finish through the event loop, which is why state right after a click is
 * checked before any waiting.
 */
#include "core/CleanerStore.h"
#include "core/ScanSettings.h"
#include "platform/Formatters.h"
#include "platform/Preferences.h"
#include "support/TestDir.h"
#include "ui/ContextMenuSupport.h"
#include "ui/category/CategoryModel.h"
#include "ui/category/CategoryView.h"
#include "ui/category/CleanBar.h"
#include "ui/category/CleanConfirmation.h"
#include "ui/category/GroupHeader.h"
#include "ui/category/ItemDelegate.h"
#include "ui/category/TrashRow.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Updater.h"
#include "ui/widgets/EmptyState.h"
#include "ui/widgets/ItemRow.h"
#include "ui/widgets/ProminentButton.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#ifdef Q_OS_MACOS
// Expected for Downloads, and for Developer once a project folder exists; the wording differs by
// platform.
static const QString kTidy = QStringLiteral("Your Mac is tidy in this corner.");
#else
static const QString kTidy = QStringLiteral("Your computer is tidy in this corner.");
#endif

// The category screen driven on a real store over fixture homes: real scans, real clicks, real
// moves into the fixture's Trash.

class TestCategoryView : public QObject
{
    Q_OBJECT

private:
    // Runs the event loop while polling, for up to 20 seconds. A category that is already Done
    // passes at once, so a new scan has to be started before calling this.
    static void waitUntilDone(const CleanerStore &store, Category category)
    {
        QTRY_VERIFY_WITH_TIMEOUT(store.phase(category) == CleanerStore::Phase::Done, 20000);
    }

    // Showing the view is what starts the scan of an idle category. The fixed size gives the tests
    // that click or scroll the same geometry each time.
    static void showAndWait(CategoryView &view, const CleanerStore &store)
    {
        view.resize(760, 560);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        waitUntilDone(store, view.category());
    }

    // Downloads with three installers (two old and suggested, one new) and two archives, plus a
    // file already in the Trash.
    static void makeDownloads(const TestDir &dir)
    {
        // Sixty days is old enough to be suggested and reads as "2 months ago" in the details. So
        // Big.dmg, Tool.pkg and Photos.zip start selected, while Fresh.iso and Notes.tar.gz do
        // not; many counts below rest on this 3 to 2 split.
        const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-60);
        TestDir::setTimes(dir.makeSizedFile(QStringLiteral("Downloads/Big.dmg"), 30000), old);
        TestDir::setTimes(dir.makeSizedFile(QStringLiteral("Downloads/Tool.pkg"), 20000), old);
        dir.makeSizedFile(QStringLiteral("Downloads/Fresh.iso"), 10000);
        TestDir::setTimes(dir.makeSizedFile(QStringLiteral("Downloads/Photos.zip"), 9000), old);
        dir.makeSizedFile(QStringLiteral("Downloads/Notes.tar.gz"), 5000);
        // Gives the store a Trash that isn't empty, which puts the Trash row at row 0 and moves
        // the first group header to row 1.
        dir.makeSizedFile(QStringLiteral(".local/share/Trash/files/earlier.txt"), 4000);
    }

    // Reviewing the screen: with REVAV_SCREENSHOT_DIR set, the test leaves a picture of it there.
    static void saveScreenshot(QWidget &widget, const QString &name)
    {
        // The folder has to exist already: saving doesn't create it, and a failed save doesn't
        // fail the test.
        const QString folder = qEnvironmentVariable("REVAV_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // Names from top to bottom, with headers and the Trash row left out, so comparing the result
    // checks the order as well as the contents.
    static QStringList itemNames(const CategoryModel &model)
    {
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.kind(row) == CategoryModel::Kind::Item)
                names.append(model.item(row).name);
        return names;
    }

    // The row must be a header, as its group title is needed to place the toggle. The row's
    // rectangle is first narrowed by listInset on both sides; the result is in viewport
    // coordinates, so clicks go to the viewport and not to the list.
    static QPoint headerTogglePoint(const CategoryView &view, int row)
    {
        QRect rect = view.list()->visualRect(view.model()->index(row));
        rect.adjust(ItemRow::listInset, 0, -ItemRow::listInset, 0);
        return GroupHeader::toggleRect(rect, view.model()->group(row).title, view.list()->style()).center();
    }

    // Counts how often the phase was Scanning when phasesChanged came. It equals the number of
    // scans as long as the signal comes once during each of them.
    static int scansStarted(const QList<CleanerStore::Phase> &phasesSeen)
    {
        return int(std::count(phasesSeen.cbegin(), phasesSeen.cend(), CleanerStore::Phase::Scanning));
    }

private Q_SLOTS:
    void firstShowScansOnceAndNeverAgain()
    {
        TestDir dir;
        makeDownloads(dir);
        CleanerStore store;
        QList<CleanerStore::Phase> phases;
        connect(&store, &CleanerStore::phasesChanged, this,
                [&] { phases.append(store.phase(Category::Downloads)); });

        // Held by pointer so that a second view can replace it below while the store lives on.
        auto view = std::make_unique<CategoryView>(&store, Category::Downloads);
        // Creating the view must not scan; showing it does.
        QCOMPARE(store.phase(Category::Downloads), CleanerStore::Phase::Idle);
        view->resize(760, 560);
        view->show();
        // Read before the event loop runs again, so the phase has to change within show() itself.
        QCOMPARE(store.phase(Category::Downloads), CleanerStore::Phase::Scanning);
        QCOMPARE(view->emptyState()->title(), QStringLiteral("Scanning…"));
        QCOMPARE(view->emptyState()->message(), Categories::summary(Category::Downloads));
        QVERIFY(view->emptyState()->showsProgress());
        saveScreenshot(*view, QStringLiteral("category-scanning"));
        QVERIFY(!view->scanAgainAction()->isEnabled());
        QVERIFY(view->selectionMenuAction()->isEnabled());
        // With no results yet there is nothing to clean, so the bar stays out of sight and the
        // subtitle stays empty.
        QVERIFY(view->cleanBar()->isHidden());
        QVERIFY(view->property("windowSubtitle").toString().isEmpty());

        waitUntilDone(store, Category::Downloads);
        QVERIFY(view->showsList());
        QVERIFY(view->scanAgainAction()->isEnabled());
        QCOMPARE(view->scanAgainAction()->toolTip(), QStringLiteral("Scan Downloads again"));
        QVERIFY(!view->cleanBar()->isHidden());

        view->hide();
        view->show();
        // The new view finds the store already Done. That a scan has been made is remembered by
        // the store, not by the view.
        view = std::make_unique<CategoryView>(&store, Category::Downloads);
        view->show();
        // Gives a scan started late by mistake the time to show up in the count.
        QTest::qWait(50);
        QCOMPARE(scansStarted(phases), 1);
        QCOMPARE(store.phase(Category::Downloads), CleanerStore::Phase::Done);

        // An explicit request does scan again, even though the category is Done.
        view->scanAgainAction()->trigger();
        QCOMPARE(store.phase(Category::Downloads), CleanerStore::Phase::Scanning);
        QVERIFY(!view->scanAgainAction()->isEnabled());
        waitUntilDone(store, Category::Downloads);
        QCOMPARE(scansStarted(phases), 2);
    }

    // "Always Keep" in an item's context menu takes the item off the list and out of the total at once.
    void alwaysKeepFromTheContextMenu()
    {
        TestDir dir;
        makeDownloads(dir);
        CleanerStore store;
        CategoryView view(&store, Category::Downloads);
        showAndWait(view, store);
        // Read before the item goes, to check that the total falls by exactly that item's size.
        const qint64 before = store.foundSize(Category::Downloads);
        int row = 0;
        while (view.model()->kind(row) != CategoryModel::Kind::Item)
            ++row;
        // A copy, as the row no longer shows this item once the action has run.
        const CleanItem item = view.model()->item(row);
        // True is possible only if the menu was open while the request was still being handled, as
        // the helper looks for the popup from a timer.
        QVERIFY(ContextMenuSupport::trigger(view.list(), row, QStringLiteral("Always Keep")));
        QVERIFY(!itemNames(*view.model()).contains(item.name));
        QCOMPARE(store.foundSize(Category::Downloads), before - item.size);
        QVERIFY(!store.selection().contains(item.id));
        // A new scan finds the file on disk again, so this checks that the choice outlasts the
        // list it was made in.
        store.scan(Category::Downloads);
        waitUntilDone(store, Category::Downloads);
        QVERIFY(!itemNames(*view.model()).contains(item.name));
    }

    void listShowsGroupsAndTheTrashRow()
    {
        TestDir dir;
        makeDownloads(dir);
        CleanerStore store;
        CategoryView view(&store, Category::Downloads);
        showAndWait(view, store);

        const CategoryModel &model = *view.model();
        QCOMPARE(model.kind(0), CategoryModel::Kind::Trash);
        // The Trash row is a real widget placed on its index, so its text and size are read from
        // the widget and not from the model.
        auto *trashRow = qobject_cast<TrashRow *>(view.list()->indexWidget(model.index(0)));
        QVERIFY(trashRow);
        QCOMPARE(trashRow->size(), *store.trashSize());
        QVERIFY(trashRow->text().startsWith(QStringLiteral("Your Trash is holding ")));
        QCOMPARE(model.kind(1), CategoryModel::Kind::Header);
        QCOMPARE(model.group(1).title, QStringLiteral("Installers & disk images"));
        // The order shown is the installers first and then the archives, each from large to small:
        // 30000, 20000, 10000, then 9000, 5000.
        QCOMPARE(itemNames(model), (QStringList{QStringLiteral("Big.dmg"), QStringLiteral("Tool.pkg"),
                                                QStringLiteral("Fresh.iso"), QStringLiteral("Photos.zip"),
                                                QStringLiteral("Notes.tar.gz")}));
        // Items are looked up by their path, which is also their id.
        const int row = model.itemRow(dir.path(QStringLiteral("Downloads/Big.dmg")));
        QCOMPARE(model.data(model.index(row), Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Select Big.dmg"));
        // Big.dmg is old and so suggested, which means it is checked without a click.
        QCOMPARE(model.data(model.index(row), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(view.property("windowSubtitle").toString(),
                 QStringLiteral("5 items · ") + Format::byteCount(store.foundSize(Category::Downloads)));
        saveScreenshot(view, QStringLiteral("category-downloads"));
    }

    void trashRowOnlyInDownloadsWithAKnownNonEmptyTrash_data()
    {
        QTest::addColumn<Category>("category");
        QTest::addColumn<qint64>("trashBytes");
        QTest::addColumn<bool>("shown");
        QTest::newRow("downloads, trash holds a file") << Category::Downloads << qint64(4000) << true;
        // -1 stands for a Trash folder that exists but holds nothing; zero or more is the size of
        // the one file put there.
        QTest::newRow("downloads, empty trash") << Category::Downloads << qint64(-1) << false;
        QTest::newRow("large files, trash holds a file") << Category::LargeFiles << qint64(4000) << false;
    }

    void trashRowOnlyInDownloadsWithAKnownNonEmptyTrash()
    {
        QFETCH(Category, category);
        QFETCH(qint64, trashBytes);
        QFETCH(bool, shown);
        TestDir dir;
        // Lowers the limit so that the 1200000 byte file counts as large. Without it the Large
        // Files row would have no list in which to look for a missing Trash row.
        Preferences::instance().setValue(PreferenceKeys::largeFileMinMB, 1);
        dir.makeSizedFile(QStringLiteral("Downloads/Big.dmg"), 1200000);
        if (trashBytes >= 0)
            dir.makeSizedFile(QStringLiteral(".local/share/Trash/files/earlier.txt"), trashBytes);
        else
            dir.makeDir(QStringLiteral(".local/share/Trash/files"));
        CleanerStore store;
        if (category != Category::Downloads) {
            // Scanning Downloads makes the Trash size known to the store. The row's absence in the
            // other category is then due to the category and not to an unknown size.
            store.scan(Category::Downloads);
            waitUntilDone(store, Category::Downloads);
            QVERIFY(store.trashSize().value_or(0) > 0);
        }
        CategoryView view(&store, category);
        showAndWait(view, store);
        QVERIFY(view.showsList());
        const bool hasTrashRow =
            view.model()->rowCount() > 0 && view.model()->kind(0) == CategoryModel::Kind::Trash;
        QCOMPARE(hasTrashRow, shown);
        // The model's row and the widget on it must agree: a Trash row without its widget, or a
        // widget on another kind of row, fails here.
        QCOMPARE(view.list()->indexWidget(view.model()->index(0)) != nullptr, shown);
        // The preferences are one shared instance, so the lowered limit is removed before other
        // tests run.
        Preferences::instance().remove(PreferenceKeys::largeFileMinMB);
    }

    void filterMatchesDetailsAndMayMatchNothing()
    {
        TestDir dir;
        makeDownloads(dir);
        CleanerStore store;
        CategoryView view(&store, Category::Downloads);
        showAndWait(view, store);

        // "Added 2 months ago" is only in the old items' details, never in a name.
        view.searchField()->setText(QStringLiteral("MONTHS"));
        // The capitals also show that matching ignores case. Fresh.iso and Notes.tar.gz were made
        // just now, so their details don't mention months.
        QCOMPARE(itemNames(*view.model()), (QStringList{QStringLiteral("Big.dmg"), QStringLiteral("Tool.pkg"),
                                                        QStringLiteral("Photos.zip")}));
        QVERIFY(view.showsList());

        view.searchField()->setText(QStringLiteral("no such thing"));
        // A filter without matches is not an empty category: the list stays, with just its Trash
        // row, and the empty state doesn't take over.
        QVERIFY(view.showsList());
        QVERIFY(view.model()->groups().isEmpty());
        QCOMPARE(view.model()->rowCount(), 1);
        QCOMPARE(view.model()->kind(0), CategoryModel::Kind::Trash);
        QVERIFY(qobject_cast<TrashRow *>(view.list()->indexWidget(view.model()->index(0))));
        // The selection outlives the filter, so there is still something the bar can clean.
        QVERIFY(!view.cleanBar()->isHidden());

        view.searchField()->clear();
        QCOMPARE(itemNames(*view.model()).size(), 5);
    }

    void selectionMenuActsOnHiddenItems()
    {
        TestDir dir;
        makeDownloads(dir);
        CleanerStore store;
        CategoryView view(&store, Category::Downloads);
        showAndWait(view, store);
        view.searchField()->setText(QStringLiteral("Big"));
        QCOMPARE(itemNames(*view.model()), QStringList{QStringLiteral("Big.dmg")});

        view.selectAllAction()->trigger();
        // Select All reaches past the filter: one row is in view, yet all five items are selected,
        // which leaves 5 - 1 = 4 hidden.
        QCOMPARE(store.selectedItems(Category::Downloads).size(), 5);
        // The bar and the confirmation act on the whole selection and say how much of it is out of view.
        QCOMPARE(view.cleanBar()->selectionText(), QStringLiteral("5 selected · 4 hidden by the filter"));
        QCOMPARE(view.cleanBar()->sizeText(), Format::byteCount(store.foundSize(Category::Downloads)));
        QApplication::processEvents(); // the bar's layout follows its longer text
        saveScreenshot(view, QStringLiteral("category-filter-hides-selection"));
        // The confirmation doesn't block: click() returns while it is still open, so the test can
        // read it and change the selection underneath it.
        view.cleanBar()->revavButton()->click();
        QVERIFY(view.confirmation());
        QCOMPARE(view.confirmation()->messageText(),
                 QStringLiteral(
                     "4 of them are hidden by the filter. You can put them back from the Trash. They keep "
                     "using space until you empty it."));
        saveScreenshot(*view.confirmation(), QStringLiteral("category-filter-hides-selection-confirmation"));
        // Unchecking the one row in view leaves four, all of them hidden.
        int shown = 0;
        while (view.model()->kind(shown) != CategoryModel::Kind::Item)
            ++shown;
        // Done while the confirmation is open, so its title and message have to follow the
        // selection: 5 - 1 = 4 items, none of them in view.
        view.model()->setChecked(shown, false);
        // The first 13 characters are the whole expected text, up to the space before the size.
        QCOMPARE(view.confirmation()->titleText().left(13), QStringLiteral("Move 4 items "));
        QVERIFY(view.confirmation()->messageText().startsWith(QStringLiteral("4 of them are hidden")));
        view.confirmation()->reject();
        QTRY_VERIFY(!view.isConfirming());

        view.selectNoneAction()->trigger();
        QVERIFY(store.selectedItems(Category::Downloads).isEmpty());
        QCOMPARE(view.cleanBar()->selectionText(), QStringLiteral("Nothing selected"));
        QVERIFY(!view.cleanBar()->revavButton()->isEnabled());

        // Big.dmg, Tool.pkg and Photos.zip are suggested; the filter shows the first, so two count
        // as hidden.
        view.selectSuggestedAction()->trigger();
        QCOMPARE(view.cleanBar()->selectionText(), QStringLiteral("3 selected · 2 hidden by the filter"));
        view.searchField()->clear();
        // Clearing the filter changes what is in view and not the selection, so the count stays at
        // 3 and the note about hidden items goes.
        QCOMPARE(view.cleanBar()->selectionText(), QStringLiteral("3 selected"));
    }

    void rowsAndHeadersToggleTheSelection()
    {
        TestDir dir;
        makeDownloads(dir);
        CleanerStore store;
        CategoryView view(&store, Category::Downloads);
        showAndWait(view, store);
        const CategoryModel &model = *view.model();
        const int header = model.headerRow(QStringLiteral("Installers & disk images"));
        QVERIFY(header >= 0);

        // Two of the three installers are suggested: the header stays unchecked.
        QCOMPARE(model.group(header).items.size(), 3);
        QCOMPARE(model.data(model.index(header), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // A click on a partly selected header selects the rest of its group; the second click, on
        // the full group, clears it. Both are checked in the store item by item.
        QTest::mouseClick(view.list()->viewport(), Qt::LeftButton, {}, headerTogglePoint(view, header));
        for (const CleanItem &item : model.group(header).items)
            QVERIFY(store.isSelected(item));
        QCOMPARE(model.data(model.index(header), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QTest::mouseClick(view.list()->viewport(), Qt::LeftButton, {}, headerTogglePoint(view, header));
        for (const CleanItem &item : model.group(header).items)
            QVERIFY(!store.isSelected(item));

        // A click anywhere on an item row toggles it, the size at the right end included; so does
        // the space bar on the current row.
        const int row = model.itemRow(dir.path(QStringLiteral("Downloads/Fresh.iso")));
        const QRect rect = view.list()->visualRect(model.index(row));
        // 20 pixels in from the right edge lies in the size column, well away from the check mark.
        QTest::mouseClick(view.list()->viewport(), Qt::LeftButton, {},
                          QPoint(rect.right() - 20, rect.center().y()));
        QVERIFY(store.isSelected(model.item(row)));
        // Fresh.iso and the suggested archive, Photos.zip.
        QCOMPARE(view.cleanBar()->selectionText(), QStringLiteral("2 selected"));
        // The key press goes to the list itself and acts on its current row, so both focus and
        // current index are set first. It undoes the click above.
        view.list()->setFocus();
        view.list()->setCurrentIndex(model.index(row));
        QTest::keyClick(view.list(), Qt::Key_Space);
        QVERIFY(!store.isSelected(model.item(row)));
    }

    void subtitleSaysItemsEvenForOne()
    {
        TestDir dir;
        dir.makeSizedFile(QStringLiteral("Downloads/Only.dmg"), 12000);
        CleanerStore store;
        CategoryView view(&store, Category::Downloads);
        showAndWait(view, store);
        // The expected size is the space the file takes up on disk, which may differ from the
        // 12000 bytes it was made with.
        QCOMPARE(view.property("windowSubtitle").toString(),
                 QStringLiteral("1 items · ") +
                     Format::byteCount(TestDir::allocated(dir.path(QStringLiteral("Downloads/Only.dmg")))));
    }

    void nothingToCleanHere_data()
    {
        QTest::addColumn<Category>("category");
        QTest::addColumn<QString>("projectFolder");
        QTest::addColumn<QString>("message");
        QTest::newRow("large files") << Category::LargeFiles << QString()
                                     << QStringLiteral(
                                            "No file in your home folder is over the size set in Settings.");
        QTest::newRow("developer without project folders")
            << Category::Developer << QString()
            << QStringLiteral(
                   "Add your project folders in Settings to look for node_modules and build folders.");
        // Differs from the row above in one thing: the folder exists in the home. It is empty, so
        // there is still nothing to clean, but the advice to add folders no longer applies.
        QTest::newRow("developer with a project folder")
            << Category::Developer << QStringLiteral("Projects") << kTidy;
        QTest::newRow("downloads") << Category::Downloads << QString() << kTidy;
    }

    void nothingToCleanHere()
    {
        QFETCH(Category, category);
        QFETCH(QString, projectFolder);
        QFETCH(QString, message);
        TestDir dir;
        // A file that is neither an installer nor an archive, so Downloads is not an empty folder
        // and still has nothing to offer.
        dir.makeFile(QStringLiteral("Downloads/readme.txt"), "not an installer");
        if (!projectFolder.isEmpty())
            dir.makeDir(projectFolder);
        CleanerStore store;
        CategoryView view(&store, category);
        showAndWait(view, store);
        QVERIFY(!view.showsList());
        QCOMPARE(view.emptyState()->title(), QStringLiteral("Nothing to clean here"));
        QCOMPARE(view.emptyState()->symbol(), QStringLiteral("checkmark.circle.fill"));
        QCOMPARE(view.emptyState()->message(), message);
        QVERIFY(!view.emptyState()->showsProgress());
        // Without items there is no bar and no subtitle, unlike a filter that matches nothing.
        QVERIFY(view.cleanBar()->isHidden());
        QVERIFY(view.property("windowSubtitle").toString().isEmpty());
    }

    // Before System Junk goes, the question says a password will be asked and what can't come back.
    void systemJunkConfirmationNamesWhatCantComeBack()
    {
        TestDir dir;
        // One package file that is moved to the Trash and one Flatpak runtime that is removed for
        // good, so that the two kinds of message can be told apart.
        dir.makeFile(QStringLiteral("/var/cache/apt/archives/tool_1.2_amd64.deb"), "deb");
        dir.makeFile(QStringLiteral("/var/lib/flatpak/runtime/org.gnome.Platform/x86_64/44/active/metadata"),
                     "[Runtime]\n");
        CleanerStore store;
        CategoryView view(&store, Category::System);
        showAndWait(view, store);
        QCOMPARE(view.property("windowTitle").toString(), QStringLiteral("System Junk"));
        const QString trash =
            QStringLiteral("You can put them back from the Trash. They keep using space until you empty it.");
        const QString password = QStringLiteral(
            "The system’s files are moved with administrator rights, so your password will be asked once.");
        const QString flatpak =
            QStringLiteral("Unused runtimes are removed by Flatpak and can’t be put back.");
        // The first pass keeps the selection made by the scan, which leaves the runtime out, so
        // the Flatpak sentence is missing. Select All adds the runtime and with it the sentence,
        // after the other two.
        for (const auto &[all, message] : {std::pair{false, trash + u' ' + password},
                                           std::pair{true, trash + u' ' + password + u' ' + flatpak}}) {
            if (all)
                store.selectAll(Category::System);
            QTest::mouseClick(view.cleanBar()->revavButton(), Qt::LeftButton);
            // Fetched anew in each pass, as the one from the pass before has been closed.
            CleanConfirmation *confirmation = view.confirmation();
            QVERIFY(confirmation);
            QCOMPARE(confirmation->messageText(), message);
            // The last button cancels, which lets the second pass start from the same items.
            QTest::mouseClick(confirmation->choiceButtons().last(), Qt::LeftButton);
            QVERIFY(!view.isConfirming());
        }
        // Both passes were cancelled, so the package file must still be in its place.
        QVERIFY(QFile::exists(dir.path(QStringLiteral("/var/cache/apt/archives/tool_1.2_amd64.deb")).path()));
    }

    void cleansThroughTheButtonsIntoTheTrash()
    {
        TestDir dir;
        makeDownloads(dir);
        CleanerStore store;
        CategoryView view(&store, Category::Downloads);
        showAndWait(view, store);
        // Both figures are read before cleaning, as the clean changes the Trash size and takes the
        // selected items off the list.
        const qint64 trashBefore = *store.trashSize();
        const qint64 selectedBytes = store.selectedSize(Category::Downloads);

        ProminentButton *revav = view.cleanBar()->revavButton();
        QVERIFY(revav->isEnabled());
        QTest::mouseClick(revav, Qt::LeftButton);
        CleanConfirmation *confirmation = view.confirmation();
        QVERIFY(confirmation);
        QVERIFY(view.isConfirming());
        QCOMPARE(confirmation->titleText(), QStringLiteral("Move 3 items (") +
                                                Format::byteCount(selectedBytes) +
                                                QStringLiteral(") to the Trash?"));
        QVERIFY(view.openApps().isEmpty());
        // Two buttons, as no open app is involved that the question would have to deal with.
        QCOMPARE(confirmation->choiceButtons().size(), 2);
        QCOMPARE(confirmation->choiceButtons().at(0)->text(), QStringLiteral("Move to Trash"));
        QTest::mouseClick(confirmation->choiceButtons().at(0), Qt::LeftButton);
        QVERIFY(!view.isConfirming());

        // Checked before the event loop runs: the clean has begun within the click, and the list,
        // Scan Again and the button are locked until it ends.
        QCOMPARE(store.phase(Category::Downloads), CleanerStore::Phase::Cleaning);
        QVERIFY(!view.list()->isEnabled());
        QVERIFY(!view.scanAgainAction()->isEnabled());
        QVERIFY(!revav->isEnabled());
        waitUntilDone(store, Category::Downloads);
        QVERIFY(view.list()->isEnabled());

        // Sorting by name respects case, so earlier.txt comes after the three names that start
        // with a capital.
        const QStringList trashed = QDir(dir.trashFiles()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(trashed, (QStringList{QStringLiteral("Big.dmg"), QStringLiteral("Photos.zip"),
                                       QStringLiteral("Tool.pkg"), QStringLiteral("earlier.txt")}));
        QVERIFY(!QFile::exists(dir.home() + QStringLiteral("/Downloads/Big.dmg")));
        QCOMPARE(itemNames(*view.model()),
                 (QStringList{QStringLiteral("Fresh.iso"), QStringLiteral("Notes.tar.gz")}));
        // The test asks for no new scan, yet the shown Trash size has to grow by exactly what was
        // moved.
        QCOMPARE(*store.trashSize(), trashBefore + selectedBytes);
        QVERIFY(view.cleanBar()->showsResult());
        saveScreenshot(view, QStringLiteral("category-after-clean"));
        QCOMPARE(view.cleanBar()->resultText(), QStringLiteral("Moved ") + Format::byteCount(selectedBytes) +
                                                    QStringLiteral(" to the Trash"));
        // Five items less the three moved leave two; eight characters cover "2 items " without the
        // size that follows.
        QCOMPARE(view.property("windowSubtitle").toString().left(8), QStringLiteral("2 items "));
    }

    void cancelMovesNothing()
    {
        TestDir dir;
        makeDownloads(dir);
        CleanerStore store;
        CategoryView view(&store, Category::Downloads);
        showAndWait(view, store);
        view.cleanBar()->revavButton()->click();
        QVERIFY(view.confirmation());
        // Escape has to act as cancel, the same as choosing the cancel button.
        QTest::keyClick(view.confirmation(), Qt::Key_Escape);
        QTRY_VERIFY(!view.isConfirming());
        // A clean started by mistake would have time to show in the phase, the last result or the
        // item count.
        QTest::qWait(50);
        QCOMPARE(store.phase(Category::Downloads), CleanerStore::Phase::Done);
        QVERIFY(!store.lastResult());
        QCOMPARE(store.items(Category::Downloads).size(), 5);
    }

    // Return and Enter in the Filter field belong to the field: they never open the confirmation.
    // With the keyboard in the list, Return does.
    void returnInTheFilterFieldOpensNothing()
    {
        TestDir dir;
        makeDownloads(dir);
        CleanerStore store;
        Updater updater(QUrl(), QStringLiteral("1.0.0"));
        // A whole window is used, as key presses the field doesn't take could reach a button
        // elsewhere in it. The window is declared after the store and the updater it points to, so
        // it is destroyed before them.
        MainWindow window(&store, nullptr, &updater);
        window.setDestination(Destination::category(Category::Downloads));
        window.show();
        window.activateWindow();
        // A widget gets the keyboard focus only in an active window, so the focus checks below
        // depend on this.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *view = qobject_cast<CategoryView *>(window.detailWidget());
        QVERIFY(view);
        waitUntilDone(store, Category::Downloads);
        // With a disabled button Return would open nothing anyway, and the test would prove
        // nothing.
        QVERIFY(view->cleanBar()->revavButton()->isEnabled());

        QLineEdit *field = view->searchField();
        QVERIFY(field->isVisible());
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(field, QStringLiteral("o"));
        QTest::keyClick(field, Qt::Key_Return);
        // Enter on the number pad is a key of its own, with its own modifier, so it is tried apart
        // from Return.
        QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!view->confirmation());
        // Shows that typing did reach the field and that neither key altered its text.
        QCOMPARE(field->text(), QStringLiteral("o"));

        view->list()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), view->list());
        QTest::keyClick(view->list(), Qt::Key_Return);
        // The counterpart to the check above: the same key opens the confirmation once the list
        // has the focus.
        QVERIFY(view->confirmation());
        view->confirmation()->reject();
    }

    // The rows are formed again only when this category's items, the shown Trash size or the filter
    // change; then the keyboard's row and the scroll offset stay where they were.
    void listKeepsItsPlace()
    {
        TestDir dir;
        // Sixty rows, "file 00.zip" to "file 59.zip", are more than the view's height of 560
        // pixels holds, so there is something to scroll.
        for (int i = 0; i < 60; ++i)
            dir.makeSizedFile(QStringLiteral("Downloads/file %1.zip").arg(i, 2, 10, QLatin1Char('0')),
                              1000 + i);
        // Gives the Caches scan below something to find, so that it changes the store's contents
        // without touching Downloads.
        dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.app/blob"), 5000);
        CleanerStore store;
        CategoryView view(&store, Category::Downloads);
        showAndWait(view, store);
        QListView *list = view.list();
        const int row = view.model()->itemRow(dir.path(QStringLiteral("Downloads/file 30.zip")));
        QVERIFY(row > 0);
        list->setCurrentIndex(view.model()->index(row));
        // Set after the current row, as choosing a current row can scroll the list by itself.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
        const int scroll = list->verticalScrollBar()->value();
        QVERIFY(scroll > 0);
        // Attached after the first scan, so that the reset which filled the list isn't counted.
        QSignalSpy resets(view.model(), &QAbstractItemModel::modelReset);

        store.scan(Category::Caches);
        waitUntilDone(store, Category::Caches);
        store.selectAll(Category::Downloads);
        // Neither another category's scan nor a new selection may rebuild the rows.
        QCOMPARE(resets.size(), 0);

        store.scan(Category::Downloads);
        waitUntilDone(store, Category::Downloads);
        // A model reset makes a Qt view drop its current index, so the row and offset checked
        // below have to be put back by CategoryView.
        QCOMPARE(resets.size(), 1);
        QCOMPARE(list->currentIndex().row(), row);
        // The same row number isn't enough: it must also still hold the same file.
        QCOMPARE(view.model()->item(list->currentIndex().row()).id,
                 dir.path(QStringLiteral("Downloads/file 30.zip")));
        QCOMPARE(list->verticalScrollBar()->value(), scroll);
    }
};

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(TestCategoryView)
#include "tst_categoryview.moc"
