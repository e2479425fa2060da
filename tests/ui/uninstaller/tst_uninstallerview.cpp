/*
 * Runs the uninstaller screen through a real store on a temporary directory tree and compares the
 * texts, rows and enabled states the view shows with the store's own state. A test builds a
 * Fixture, then a store over the fixture's services, then the view or the whole main window, and
 * they are destroyed in the reverse order because the services call back into the fixture. It then
 * waits for the list and its sizes, clicks an app's row, and presses the buttons of the bar and of
 * the confirmation. The store works asynchronously, so results are awaited with a timeout before
 * they are compared. Expected sizes are read from the store and formatted as the view formats
 * them, so most checks don't depend on how many bytes a folder takes.
 */
#include "core/CleanerStore.h"
#include "fs/FileSystem.h"
#include "platform/Formatters.h"
#include "platform/ProcessRunner.h"
#include "support/TestDir.h"
#include "trash/TrashMover.h"
#include "ui/ContextMenuSupport.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Updater.h"
#include "ui/uninstaller/AppHeader.h"
#include "ui/uninstaller/AppIcons.h"
#include "ui/uninstaller/AppListModel.h"
#include "ui/uninstaller/FootprintModel.h"
#include "ui/uninstaller/UninstallBar.h"
#include "ui/uninstaller/UninstallerView.h"
#include "ui/widgets/ConfirmationDialog.h"
#include "ui/widgets/EmptyState.h"
#include "ui/widgets/LinkButton.h"
#include "ui/widgets/ProgressSpinner.h"
#include "ui/widgets/ProminentButton.h"
#include "uninstaller/LinuxAppFixtures.h"
#include "uninstaller/UninstallerStore.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

namespace {

#ifdef Q_OS_MACOS
// Texts that differ between macOS and the other platforms. They are compared literally with what
// the view shows, so a change of wording there has to be made in both branches here.
static const QString kShowInFolder = QStringLiteral("Show in Finder");
static const QString kAppFiles = QStringLiteral("The app and the files it keeps on this Mac");
static const QString kChooseApp = QStringLiteral(
    "Quelm Revav shows the app together with the files it keeps in your Library, so nothing is left behind.");
#else
static const QString kShowInFolder = QStringLiteral("Show in Folder");
static const QString kAppFiles = QStringLiteral("The app and the files it keeps on this computer");
static const QString kChooseApp = QStringLiteral("Quelm Revav shows the app together with the files it keeps "
                                                 "on this computer, so nothing is left behind.");
#endif

// Starts no process: whatever the command, the answer is the same success with empty output. The
// last field is the one packageTexts fills with the output of apt-get.
class NullRunner : public ProcessRunner
{
public:
    ProcessResult run(const QString &, const QByteArrayList &) override { return {true, {}, 0, {}, {}}; }
};

// Writer (version 2.4.1, four files in the Library), Typewriter (no version) and Notes, whose
// identifier, not its name, contains "writ".
struct Fixture
{
    // Has to stay the first member. Members are initialised in the order they are declared, and
    // the locations below are made by calling it; it is also destroyed after them.
    TestDir t;
    // The version string is what the header turns into "Version 2.4.1 · ". Typewriter gets none,
    // which gives the header test its second case.
    Location writer =
        t.makeBundle(QStringLiteral("/Applications/Writer.app"), QStringLiteral("com.example.writer"),
                     {{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("2.4.1")}});
    Location typewriter =
        t.makeBundle(QStringLiteral("Applications/Typewriter.app"), QStringLiteral("com.example.type"));
    Location notes = t.makeBundle(QStringLiteral("/Applications/Utilities/Notes.app"),
                                  QStringLiteral("com.writing.notes"));
    // The parent is taken because the footprint lists the folder, not the file in it. The file is
    // there to give that folder a size.
    Location support =
        t.makeSizedFile(QStringLiteral("Library/Application Support/com.example.writer/db"), 40000).parent();
    Location cache = t.makeSizedFile(QStringLiteral("Library/Caches/com.example.writer/blob"), 9000).parent();
    Location prefs = t.makeFile(QStringLiteral("Library/Preferences/com.example.writer.plist"), "prefs");
    // This folder carries the app's name where the others carry its identifier. The tests count it
    // too: the bundle and these four make the five items that confirmation() expects.
    Location logs = t.makeFile(QStringLiteral("Library/Logs/Writer/today.log"), "log").parent();
    NullRunner runner;
    // Read each time the store asks for running instances, so a test can set it after the fixture
    // is built.
    bool running = false;
    // Moves for real unless a test puts its own function here, as failuresAlert does to hold the
    // move back and to report failures.
    std::function<Trash::Outcome(const QList<Location> &, const Trash::Identities &)> moveToTrash =
        [](const QList<Location> &items, const Trash::Identities &listed) {
            return Trash::move(items, listed);
        };

    // Runs after the member initialisers, so the bundle already exists and the executable is added
    // to it. It gives the app itself a size besides that of its files.
    Fixture() { t.makeSizedFile(QStringLiteral("/Applications/Writer.app/Contents/MacOS/Writer"), 120000); }

