/*
 * Drives a clean bar and its confirmation dialog as a user would and checks what they show. The
 * bar tests share one path: fixture files are made, a store scans them, the bar built on that
 * store follows it through scan, clean and put back, and the checks compare its texts and buttons
 * with the store's results. Scans and cleans finish later, so a test waits on the store before
 * reading an outcome. The dialog tests need no store: they pass in apps, a count and a byte total.
 * Each test builds its own folder, store and bar.
 */
#include "core/CleanerStore.h"
#include "fs/FileSystem.h"
#include "fs/Status.h"
#include "platform/Formatters.h"
#include "platform/Workspace.h"
#include "support/TestDir.h"
#include "ui/category/CleanBar.h"
#include "ui/category/CleanConfirmation.h"
#include "ui/widgets/LinkButton.h"
#include "ui/widgets/ProgressSpinner.h"
#include "ui/widgets/ProminentButton.h"
#include "ui/widgets/TrashOpener.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The bar under a category list and the confirmation it opens, on a store with real scans and real
// cleans of fixture Downloads folders.
class TestCleanBar : public QObject
{
    Q_OBJECT

private:
    // Polls the phase while the event loop runs, for up to 20 seconds. On a timeout the macro
    // records the failure and returns from this helper only, so the calling test goes on with its
    // next line.
    static void waitUntilDone(const CleanerStore &store, Category category)
    {
        QTRY_VERIFY_WITH_TIMEOUT(store.phase(category) == CleanerStore::Phase::Done, 20000);
    }

    // `count` old disk images (all suggested) named 01.dmg, 02.dmg, …
    static QList<Location> makeOldInstallers(const TestDir &dir, int count)
    {
        // The number is padded to two digits, so 1 gives 01.dmg and 10 gives 10.dmg, and the sizes
        // run 5001, 5002 and so on. The list is in creation order: at(0) is 01.dmg and at(1) is
        // 02.dmg, which the tests below rely on when they remove or compare one file.
        QList<Location> made;
        for (int i = 1; i <= count; ++i) {
            const Location file = dir.makeSizedFile(
                QStringLiteral("Downloads/%1.dmg").arg(i, 2, 10, QLatin1Char('0')), 5000 + i, i);
            // The age is what sets these files apart from a fresh one: with two of them and a
            // new.zip left at its current time, the scan selects just the two.
            TestDir::setTimes(file, QDateTime::currentDateTimeUtc().addDays(-90));
            made.append(file);
        }
        return made;
    }

    // Passing std::nullopt makes an app without a name. Apps made here all carry the same process
    // identifier, so a test can tell them apart by name only.
    static RunningApplication app(const std::optional<QString> &name)
    {
        RunningApplication running;
        running.processIdentifier = 4242;
        running.localizedName = name;
        return running;
    }

    // Keeps the order of the buttons, so comparing the result checks their order as well as their
    // wording.
    static QStringList texts(const QList<QPushButton *> &buttons)
    {
        QStringList result;
        for (const QPushButton *button : buttons)
            result.append(button->text());
        return result;
    }

private Q_SLOTS:
    // Three files are scanned but the bar counts two, because the fresh new.zip is not selected by
    // the scan.
    void showsTheSelectionOnlyOnceScanned()
    {
        TestDir dir;
        makeOldInstallers(dir, 2);
        dir.makeSizedFile(QStringLiteral("Downloads/new.zip"), 3000);
        CleanerStore store;
        CleanBar bar(&store, Category::Downloads);
        // The bar has no parent, so Qt treats it as a window of its own and it counts as hidden
        // until something shows it. When it is no longer hidden after the scan, the bar itself
        // must have done that.
        QVERIFY(bar.isHidden());
        store.scan(Category::Downloads);
        QVERIFY(bar.isHidden());
        waitUntilDone(store, Category::Downloads);
        QVERIFY(!bar.isHidden());
        QVERIFY(!bar.showsResult());
        QCOMPARE(bar.selectionText(), QStringLiteral("2 selected"));
        // The expected text comes from the store's own total through the same formatter, so no
        // byte count is written into the test.
        QCOMPARE(bar.sizeText(), Format::byteCount(store.selectedSize(Category::Downloads)));
        QCOMPARE(bar.revavButton()->text(), QStringLiteral("Revav…"));
        QVERIFY(bar.revavButton()->isEnabled());
        QVERIFY(bar.spinner()->isHidden());

        // A spy records only what is emitted after it is made, so it has to exist before the
        // click.
        QSignalSpy requested(&bar, &CleanBar::actionRequested);
        QTest::mouseClick(bar.revavButton(), Qt::LeftButton);
        QCOMPARE(requested.size(), 1);

        // No wait follows: the bar must take up a changed selection before selectNone() returns.
        // Zero bytes are expected as the words "Zero KB", and with nothing selected the button
        // can't be pressed.
        store.selectNone(Category::Downloads);
        QCOMPARE(bar.selectionText(), QStringLiteral("Nothing selected"));
        QCOMPARE(bar.sizeText(), QStringLiteral("Zero KB"));
        QVERIFY(!bar.revavButton()->isEnabled());
    }