    // The platform's services, except that no real process is looked at, quit or killed.
    UninstallerStore::Services services()
    {
        // Starts from the real services and replaces only what would touch processes or the Trash.
        // The replacements keep a pointer to this fixture, so it must stay where it is and outlive
        // any store made from them.
        UninstallerStore::Services s = UninstallerStore::Services::platform();
        s.runner = &runner;
        // Both arguments are ignored: with "running" set, whichever app is asked about looks open,
        // under the name Writer and with a made-up process id. Tests that set it should therefore
        // work on Writer.
        s.instances = [this](const QSet<QString> &, const QList<Location> &) {
            QList<RunningApplication> apps;
            if (running) {
                RunningApplication app;
                app.processIdentifier = 999999;
                app.localizedName = QStringLiteral("Writer");
                app.bundleURL = writer;
                apps.append(app);
            }
            return apps;
        };
        // Finishes without suspending and returns an empty list, as forceQuit below does, so
        // neither one signals a process or makes the store wait out a delay.
        s.quit = [](QList<RunningApplication>,
                    std::chrono::milliseconds) -> QCoro::Task<QList<RunningApplication>> {
            co_return QList<RunningApplication>();
        };
        s.forceQuit = [](QList<RunningApplication>) -> QCoro::Task<QList<RunningApplication>> {
            co_return QList<RunningApplication>();
        };
        // Looks the member up when it is called instead of copying it now, so a test may replace
        // moveToTrash before or after it asks for the services.
        s.moveToTrash = [this](const QList<Location> &items, const Trash::Identities &listed) {
            return moveToTrash(items, listed);
        };
        return s;
    }
};

// Takes the display text in model order, so one comparison checks the sorting as well as the
// filter.
QStringList rowNames(const AppListModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.index(row).data().toString());
    return names;
}

// Waits for two things because the list is published before the sizes are measured. With an app
// still unsized, the header and the row spinners could change in the middle of a test. It also
// shows the view, which is what starts the load.
void showAndLoad(UninstallerView &view, UninstallerStore &store)
{
    view.resize(820, 600);
    view.show();
    QTRY_VERIFY_WITH_TIMEOUT(!store.isLoading() && store.sizes().size() == store.apps().size(), 10000);
}

// Selects an app as a user does, with a click on its row, and returns once its files are listed.
// False means that the app isn't in the filtered list, that the click didn't select it, or that
// the files took over 10 seconds. Callers wrap it in QVERIFY so that the test function itself
// stops.
bool choose(UninstallerView &view, UninstallerStore &store, const Location &app)
{
    const int row = view.appModel()->row(app);
    if (row < 0)
        return false;
    QListView *list = view.appList();
    // An item view takes mouse events in its viewport, and visualRect() gives coordinates of that
    // viewport, so the click goes there and not to the list widget.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(view.appModel()->index(row)).center());
    // The selection is compared without waiting, so the click has to reach the store at once. Only
    // the search for the app's files is given time.
    return store.selectedID() == app && QTest::qWaitFor([&] { return !store.isLoadingFiles(); }, 10000);
}