    void tenFailuresShowTheFirstEight()
    {
        TestDir dir;
        const QList<Location> files = makeOldInstallers(dir, 10);
        CleanerStore store;
        CleanBar bar(&store, Category::Downloads);
        store.scan(Category::Downloads);
        waitUntilDone(store, Category::Downloads);
        // Makes sure all ten are selected before they are deleted. With fewer, the failure count
        // below would be wrong for a reason that has nothing to do with the bar.
        QCOMPARE(store.selectedItems(Category::Downloads).size(), 10);
        // Gone between the scan and the clean: every move fails.
        for (const Location &file : files)
            QVERIFY(QFile::remove(file.path()));

        store.clean(Category::Downloads, {});
        // Checked right after clean(), with no wait between, so the bar has to show the spinner
        // and disable its button as soon as the clean starts, not when it first reports something.
        QVERIFY(!bar.spinner()->isHidden());
        QVERIFY(!bar.revavButton()->isEnabled());
        waitUntilDone(store, Category::Downloads);
        QVERIFY(store.lastResult());
        QCOMPARE(store.lastResult()->failures.size(), 10);

        QVERIFY(!bar.isHidden());
        QVERIFY(bar.showsResult());
        QCOMPARE(bar.resultSymbol(), QStringLiteral("exclamationmark.triangle.fill"));
        QCOMPARE(bar.resultText(), QStringLiteral("Nothing was moved to the Trash"));
        QVERIFY(!bar.failuresButton()->isHidden());
        // The button counts all ten failures, while the alert it opens lists no more than eight.
        QCOMPARE(bar.failuresButton()->text(), QStringLiteral("10 couldn’t be moved"));
        QCOMPARE(bar.openTrashButton()->text(), QStringLiteral("Open Trash"));

        // failuresAlert() is null while no alert is open, so this shows that the alert comes from
        // the click and not from the failed clean itself.
        QVERIFY(!bar.failuresAlert());
        QTest::mouseClick(bar.failuresButton(), Qt::LeftButton);
        QMessageBox *alert = bar.failuresAlert();
        QVERIFY(alert);
        QCOMPARE(alert->text(), QStringLiteral("Some items couldn’t be moved"));
        const QStringList lines = alert->informativeText().split(QLatin1Char('\n'));
        // The whole list is compared, so the alert must hold exactly failures 0 to 7 in the
        // store's order, with no extra line for the two left out.
        QCOMPARE(lines, store.lastResult()->failures.mid(0, 8));
        for (const QString &line : lines)
            QVERIFY2(line.contains(QStringLiteral(".dmg: ")), qPrintable(line));
        // File names are shown as they are, never read as markup.
        QCOMPARE(alert->textFormat(), Qt::PlainText);
        // QMessageBox keeps its informative text in a separate label, found here by the object
        // name Qt gives it. The format checked above is that of the main text, and the file names
        // are in this label, so it needs its own check.
        const QLabel *informative = alert->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
        QVERIFY(informative);
        QCOMPARE(informative->textFormat(), Qt::PlainText);
        QCOMPARE(alert->buttons().size(), 1);
        QCOMPARE(alert->buttons().first()->text(), QStringLiteral("OK"));
        alert->buttons().first()->click();
        // Polled rather than checked at once, since the closed alert may go only when the event
        // loop next runs.
        QTRY_VERIFY(!bar.failuresAlert());

        // The items that failed stay listed and selected, ready for another try.
        QCOMPARE(store.selectedItems(Category::Downloads).size(), 10);
    }