// Does nothing unless REVAV_SCREENSHOT_DIR is set, so ordinary runs write no images. The folder
// must exist already, as saving doesn't create it. The name "uninstaller-choose" becomes
// uninstaller-choose.png in that folder.
void screenshot(QWidget &widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("REVAV_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        widget.grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

} // namespace

// The Uninstaller screen on a fixture system root and home, through a real store whose only stand-ins
// are the running-app services (and, where a test needs failures, the Trash).
class TestUninstallerView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The first appearance loads the list behind a spinner; the filter narrows by name only while the
    // subtitle keeps counting every application.
    void loadsAndFiltersByName()
    {
        // The order of these three matters in every test: the view goes away first, then the store
        // it shows, and last the fixture that the store's services point into.
        Fixture f;
        UninstallerStore store(f.services());
        UninstallerView view(&store);
        QCOMPARE(view.windowTitle(), QStringLiteral("Uninstaller"));
        QCOMPARE(view.property("windowSubtitle").toString(), QString());
        QCOMPARE(view.reloadAction()->toolTip(), QStringLiteral("Look for installed apps again"));
        QCOMPARE(view.searchField()->placeholderText(), QStringLiteral("Filter Apps"));
        QVERIFY(view.actions().contains(view.reloadAction()));

        view.resize(820, 600);
        view.show();
        // Checked without waiting. Showing the view starts the load, and the event loop hasn't run
        // since, so this is the moment when the spinner and the disabled "Reload" can be seen.
        QVERIFY(store.isLoading());
        QVERIFY(view.showsAppListSpinner());
        QVERIFY(!view.reloadAction()->isEnabled());
        QCOMPARE(view.detail(), UninstallerView::Detail::ChooseApp);
        QCOMPARE(view.emptyState()->title(), QStringLiteral("Choose an app to uninstall"));
        QCOMPARE(view.emptyState()->message(), kChooseApp);
        // The whole message shows: the label is as tall as its lines at the width it got.
        const QLabel *message = view.emptyState()->messageLabel();
        // The label has no useful width until the layout has run, so the height checks wait for
        // that.
        QTRY_VERIFY(message->width() > 0);
        QVERIFY(message->height() >= message->heightForWidth(message->width()));
        // Makes sure the text really wraps at this width. For a message that fits on one line the
        // check above would say nothing about lines being cut off.
        QVERIFY(message->heightForWidth(message->width()) > message->fontMetrics().lineSpacing());
        QTRY_VERIFY_WITH_TIMEOUT(!store.isLoading() && store.sizes().size() == 3, 10000);
        QVERIFY(!view.showsAppListSpinner());
        QVERIFY(view.reloadAction()->isEnabled());
        QCOMPARE(rowNames(*view.appModel()), (QStringList{"Notes", "Typewriter", "Writer"}));
        QCOMPARE(view.property("windowSubtitle").toString(), QStringLiteral("3 apps"));
        screenshot(view, QStringLiteral("uninstaller-choose"));

        // Typed in capitals to show that case doesn't matter and that a match may sit inside a
        // name: "WRIT" finds Typewriter and Writer. Notes stays out although its identifier
        // com.writing.notes contains the letters.
        QTest::keyClicks(view.searchField(), QStringLiteral("WRIT"));
        QCOMPARE(rowNames(*view.appModel()), (QStringList{"Typewriter", "Writer"}));
        QCOMPARE(view.property("windowSubtitle").toString(), QStringLiteral("3 apps"));
        // Two of the identifiers contain "example" but no name does, so an empty list shows that
        // identifiers aren't searched.
        view.searchField()->setText(QStringLiteral("example"));
        QCOMPARE(rowNames(*view.appModel()), QStringList());
        QCOMPARE(view.property("windowSubtitle").toString(), QStringLiteral("3 apps"));
        view.searchField()->clear();
        QCOMPARE(rowNames(*view.appModel()), (QStringList{"Notes", "Typewriter", "Writer"}));

        // Showing the screen again with a list does not load again.
        QSignalSpy loading(&store, &UninstallerStore::isLoadingChanged);
        // The first show() started its load before returning, so a second load would already have
        // been signalled when the count is compared; no wait is needed.
        view.hide();
        view.show();
        QCOMPARE(loading.count(), 0);
    }

    // Until its size is measured an application shows a spinner in its row and no size in the
    // header; the version part is there only when the bundle has a version string.
    void headerAndUnknownSize_data()
    {
        QTest::addColumn<bool>("typewriter");
        QTest::addColumn<QString>("versionPart");
        // The separator belongs to the version part, so that an app without a version gets an
        // empty string and no stray " · " at the start of its subtitle.
        QTest::newRow("with version") << false << "Version 2.4.1 · ";
        QTest::newRow("without version") << true << "";
    }

    void headerAndUnknownSize()
    {
        QFETCH(bool, typewriter);
        QFETCH(QString, versionPart);
        Fixture f;
        const Location app = typewriter ? f.typewriter : f.writer;
        UninstallerStore store(f.services());
        UninstallerView view(&store);
        // The list is published before any size: choose the app right then.
        bool checked = false;
        // Connected after the view is built because Qt calls slots in the order of their
        // connection, and the first check needs the model to hold its rows already. A failed
        // QVERIFY in here leaves only the lambda; "checked" is set last, so it then stays false
        // and the wait below fails the test.
        connect(&store, &UninstallerStore::appsChanged, this, [&] {
            const int row = view.appModel()->row(app);
            QVERIFY(row >= 0);
            // An invalid value, not zero, marks a size that isn't known yet. An app that measures
            // zero bytes would otherwise look pending.
            QVERIFY(!view.appModel()->index(row).data(AppListModel::SizeRole).isValid());
            QVERIFY(view.appModel()->hasPendingSizes());
            // Selects through the store instead of with a click, which also tests the other
            // direction: the view has to follow with its pane, its header and the selected row.
            store.setSelectedID(app);
            QCOMPARE(view.detail(), UninstallerView::Detail::App);
            QCOMPARE(view.header()->subtitleText(), versionPart + FileSystem::displayPath(app.parent()));
            QCOMPARE(view.appList()->selectionModel()->selectedRows().value(0).row(), row);
            checked = true;
        });
        view.show();
        // Waits for the files too, because choosing the app in the lambda started a search for
        // them that should be over before the view is taken down.
        QTRY_VERIFY_WITH_TIMEOUT(checked && store.sizes().size() == 3 && !store.isLoadingFiles(), 10000);
        QVERIFY(!view.appModel()->hasPendingSizes());
        const QString size = Format::byteCount(store.sizes().value(app));
        QCOMPARE(view.appModel()->index(view.appModel()->row(app)).data(AppListModel::SizeRole).toLongLong(),
                 store.sizes().value(app));
        // The size now stands between the version and the folder. Writer reads "Version 2.4.1 · ",
        // its size, " · " and its folder; Typewriter starts with the size.
        QCOMPARE(view.header()->subtitleText(),
                 versionPart + size + QStringLiteral(" · ") + FileSystem::displayPath(app.parent()));
        QCOMPARE(view.header()->accessibleName(),
                 typewriter ? QStringLiteral("Typewriter") : QStringLiteral("Writer"));
        QCOMPARE(view.header()->showInFinderButton()->text(), kShowInFolder);
        // Spaces in the data tag become hyphens for the file name: "with version" gives
        // uninstaller-app-with-version.
        screenshot(view, QStringLiteral("uninstaller-app-") +
                             QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
    }

    void confirmation_data()
    {
        // Two things choose the wording: whether the bundle is among the selected items, and
        // whether the app is open. With the bundle, the count leaves it out, so five selected
        // items read "4 files"; without it every item counts, so three read "3 items". A count of
        // one takes the singular.
        QTest::addColumn<bool>("running");
        QTest::addColumn<QStringList>("keep"); // the selected items by name, the bundle being "Writer"
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message"); // SIZE stands for the selected bytes
        QTest::addColumn<QString>("button");
        // Ends with a space because it goes in front of the ordinary message. It depends only on
        // the app being open, so the last row expects it even with the bundle deselected.
        const QString open =
            QStringLiteral("Writer is open. Save your work in it: Quelm Revav quits it first, and "
                           "force-quits it if it doesn’t close within a few seconds. ");
        const QString back = QStringLiteral(" (SIZE). You can put them back from there.");
        QTest::newRow("bundle deselected, three files")
            << false << QStringList{"Application Support", "Cache", "Logs"}
            << "Move 3 items of Writer to the Trash?"
            << "They go to the Trash" + back << "Move to Trash";
        QTest::newRow("bundle deselected, one file")
            << false << QStringList{"Preferences"} << "Move 1 item of Writer to the Trash?"
            << "They go to the Trash" + back << "Move to Trash";
        QTest::newRow("only the bundle") << false << QStringList{"Writer"} << "Uninstall Writer?"
                                         << "The app goes to the Trash" + back << "Move to Trash";
        QTest::newRow("idle, bundle and one file")
            << false << QStringList{"Writer", "Cache"} << "Uninstall Writer?"
            << "The app and 1 file it made go to the Trash" + back << "Move to Trash";
        QTest::newRow("running, everything")
            << true << QStringList{"Writer", "Application Support", "Cache", "Preferences", "Logs"}
            << "Uninstall Writer?" << open + "The app and 4 files it made go to the Trash" + back
            << "Quit and Move to Trash";
        QTest::newRow("running, bundle deselected")
            << true << QStringList{"Cache"} << "Move 1 item of Writer to the Trash?"
            << open + "They go to the Trash" + back << "Quit and Move to Trash";
    }

    void confirmation()
    {
        QFETCH(bool, running);
        QFETCH(QStringList, keep);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, button);
        Fixture f;
        // Set before the store exists, so the store gets the same answer whenever it asks.
        f.running = running;
        UninstallerStore store(f.services());
        UninstallerView view(&store);
        showAndLoad(view, store);
        QVERIFY(choose(view, store, f.writer));
        QCOMPARE(store.files().size(), 5);
        // A newly chosen app has all its items selected, so the test takes away those that aren't
        // named in "keep". For "bundle deselected, one file" that removes four of the five.
        for (const CleanItem &item : store.files())
            if (!keep.contains(item.name))
                store.setSelected({item}, false);
        // Also catches a misspelt name in the data rows: a name that matches no item is never
        // selected, and the two counts then differ.
        QCOMPARE(store.selectedFiles().size(), keep.size());
        QCOMPARE(view.bar()->selectionText(), QString::number(keep.size()) + QStringLiteral(" selected"));
        QCOMPARE(view.bar()->sizeText(), Format::byteCount(store.selectedBytes()));

        // click() returns with the dialog open, so the dialog must be shown without an event loop
        // of its own; otherwise the lines below would run only after it closed.
        view.bar()->uninstallButton()->click();
        ConfirmationDialog *dialog = view.confirmation();
        QVERIFY(dialog);
        QCOMPARE(dialog->titleText(), title);
        QCOMPARE(dialog->messageText(),
                 QString(message).replace(QStringLiteral("SIZE"), Format::byteCount(store.selectedBytes())));
        const QList<QPushButton *> buttons = dialog->choiceButtons();
        QStringList texts;
        for (QPushButton *b : buttons)
            texts.append(b->text());
        QCOMPARE(texts, (QStringList{button, QStringLiteral("Cancel")}));
        // The action, not "Cancel", is the default button, so Return in the dialog confirms. That
        // is why other tests take care over which key presses may open it.
        QVERIFY(dialog->defaultChoice()->isDefault());
        QCOMPARE(dialog->defaultChoice()->text(), button);
        // The same look and width as a category's confirmation.
        QCOMPARE(dialog->width(), ConfirmationDialog::fixedWidth);
        if (QTest::currentDataTag() == QByteArray("running, everything"))
            screenshot(*dialog, QStringLiteral("uninstaller-confirmation"));

        // Cancelling moves nothing.
        buttons.last()->click();
        // Awaited, since the view may let go of the dialog only after control returns to the event
        // loop.
        QTRY_VERIFY(!view.confirmation());
        QVERIFY(!store.isUninstalling());
        QVERIFY(!store.lastResult());
        QVERIFY(FileSystem::exists(f.writer));
    }

    // While the move runs the lists, "Reload" and "Uninstall…" are disabled; afterwards the bar
    // reports the result, and of 12 failures the alert lists the first 8.
    void failuresAlert()
    {
        // The semaphore and the failure list are captured by reference in the replaced move. They
        // are declared before the store so that they still exist while it can call that function.
        Fixture f;
        QSemaphore release;
        QStringList failures;
        // Twelve messages against a limit of eight: the alert should list File 1 to File 8 while
        // the button still counts 12. The bold tags are there to show up as typed, which the check
        // of the text format below relies on.
        for (int i = 1; i <= 12; ++i)
            failures.append(QStringLiteral("<b>File %1</b>: The file is locked.").arg(i));
        f.moveToTrash = [&](const QList<Location> &, const Trash::Identities &) {
            // The semaphore starts at zero, so the move stops here until the test releases it.
            // This works only because the store calls the function off the GUI thread; on that
            // thread the checks made meanwhile could never run.
            release.acquire();
            Trash::Outcome outcome;
            outcome.failures = failures;
            return outcome;
        };
        UninstallerStore store(f.services());
        UninstallerView view(&store);
        showAndLoad(view, store);
        QVERIFY(choose(view, store, f.writer));
        view.bar()->uninstallButton()->click();
        QVERIFY(view.confirmation());
        view.confirmation()->defaultChoice()->click();
        // From here until the release the store can't finish, so the disabled controls are checked
        // without a race against the end of the move.
        QTRY_VERIFY(store.isUninstalling());
        QVERIFY(!view.appList()->isEnabled());
        QVERIFY(!view.fileList()->isEnabled());
        QVERIFY(!view.reloadAction()->isEnabled());
        QVERIFY(!view.bar()->uninstallButton()->isEnabled());
        QVERIFY(view.bar()->spinner()->isVisibleTo(&view));
        screenshot(view, QStringLiteral("uninstaller-uninstalling"));
        release.release();

        QTRY_VERIFY_WITH_TIMEOUT(store.lastResult().has_value(), 10000);
        QVERIFY(view.appList()->isEnabled());
        QVERIFY(view.bar()->showsResult());
        QCOMPARE(view.bar()->resultSymbol(), QStringLiteral("exclamationmark.triangle.fill"));
        // The outcome was given failures and nothing moved, which is the case this text is for.
        QCOMPARE(view.bar()->resultText(), QStringLiteral("Nothing was moved to the Trash"));
        QCOMPARE(view.bar()->failuresButton()->text(), QStringLiteral("12 couldn’t be moved"));
        QVERIFY(view.bar()->failuresButton()->isVisibleTo(&view));
        screenshot(view, QStringLiteral("uninstaller-failures"));

        view.bar()->failuresButton()->click();
        QMessageBox *alert = view.bar()->failuresAlert();
        QVERIFY(alert);
        QCOMPARE(alert->text(), QStringLiteral("Some items couldn’t be moved"));
        // mid(0, 8) keeps the first eight messages, one to a line.
        QCOMPARE(alert->informativeText(), failures.mid(0, 8).join(u'\n'));
        QCOMPARE(alert->buttons().size(), 1);
        QCOMPARE(alert->buttons().first()->text(), QStringLiteral("OK"));
        // Failure messages start with file names, which are never read as markup.
        auto *informative = alert->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
        // QMessageBox offers no accessor for this label, so it is found by the object name Qt
        // gives it. The check guards the next line against a null pointer should that name change.
        QVERIFY(informative);
        QCOMPARE(informative->textFormat(), Qt::PlainText);
        alert->buttons().first()->click();
        QTRY_VERIFY(!view.bar()->failuresAlert());

        view.bar()->doneButton()->click();
        QVERIFY(!store.lastResult());
        QVERIFY(!view.bar()->showsResult());
        // Nothing was moved, so the bundle and its four files are all still there and still
        // selected.
        QCOMPARE(view.bar()->selectionText(), QStringLiteral("5 selected"));
    }

    // Moving the bundle leaves the list: the pane tells what went to the Trash until "Done".
    // A Flatpak shows its exported icon (an AppImage without one a generic icon), says what it is in
    // the header, and the confirmation and the result say that Flatpak removes it while its files go
    // to the Trash.
    void flatpakTexts()
    {
        Fixture f;
        const Location notes =
            LinuxAppFixtures::makeFlatpak(f.t, LinuxAppFixtures::kUserInstallation,
                                          QStringLiteral("org.example.Notes"), QStringLiteral("Jotter"));
        // A plain colour that the generic icon doesn't have at its centre, so a single pixel tells
        // which of the two was drawn.
        QImage red(64, 64, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QVERIFY(
            red.save(f.t.path(LinuxAppFixtures::kUserInstallation +
                              QStringLiteral("/exports/share/icons/hicolor/64x64/apps/org.example.Notes.png"))
                         .path()));
        // The one item besides the app itself: it makes the file count 2 and gives the "1 file it
        // made" of the confirmation.
        f.t.makeSizedFile(QStringLiteral(".var/app/org.example.Notes/data/db"), 30000);
        const Location tool =
            LinuxAppFixtures::makeAppImage(f.t, QStringLiteral("Applications/Tool.AppImage"));
        UninstallerStore store(f.services());
        UninstallerView view(&store);
        showAndLoad(view, store);

        AppIcons &icons = AppIcons::instance();
        const InstalledApp notesApp = view.appModel()->app(view.appModel()->row(notes));
        QTRY_COMPARE(icons.icon(notesApp, 28).toImage().pixelColor(14, 14), QColor(Qt::red));
        const InstalledApp toolApp = view.appModel()->app(view.appModel()->row(tool));
        QSignalSpy ready(&icons, &AppIcons::iconReady);
        // A size no row paints at, so this asks for it afresh.
        icons.icon(toolApp, 29);
        // Looks for this app's signal among those received instead of counting them, as icons for
        // the visible rows may arrive in the meantime.
        QTRY_VERIFY(ready.contains(QVariantList{QVariant::fromValue(tool)}));
        const QPixmap generic = icons.icon(toolApp, 29);
        QVERIFY(!generic.isNull());
        QVERIFY(generic.toImage().pixelColor(14, 14) != QColor(Qt::red));

        QVERIFY(choose(view, store, notes));
        QCOMPARE(store.files().size(), 2);
        QVERIFY(view.header()->subtitleText().startsWith(QStringLiteral("Flatpak · ")));
        // Read before the uninstall, because the selection it sums up is gone afterwards.
        const qint64 bytes = store.selectedBytes();
        view.bar()->uninstallButton()->click();
        ConfirmationDialog *dialog = view.confirmation();
        QVERIFY(dialog);
        QCOMPARE(dialog->titleText(), QStringLiteral("Uninstall Jotter?"));
        QCOMPARE(dialog->messageText(),
                 QStringLiteral("Flatpak removes the app, and the 1 file it made goes to the Trash (") +
                     Format::byteCount(bytes) +
                     QStringLiteral(
                         " in all). You can put the files back from there; the app can be installed again."));
        QCOMPARE(dialog->defaultChoice()->text(), QStringLiteral("Uninstall"));
        screenshot(*dialog, QStringLiteral("uninstaller-flatpak-confirmation"));
        dialog->defaultChoice()->click();

        QTRY_VERIFY_WITH_TIMEOUT(store.lastResult().has_value(), 10000);
        QCOMPARE(store.lastResult()->removedByFlatpak, std::optional<Location>(notes));
        // Each part is told with its own size: the data in the Trash, the app that Flatpak removed.
        const qint64 appBytes = store.lastResult()->removedByFlatpakBytes;
        // Both bounds matter: at zero, or at the full total, one of the two parts would be empty
        // and the split below would prove nothing. With 50000 bytes selected and 20000 of them
        // removed by Flatpak, the Trash is expected to hold 30000.
        QVERIFY(appBytes > 0 && appBytes < bytes);
        const QString trashed = Format::byteCount(bytes - appBytes);
        const QString removed = Format::byteCount(appBytes);
        QCOMPARE(view.detail(), UninstallerView::Detail::Uninstalled);
        QCOMPARE(view.emptyState()->title(), QStringLiteral("Jotter is uninstalled"));
        QCOMPARE(view.emptyState()->message(),
                 QStringLiteral("Flatpak removed it (") + removed +
                     QStringLiteral("), and the files it made are in the Trash (") + trashed +
                     QStringLiteral("). You can put the files back from there until you empty the Trash."));
        QCOMPARE(view.bar()->resultText(), QStringLiteral("Moved ") + trashed +
                                               QStringLiteral(" to the Trash. Flatpak removed Jotter (") +
                                               removed + QStringLiteral(")."));
        screenshot(view, QStringLiteral("uninstaller-flatpak-result"));

        // The files come back and the app can't, which is no failure: the pane and the bar say where
        // the app comes from.
        // (The fixture's Flatpak leaves the app's folder; the real one takes it away.)
        QVERIFY(QDir(notes.path()).removeRecursively());
        // Comes after the folder is removed, because putting back also reloads the list, and a
        // folder still in place could be found as an installed app. The wait covers that reload.
        view.bar()->putBackButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(store.lastPutBack() && !store.isLoading(), 10000);
        screenshot(view, QStringLiteral("uninstaller-flatpak-put-back"));
        // The pane stays on the uninstalled state here, while in uninstalledState(), where the app
        // itself returns, it goes back to the app.
        QCOMPARE(view.detail(), UninstallerView::Detail::Uninstalled);
        QCOMPARE(view.emptyState()->title(), QStringLiteral("Jotter’s files are back"));
        QCOMPARE(
            view.emptyState()->message(),
            QStringLiteral("Everything the uninstall moved to the Trash is back where it was. Jotter itself "
                           "can be installed again from its source."));
        QVERIFY(store.lastPutBack()->failures.isEmpty());
        // isHidden() asks about the button alone, so the check doesn't pass merely because a
        // parent isn't shown.
        QVERIFY(view.bar()->failuresButton()->isHidden());
        QCOMPARE(view.bar()->resultSymbol(), QStringLiteral("checkmark.circle.fill"));
        QCOMPARE(view.bar()->resultText(),
                 QStringLiteral("Put back ") + trashed +
                     QStringLiteral(" from the Trash. Jotter itself can be installed "
                                    "again from its source."));
    }

    // A package app says what it is in the header; the confirmation says the package manager removes
    // it, a removal that takes other packages asks about them before anything happens, and the result
    // says who removed it.
    void packageTexts()
    {
        Fixture f;
        // The last number is the installed size in units of 1024 bytes, as dpkg records it: 2048 ×
        // 1024 = 2097152 bytes, which the header shows in decimal units as 2.1 MB.
        const Location entry = LinuxAppFixtures::makeDpkgApp(
            f.t, QStringLiteral("inkscape"), QStringLiteral("inkscape"), QStringLiteral("Inkscape"), 2048);
        // The app's only file item, found by the package's name; it is the "1 file it made" in the
        // confirmation.
        f.t.makeDir(QStringLiteral(".config/inkscape"));
        // Answers apt-get with the "Remv" lines that it prints for each package it would remove.
        // The second line names a package nobody asked to remove, which is what brings up the
        // extra question. Other commands succeed with no output. The object is declared before the
        // store, which keeps a pointer to it.
        struct AptRunner : ProcessRunner
        {
            ProcessResult run(const QString &executable, const QByteArrayList &) override
            {
                return {true,
                        {},
                        0,
                        {},
                        executable == u"apt-get" ? QByteArray("Remv inkscape [1]\nRemv inkscape-data [1]\n")
                                                 : QByteArray()};
            }
        } runner;
        UninstallerStore::Services services = f.services();
        services.runner = &runner;
        UninstallerStore store(services);
        UninstallerView view(&store);
        showAndLoad(view, store);

        QVERIFY(choose(view, store, entry));
        QVERIFY(view.header()->subtitleText().startsWith(QStringLiteral("APT package · 2.1 MB · ")));
        const qint64 bytes = store.selectedBytes();
        view.bar()->uninstallButton()->click();
        ConfirmationDialog *dialog = view.confirmation();
        QVERIFY(dialog);
        QCOMPARE(dialog->titleText(), QStringLiteral("Uninstall Inkscape?"));
        QCOMPARE(dialog->messageText(),
                 QStringLiteral(
                     "The package manager removes the app, and the 1 file it made goes to the Trash (") +
                     Format::byteCount(bytes) +
                     QStringLiteral(
                         " in all). You can put the files back from there; the app can be installed again "
                         "with the package manager."));
        dialog->defaultChoice()->click();

        // Waits for a dialog other than the first one, which may not be gone yet when the store
        // learns of the extra package. Checking only that a dialog exists could pass on the old
        // one.
        QTRY_VERIFY_WITH_TIMEOUT(view.confirmation() && view.confirmation() != dialog, 10000);
        dialog = view.confirmation();
        QCOMPARE(dialog->titleText(), QStringLiteral("Removing Inkscape also removes other packages"));
        QCOMPARE(dialog->messageText(),
                 QStringLiteral(
                     "The package manager would remove these packages: inkscape, inkscape-data. Apps and "
                     "tools of those packages stop working until they are installed again."));
        // No result yet: the removal waits for the answer to this second question.
        QVERIFY(!store.lastResult());
        dialog->defaultChoice()->click();

        QTRY_VERIFY_WITH_TIMEOUT(store.lastResult().has_value(), 10000);
        // Holds the package's name, where removedByFlatpak in the test above holds the app's
        // location.
        QCOMPARE(store.lastResult()->removedByPackageManager,
                 std::optional<QString>(QStringLiteral("inkscape")));
        // A single total is given for everything that was selected, where the Flatpak pane tells
        // the two sizes apart.
        QCOMPARE(
            view.emptyState()->message(),
            QStringLiteral("The package manager removed it, and the files it made are in the Trash, ") +
                Format::byteCount(bytes) +
                QStringLiteral(" in all. You can put the files back from there until you empty the Trash."));
    }

    // A full round with the fixture's default move: the app and its files go to the Trash, the app
    // leaves the list, and "Put Back" brings it all back. The pane goes from the app to the
    // uninstalled state and to the app again, and ends with nothing chosen.
    void uninstalledState()
    {
        Fixture f;
        UninstallerStore store(f.services());
        UninstallerView view(&store);
        showAndLoad(view, store);
        QVERIFY(choose(view, store, f.writer));
        // The size and the files are noted while the app is still chosen; after the uninstall they
        // can't be read from the store, and they are what the put-back is compared with.
        const qint64 bytes = store.selectedBytes();
        const QList<CleanItem> files = store.files();
        view.bar()->uninstallButton()->click();
        view.confirmation()->defaultChoice()->click();
        QTRY_VERIFY_WITH_TIMEOUT(store.lastResult().has_value(), 10000);
        QVERIFY(store.lastResult()->failures.isEmpty());
        QCOMPARE(view.detail(), UninstallerView::Detail::Uninstalled);
        QCOMPARE(view.emptyState()->symbol(), QStringLiteral("checkmark.circle.fill"));
        QCOMPARE(view.emptyState()->title(), QStringLiteral("Writer is uninstalled"));
        QCOMPARE(view.emptyState()->message(),
                 QStringLiteral("It’s in the Trash with the files it made, ") + Format::byteCount(bytes) +
                     QStringLiteral(" in all. You can put it back from there until you empty the Trash."));
        QCOMPARE(rowNames(*view.appModel()), (QStringList{"Notes", "Typewriter"}));
        QCOMPARE(view.property("windowSubtitle").toString(), QStringLiteral("2 apps"));
        QVERIFY(view.appList()->selectionModel()->selectedRows().isEmpty());
        screenshot(view, QStringLiteral("uninstaller-uninstalled"));
        // The result and "Put Back" stay under the message once the app has left the list.
        QVERIFY(view.bar()->isVisible());
        QVERIFY(view.bar()->showsResult());
        QVERIFY(view.bar()->putBackButton()->isVisible());

        // Put back, the app is listed and chosen again, with what came back in the bar.
        view.bar()->putBackButton()->click();
        // Both conditions are needed: the put-back is reported, and then the list has to be read
        // again before Writer is back in it.
        QTRY_VERIFY_WITH_TIMEOUT(store.lastPutBack() && !store.isLoading(), 10000);
        QCOMPARE(rowNames(*view.appModel()), (QStringList{"Notes", "Typewriter", "Writer"}));
        QCOMPARE(view.detail(), UninstallerView::Detail::App);
        const QModelIndexList chosen = view.appList()->selectionModel()->selectedRows();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(view.appModel()->app(chosen.first().row()).name, QStringLiteral("Writer"));
        QCOMPARE(view.bar()->resultText(),
                 QStringLiteral("Put back ") + Format::byteCount(bytes) + QStringLiteral(" from the Trash"));
        // Its files are listed again, while the bar still tells what came back.
        QTRY_VERIFY_WITH_TIMEOUT(!store.isLoadingFiles() && store.files().size() == files.size(), 10000);
        QVERIFY(view.bar()->showsResult());

        // "Done" only clears the result. The app stays chosen, so the pane doesn't change; it
        // takes an empty selection, as set below, to return to the first message and hide the bar.
        view.bar()->doneButton()->click();
        QCOMPARE(view.detail(), UninstallerView::Detail::App);
        QVERIFY(!view.bar()->showsResult());
        store.setSelectedID(std::nullopt);
        QCOMPARE(view.detail(), UninstallerView::Detail::ChooseApp);
        QVERIFY(!view.bar()->isVisible());
    }

    // Rows toggle with a click anywhere on them; with nothing selected the bar says so and
    // "Uninstall…" can't be pressed, not even with Return.
    void nothingSelected()
    {
        Fixture f;
        UninstallerStore store(f.services());
        UninstallerView view(&store);
        showAndLoad(view, store);
        QVERIFY(choose(view, store, f.writer));
        const FootprintModel *model = view.fileModel();
        QCOMPARE(model->index(0).data().toString(), kAppFiles);
        // One heading row and five items, so the items start at row 1. The loops and clicks below
        // count on that.
        QCOMPARE(model->rowCount(), 6);
        QCOMPARE(model->index(1).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Select Writer"));

        QListView *list = view.fileList();
        // Starts at 1 to pass over the heading. Each click lands 20 pixels in from the right edge
        // and 4 below the top, far from the middle that is clicked further down, so two different
        // spots of a row are shown to toggle it.
        for (int row = 1; row < model->rowCount(); ++row)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(model->index(row)).topRight() + QPoint(-20, 4));
        // Everything was selected at first, so one click on each row is enough to empty the
        // selection.
        QVERIFY(store.selection().isEmpty());
        QCOMPARE(model->index(1).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
        QCOMPARE(view.bar()->selectionText(), QStringLiteral("Nothing selected"));
        QCOMPARE(view.bar()->sizeText(), Format::byteCount(0));
        QVERIFY(!view.bar()->uninstallButton()->isEnabled());
        screenshot(view, QStringLiteral("uninstaller-nothing-selected"));
        // Tries both ways in: a click, which a disabled button ignores, and Return sent to the
        // view, which must not get round the disabled button.
        view.bar()->uninstallButton()->click();
        QTest::keyClick(&view, Qt::Key_Return);
        QVERIFY(!view.confirmation());

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(3)).center());
        QCOMPARE(store.selectedFiles().size(), 1);
        QVERIFY(view.bar()->uninstallButton()->isEnabled());
    }

    // A footprint row's "Always Keep" takes it off the list and out of the selection at once; the app's
    // own row offers none, as the app is what is uninstalled.
    void alwaysKeepAFootprintRow()
    {
        Fixture f;
        UninstallerStore store(f.services());
        UninstallerView view(&store);
        showAndLoad(view, store);
        QVERIFY(choose(view, store, f.writer));
        const FootprintModel *model = view.fileModel();
        const int rows = model->rowCount();
        // Row 1 is the app itself, after the heading. A false result means that its menu has no
        // such entry.
        QVERIFY(!ContextMenuSupport::trigger(view.fileList(), 1, QStringLiteral("Always Keep")));
        // Copied before the entry is triggered, since row 2 holds another item, or none, once this
        // one has left the list.
        const CleanItem kept = model->item(2);
        QVERIFY(ContextMenuSupport::trigger(view.fileList(), 2, QStringLiteral("Always Keep")));
        QCOMPARE(model->rowCount(), rows - 1);
        QVERIFY(!store.selection().contains(kept.id));
        for (int row = 1; row < model->rowCount(); ++row)
            QVERIFY(model->item(row).id != kept.id);
    }

    // Return and Enter in "Filter Apps" belong to the field: they never open the confirmation, whose
    // default button would then uninstall on a second Return. Elsewhere in the window Return does.
    void returnInTheFilterFieldOpensNothing()
    {
        Fixture f;
        UninstallerStore store(f.services());
        // Uses the whole main window, as the question is where a key press ends up when the view
        // sits among the window's own shortcuts and focus handling.
        CleanerStore cleaner;
        Updater updater(QUrl(), QStringLiteral("1.0.0"));
        MainWindow window(&cleaner, &store, &updater);
        window.setDestination(Destination::uninstaller());
        window.show();
        window.activateWindow();
        // Keyboard focus is given only to widgets of an active window, so the focus checks below
        // depend on this.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *view = qobject_cast<UninstallerView *>(window.detailWidget());
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(!store.isLoading() && store.sizes().size() == store.apps().size(), 10000);
        QVERIFY(choose(*view, store, f.writer));
        // Needed for the test to mean anything: with the button disabled, Return would open
        // nothing in any case.
        QVERIFY(view->bar()->uninstallButton()->isEnabled());

        QLineEdit *field = view->searchField();
        QVERIFY(field->isVisible());
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        // "Wri" still matches Writer, so the chosen app stays in the list while the keys are
        // tried.
        QTest::keyClicks(field, QStringLiteral("Wri"));
        QTest::keyClick(field, Qt::Key_Return);
        // The keypad's Enter is a key of its own in Qt and comes with this modifier, so it is
        // tried apart from Return.
        QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!view->confirmation());
        QCOMPARE(field->text(), QStringLiteral("Wri"));

        view->fileList()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), view->fileList());
        // The counterpart of the check above: the same key on the file list does open the
        // confirmation, so it was the field that held it back.
        QTest::keyClick(view->fileList(), Qt::Key_Return);
        QVERIFY(view->confirmation());
        // Closes the dialog as "Cancel" would, so nothing is uninstalled and no dialog is left
        // open when the window goes.
        view->confirmation()->reject();
    }
};

// Creates the QApplication and runs the private slots, each one with a _data partner once per row.
// The class is declared in a .cpp file, so its moc output has to be included below for the slots
// to be found.
QTEST_MAIN(TestUninstallerView)
#include "tst_uninstallerview.moc"