    // "Put Back" beside the result brings the moved items back, tells what came back and lists what
    // couldn't, and the category is scanned again.
    void putBackFromTheResult()
    {
        TestDir dir;
        const QList<Location> installers = makeOldInstallers(dir, 2);
        CleanerStore store;
        CleanBar bar(&store, Category::Downloads);
        store.scan(Category::Downloads);
        waitUntilDone(store, Category::Downloads);
        store.clean(Category::Downloads, {});
        QTRY_VERIFY_WITH_TIMEOUT(store.lastResult(), 20000);
        QVERIFY(bar.showsResult());
        QVERIFY(!bar.putBackButton()->isHidden());
        QVERIFY(bar.putBackButton()->isEnabled());

        // Both installers are in the Trash by now, so this puts a new file where 01.dmg used to
        // be. It has to come after the clean, or it would collide with the original, and before
        // the click, so that 01.dmg can't return while 02.dmg can.
        dir.makeFile(QStringLiteral("Downloads/01.dmg"), "taken");
        bar.show();
        // QApplication::focusWidget() is null unless one of the application's windows is active,
        // so the focus check below means something only after this wait.
        QVERIFY(QTest::qWaitForWindowActive(&bar));
        bar.putBackButton()->setFocus();
        QTest::mouseClick(bar.putBackButton(), Qt::LeftButton);
        // Waits for both: the put back has to leave its result, and the store has to be idle again
        // so that the list counted at the end is the new one.
        QTRY_VERIFY_WITH_TIMEOUT(store.lastPutBack() && !store.isBusy(), 20000);
        QVERIFY(bar.showsResult());
        // The keyboard was on "Put Back" while it was disabled: it waits on "Done".
        QCOMPARE(QApplication::focusWidget(), bar.doneButton());
        // Only 02.dmg came back, so the text gives its size alone. The size is measured here,
        // after the put back, because the file has to be at its old path again to be measured.
        QCOMPARE(bar.resultText(), QStringLiteral("Put back ") +
                                       Format::byteCount(TestDir::allocated(installers.at(1))) +
                                       QStringLiteral(" from the Trash"));
        QCOMPARE(bar.failuresButton()->text(), QStringLiteral("1 couldn’t be put back"));
        QTest::mouseClick(bar.failuresButton(), Qt::LeftButton);
        QMessageBox *alert = bar.failuresAlert();
        QVERIFY(alert);
        QCOMPARE(alert->text(), QStringLiteral("Some items couldn’t be put back"));
        QCOMPARE(alert->informativeText(), QStringLiteral("01.dmg: something else is there now."));
        alert->reject();
        QVERIFY(QFile::exists(installers.at(1).path()));
        // The item whose place is taken can still come back once it is free.
        QVERIFY(!bar.putBackButton()->isHidden());
        // The two items are the restored 02.dmg and the new file that took the place of 01.dmg.
        QCOMPARE(store.items(Category::Downloads).size(), 2);
    }

    // "Open Trash" asks the file manager for the desktop's Trash view, then gio; when nothing can show
    // it, an alert says so and where the moved items are.
    void openTrashSaysWhenNothingOpensIt_data()
    {
        QTest::addColumn<bool>("fileManager");
        QTest::newRow("file manager shows it") << true;
        QTest::newRow("nothing shows it") << false;
    }

    // Runs once for each row. The first has a file manager that accepts the Trash address, the
    // second one that refuses it, which leaves gio as the next choice.
    void openTrashSaysWhenNothingOpensIt()
    {
        QFETCH(bool, fileManager);
        TestDir dir;
        makeOldInstallers(dir, 1);
        CleanerStore store;
        CleanBar bar(&store, Category::Downloads);
        store.scan(Category::Downloads);
        waitUntilDone(store, Category::Downloads);
        store.clean(Category::Downloads, {});
        QTRY_VERIFY_WITH_TIMEOUT(store.lastResult(), 20000);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));

        // No gio either: an empty search path.
        const QByteArray path = qgetenv("PATH");
        // PATH belongs to the whole process, so the old value is kept and set again at the end.
        // The folder named here is never created by this test, so no program can be found in it by
        // name.
        qputenv("PATH", QFile::encodeName(dir.path(QStringLiteral("no-tools")).path()));
        QList<QUrl> shown;
        // Stands in for the desktop's file manager: it notes the address it was asked for and
        // answers with the row's value. It refers to local variables of this test, so it is
        // replaced with an empty one before they go out of scope.
        Workspace::setFolderShower([&](const QUrl &folder) {
            shown.append(folder);
            return fileManager;
        });
        QTest::mouseClick(bar.openTrashButton(), Qt::LeftButton);
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.first(), QUrl(QStringLiteral("trash:///")));
        if (fileManager) {
            // An alert that came a little late would be missed by an immediate check, so the event
            // loop runs for a moment before its absence is tested.
            QTest::qWait(100);
            QVERIFY(!TrashOpener::alert());
        } else {
            QTRY_VERIFY(TrashOpener::alert());
            QCOMPARE(TrashOpener::alert()->text(), QStringLiteral("The Trash couldn’t be opened"));
            QCOMPARE(TrashOpener::alert()->informativeText(),
                     QStringLiteral("Nothing on this computer can show the Trash. What was moved is in ") +
                         FileSystem::displayPath(Status::trashDirectory()) + QStringLiteral("."));
            // The alert is reached through TrashOpener and not through this bar, so it is closed
            // here rather than left open for whatever runs next.
            TrashOpener::alert()->reject();
        }
        Workspace::setFolderShower({});
        qputenv("PATH", path);
    }

    // The failures alert follows the result under it: once a put back leaves nothing that failed, it
    // has nothing left to tell and goes.
    void failuresAlertGoesWithTheFailures()
    {
        TestDir dir;
        const QList<Location> installers = makeOldInstallers(dir, 2);
        CleanerStore store;
        CleanBar bar(&store, Category::Downloads);
        store.scan(Category::Downloads);
        waitUntilDone(store, Category::Downloads);
        // Makes a mixed clean: 01.dmg is gone and fails, while 02.dmg is moved and can be put
        // back.
        QVERIFY(QFile::remove(installers.at(0).path()));
        store.clean(Category::Downloads, {});
        waitUntilDone(store, Category::Downloads);
        QCOMPARE(store.lastResult()->failures.size(), 1);

        QTest::mouseClick(bar.failuresButton(), Qt::LeftButton);
        QVERIFY(bar.failuresAlert());
        // Called on the store and not through the bar's button, so the bar has to learn of the put
        // back from the store and close its open alert by itself.
        store.putBack();
        QTRY_VERIFY_WITH_TIMEOUT(store.lastPutBack() && !store.isBusy(), 20000);
        QCOMPARE(store.lastPutBack()->restoredCount, 1);
        QVERIFY(store.lastPutBack()->failures.isEmpty());
        // The button now speaks for the put back, which had no failures, and no longer for the
        // clean, which had one.
        QVERIFY(bar.failuresButton()->isHidden());
        QTRY_VERIFY(!bar.failuresAlert());
    }

    // A failure names the file; a name that looks like markup is shown as the text it is.
    void failureNamesArePlainText()
    {
        TestDir dir;
        const Location file = dir.makeSizedFile(QStringLiteral("Downloads/<img src=x>.iso"), 6000);
        TestDir::setTimes(file, QDateTime::currentDateTimeUtc().addDays(-90));
        CleanerStore store;
        CleanBar bar(&store, Category::Downloads);
        store.scan(Category::Downloads);
        waitUntilDone(store, Category::Downloads);
        // Selects the file explicitly, so the test doesn't depend on whether the scan would
        // suggest it.
        store.selectAll(Category::Downloads);
        QVERIFY(QFile::remove(file.path()));
        store.clean(Category::Downloads, {});
        waitUntilDone(store, Category::Downloads);
        QCOMPARE(store.lastResult()->failures.size(), 1);

        QTest::mouseClick(bar.failuresButton(), Qt::LeftButton);
        QMessageBox *alert = bar.failuresAlert();
        QVERIFY(alert);
        // The name has to appear character for character. Escaping it, for example to &lt;img,
        // would fail here just as reading it as markup would fail the format check below.
        QVERIFY(alert->informativeText().contains(QStringLiteral("<img src=x>.iso")));
        auto *informative = alert->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
        QVERIFY(informative);
        QCOMPARE(informative->textFormat(), Qt::PlainText);
        alert->reject();
    }

    void doneClearsTheResult_data()
    {
        QTest::addColumn<bool>("moveEverything");
        QTest::newRow("items left: back to the selection") << false;
        QTest::newRow("nothing left: the bar goes") << true;
    }

    // In the first row the two old installers go and new.zip stays, so "Done" returns to a
    // selection that is now empty. In the second row all three go, and "Done" hides the bar.
    void doneClearsTheResult()
    {
        QFETCH(bool, moveEverything);
        TestDir dir;
        makeOldInstallers(dir, 2);
        dir.makeSizedFile(QStringLiteral("Downloads/new.zip"), 3000);
        CleanerStore store;
        CleanBar bar(&store, Category::Downloads);
        store.scan(Category::Downloads);
        waitUntilDone(store, Category::Downloads);
        if (moveEverything)
            store.selectAll(Category::Downloads);
        // Read before the clean, because the moved items are no longer part of the selection
        // afterwards.
        const qint64 bytes = store.selectedSize(Category::Downloads);
        store.clean(Category::Downloads, {});
        waitUntilDone(store, Category::Downloads);

        // Holds for both rows: even with nothing left to list, the bar stays up with its result
        // until "Done" is pressed.
        QVERIFY(!bar.isHidden());
        QVERIFY(bar.showsResult());
        QCOMPARE(bar.resultSymbol(), QStringLiteral("checkmark.circle.fill"));
        QCOMPARE(bar.resultText(),
                 QStringLiteral("Moved ") + Format::byteCount(bytes) + QStringLiteral(" to the Trash"));
        QVERIFY(bar.failuresButton()->isHidden());

        QTest::mouseClick(bar.doneButton(), Qt::LeftButton);
        QVERIFY(!store.lastResult());
        QCOMPARE(bar.isHidden(), moveEverything);
        if (!moveEverything) {
            QVERIFY(!bar.showsResult());
            QCOMPARE(bar.selectionText(), QStringLiteral("Nothing selected"));
        }
    }

    // The rows cover the singular "item", the plural, and decimal units: 4000 bytes are 4 KB and
    // 1300000000 bytes are 1.3 GB.
    void confirmationTitle_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("title");
        QTest::newRow("one item") << 1 << qint64(4000) << QStringLiteral("Move 1 item (4 KB) to the Trash?");
        QTest::newRow("two items") << 2 << qint64(12000)
                                   << QStringLiteral("Move 2 items (12 KB) to the Trash?");
        QTest::newRow("twelve items")
            << 12 << qint64(1300000000) << QStringLiteral("Move 12 items (1.3 GB) to the Trash?");
    }

    void confirmationTitle()
    {
        QFETCH(int, count);
        QFETCH(qint64, bytes);
        QFETCH(QString, title);
        // The title is checked twice, from the static function and from a dialog built with the
        // same numbers, so the two can't drift apart.
        QCOMPARE(CleanConfirmation::title(count, bytes), title);
        CleanConfirmation dialog({}, count, bytes);
        QCOMPARE(dialog.titleText(), title);
    }

    // Each message is put together from a start that names the apps, the shared advice to quit
    // first, and the shared ending. Without apps only the ending remains and there are two buttons
    // instead of three. The verbs follow the number of apps: "Preview is open and uses", but "Mail
    // and Notes are open and use".
    void confirmationNamesTheOpenApps_data()
    {
        const QString rest =
            QStringLiteral("You can put them back from the Trash. They keep using space until you empty it.");
        const QString quitFirst = QStringLiteral(" some of these files. Quit first, so nothing is written "
                                                 "back or lost; each app can ask to save. ");
        QTest::addColumn<QList<RunningApplication>>("apps");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("buttons");
        const QStringList quitButtons{QStringLiteral("Quit and Move to Trash"),
                                      QStringLiteral("Move to Trash Without Quitting"),
                                      QStringLiteral("Cancel")};
        QTest::newRow("none") << QList<RunningApplication>() << rest
                              << QStringList{QStringLiteral("Move to Trash"), QStringLiteral("Cancel")};
        QTest::newRow("one") << QList<RunningApplication>{app(QStringLiteral("Preview"))}
                             << QStringLiteral("Preview is open and uses") + quitFirst + rest << quitButtons;
        QTest::newRow("two") << QList<RunningApplication>{app(QStringLiteral("Mail")),
                                                          app(QStringLiteral("Notes"))}
                             << QStringLiteral("Mail and Notes are open and use") + quitFirst + rest
                             << quitButtons;
        QTest::newRow("nameless") << QList<RunningApplication>{app(std::nullopt)}
                                  << QStringLiteral("An app is open and uses") + quitFirst + rest
                                  << quitButtons;
    }

    void confirmationNamesTheOpenApps()
    {
        QFETCH(QList<RunningApplication>, apps);
        QFETCH(QString, message);
        QFETCH(QStringList, buttons);
        CleanConfirmation dialog(apps, 3, 30000);
        QCOMPARE(dialog.messageText(), message);
        QCOMPARE(texts(dialog.choiceButtons()), buttons);
        // The first button is the default one, so Enter moves the files, and when apps are open it
        // quits them first.
        QVERIFY(dialog.choiceButtons().first()->isDefault());
    }

    // The button column is an index into choiceButtons(), so it depends on the button order
    // checked in the test above. Cancel is at 2 with apps open but at 1 without.
    void confirmationReportsTheChosenButton_data()
    {
        QTest::addColumn<bool>("withApps");
        QTest::addColumn<int>("button");
        QTest::addColumn<CleanConfirmation::Choice>("choice");
        QTest::newRow("quit and move") << true << 0 << CleanConfirmation::Choice::QuitAndMove;
        QTest::newRow("without quitting") << true << 1 << CleanConfirmation::Choice::MoveWithoutQuitting;
        QTest::newRow("cancel with apps") << true << 2 << CleanConfirmation::Choice::Cancel;
        QTest::newRow("move") << false << 0 << CleanConfirmation::Choice::Move;
        QTest::newRow("cancel") << false << 1 << CleanConfirmation::Choice::Cancel;
    }

    void confirmationReportsTheChosenButton()
    {
        QFETCH(bool, withApps);
        QFETCH(int, button);
        QFETCH(CleanConfirmation::Choice, choice);
        CleanConfirmation dialog(withApps ? QList<RunningApplication>{app(QStringLiteral("Preview"))}
                                          : QList<RunningApplication>(),
                                 1, 4000);
        QSignalSpy chosen(&dialog, &CleanConfirmation::chosen);
        // open() returns at once, where exec() would block in its own event loop and the click
        // below would never be reached.
        dialog.open();
        dialog.choiceButtons().at(button)->click();
        QCOMPARE(chosen.size(), 1);
        // Takes the first argument of the first emission. The size check before it makes sure that
        // one click reports one choice, not several.
        QCOMPARE(chosen.first().first().value<CleanConfirmation::Choice>(), choice);
        QVERIFY(!dialog.isVisible());
    }
};

// Supplies main(), which creates the QApplication that widgets need and runs the private slots as
// tests. The include after it brings in the moc output, needed because the Q_OBJECT class is
// defined in a source file and not in a header.
QTEST_MAIN(TestCleanBar)
#include "tst_cleanbar.moc"
