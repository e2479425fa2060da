/*
 * Exercises the Settings window in both directions: its buttons and pickers are used and the
 * stored preferences compared, or preferences and store are changed and the widgets compared.
 * Folder lists are stored as one string with a path on each line, which joinFolderList and
 * parseFolderList convert. Preferences is one shared instance, so a test makes its TestDir first
 * and writes the values it starts from before it builds the view. The store and the Updater are
 * passed to the view as pointers and are declared before it, so that they outlive it.
 */
#include "core/CleanerStore.h"
#include "core/KeepList.h"
#include "core/ScanSettings.h"
#include "fs/FileSystem.h"
#include "fs/Status.h"
#include "platform/Preferences.h"
#include "support/TestDir.h"
#include "ui/settings/FolderList.h"
#include "ui/settings/KeptList.h"
#include "ui/settings/SettingsView.h"
#include "ui/shell/Updater.h"
#include "ui/widgets/StyledLabel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

// The Settings window on fixture homes: what the folder lists store after each edit, and how the
// access and update rows follow the store and the Updater.
class TestSettingsView : public QObject
{
    Q_OBJECT

private:
    // Returns the raw text, not a parsed list, so that a test can also notice a change in blank
    // lines or separators.
    static QString stored(const QString &key) { return Preferences::instance().string(key); }

    // Reads the rows from the model instead of the screen, so it works on a view that was never
    // shown.
    static QStringList shownTexts(const FolderList &list)
    {
        QStringList texts;
        const QAbstractItemModel *model = list.list()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts.append(model->index(row, 0).data().toString());
        return texts;
    }

    // Saves what the widget looks like when REVAV_SCREENSHOT_DIR names a folder, for review.
    static void screenshot(QWidget &widget, const QString &name)
    {
        const QString dir = qEnvironmentVariable("REVAV_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        widget.resize(SettingsView::width, 460);
        widget.show();
        // Lets pending layout and paint events run first, so that the picture shows the finished
        // widget.
        QCoreApplication::processEvents();
        // The result of save() is ignored: if the folder doesn't exist there is no picture, but
        // the test doesn't fail.
        widget.grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }

private Q_SLOTS:
    // "Add Folder…" asks the chooser, starting in the home folder, and appends only new folders in
    // the order chosen; nothing new leaves the stored text as it was.
    void addFolders_data()
    {
        // The columns hold plain folder names; addFolders() turns them into folders in the fixture
        // home, which isn't known yet when the rows are built.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("already listed")
            << QStringList{"Projects", "Code"} << QStringList{"Code"} << QStringList{"Projects", "Code"};
        QTest::newRow("three new, in order")
            << QStringList{"Projects"} << QStringList{"Sites", "Code", "Work"}
            << QStringList{"Projects", "Sites", "Code", "Work"};
        // New folders are checked against the list and against each other: Projects is already
        // there and the second Code repeats the first, so just one entry is added.
        QTest::newRow("new and listed mixed")
            << QStringList{"Projects"} << QStringList{"Code", "Projects", "Code"}
            << QStringList{"Projects", "Code"};
        QTest::newRow("into an empty list") << QStringList{} << QStringList{"Work"} << QStringList{"Work"};
    }

    // Clicks the real button with a lambda in place of the folder dialog, then checks the stored
    // text, the rows shown and that the other list is unchanged.
    void addFolders()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, after);
        TestDir dir;
        // The last check relies on this: it expects the duplicates list to still hold its
        // registered default folders.
        ScanSettings::registerDefaults();
        // Makes the folders as it names them. It runs again for the same names further down and
        // has to give equal locations each time.
        const auto locations = [&](const QStringList &names) {
            QList<Location> list;
            for (const QString &name : names)
                list.append(dir.makeDir(name));
            return list;
        };
        Preferences::instance().setValue(PreferenceKeys::projectFolders, joinFolderList(locations(before)));
        // Keeps the exact text, because comparing parsed lists would not notice that an unchanged
        // list had been written again in another form.
        const QString storedBefore = stored(PreferenceKeys::projectFolders);
        CleanerStore store;
        Updater updater(QUrl(), QStringLiteral("1.0.0"));
        SettingsView view(&store, &updater, QStringLiteral("1.0.0"));
        FolderList *list = view.projectFolders();
        // Stays empty unless the chooser runs, so the comparison below also proves that the button
        // asked for folders.
        std::optional<Location> startedIn;
        // The chooser has to be in place before the click. It returns an optional list, where no
        // value means that the user cancelled.
        list->setChooser([&](QWidget *, const Location &start) {
            startedIn = start;
            return std::optional<QList<Location>>(locations(chosen));
        });
        list->addButton()->click();

        QCOMPARE(startedIn, std::optional<Location>(dir.homeLocation()));
        QCOMPARE(parseFolderList(stored(PreferenceKeys::projectFolders)), locations(after));
        if (before == after)
            QCOMPARE(stored(PreferenceKeys::projectFolders), storedBefore);
        // Rows shorten the home folder to "~/", while the stored text keeps the full path.
        QStringList shown;
        for (const QString &name : after)
            shown.append(QStringLiteral("~/") + name);
        QCOMPARE(shownTexts(*list), shown);
        // The other list is left alone.
        QCOMPARE(stored(PreferenceKeys::duplicateFolders),
                 joinFolderList({dir.path("Desktop"), dir.path("Documents"), dir.path("Downloads")}));
    }

    void cancellingAddsNothing()
    {
        TestDir dir;
        Preferences::instance().setValue(PreferenceKeys::duplicateFolders, dir.makeDir("Photos").path());
        CleanerStore store;
        // The view can do without an Updater, so tests that don't concern updates pass null.
        SettingsView view(&store, nullptr, QString());
        // No value stands for a cancelled dialog, which is different from a choice of folders that
        // are already listed.
        view.duplicateFolders()->setChooser([](QWidget *, const Location &) { return std::nullopt; });
        view.duplicateFolders()->addButton()->click();
        QCOMPARE(stored(PreferenceKeys::duplicateFolders), dir.path("Photos").path());
    }

    // Removing drops every equal entry and keeps the order of the rest; blank lines written outside
    // the program are never shown and vanish with the edit; the last folder leaves the empty string
    // (not the defaults).
    void removeFolder_data()
    {
        // HOME is replaced by the fixture's home folder at run time. removeRow counts the rows
        // shown, not the lines of the raw text.
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("removeRow");
        QTest::addColumn<QString>("after");
        QTest::newRow("the only folder") << "HOME/Projects" << QStringList{"~/Projects"} << 0 << "";
        // Code is on the fifth line of the text but is row 1, as blank lines get no row. Removing
        // it leaves Projects with no line breaks around it.
        QTest::newRow("blank lines") << "\nHOME/Projects\n\n\nHOME/Code\n"
                                     << QStringList{"~/Projects", "~/Code"} << 1 << "HOME/Projects";
        // Removing row 2 takes row 0 along, since both name the same folder, and leaves Projects
        // alone.
        QTest::newRow("every copy") << "HOME/Code\nHOME/Projects\nHOME/Code"
                                    << QStringList{"~/Code", "~/Projects", "~/Code"} << 2 << "HOME/Projects";
        // Quotes and spaces have to pass through storage and the button's tooltip unchanged.
        QTest::newRow("quotes in a name") << "HOME/it's \"here\"\nHOME/Sites"
                                          << QStringList{"~/it's \"here\"", "~/Sites"} << 0 << "HOME/Sites";
    }

    void removeFolder()
    {
        QFETCH(QString, raw);
        QFETCH(QStringList, shown);
        QFETCH(int, removeRow);
        QFETCH(QString, after);
        TestDir dir;
        ScanSettings::registerDefaults();
        raw.replace(QStringLiteral("HOME"), dir.home());
        after.replace(QStringLiteral("HOME"), dir.home());
        // Written before the view is built, so the first comparison tests how an existing value is
        // loaded.
        Preferences::instance().setValue(PreferenceKeys::projectFolders, raw);
        CleanerStore store;
        SettingsView view(&store, nullptr, QString());
        FolderList *list = view.projectFolders();
        QCOMPARE(shownTexts(*list), shown);
        // This test doesn't make the folders it lists, and the rows must have an icon all the
        // same.
        QCOMPARE(list->list()->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull(), false);

        QAbstractButton *remove = list->removeButton(removeRow);
        QVERIFY(remove);
        // The button is labelled with the last part of the path, so "~/Projects" gives "Remove
        // Projects". The accessible name matters because it tells screen reader users which row
        // the button belongs to.
        const QString name = list->folders().at(removeRow).fileName();
        QCOMPARE(remove->toolTip(), QStringLiteral("Remove ") + name);
        QCOMPARE(remove->accessibleName(), QStringLiteral("Remove ") + name);
        remove->click();

        // stored() returns a string whether it was set or comes from the registered defaults, so
        // this has to be asked separately.
        QVERIFY(Preferences::instance().hasUserValue(PreferenceKeys::projectFolders));
        QCOMPARE(stored(PreferenceKeys::projectFolders), after);
        // The widget's own list must agree with the stored text after the edit, not just the text
        // itself.
        QCOMPARE(list->folders(), parseFolderList(after));
        QCOMPARE(!list->list()->isHidden(), !after.isEmpty());
        view.setCurrentIndex(1);
        // The row's tag becomes part of the file name, with dashes for spaces: "blank lines" is
        // saved as settings-folders-blank-lines.png.
        screenshot(view, QStringLiteral("settings-folders-") +
                             QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
    }

    // A change made elsewhere (the command line, another window) shows at once.
    void followsOutsideChanges()
    {
        TestDir dir;
        CleanerStore store;
        SettingsView view(&store, nullptr, QString());
        // The view already exists at this point and the event loop doesn't run before the check,
        // so the change has to reach the list directly.
        Preferences::instance().setValue(PreferenceKeys::duplicateFolders, dir.makeDir("Music").path());
        QCOMPARE(shownTexts(*view.duplicateFolders()), QStringList{"~/Music"});
        Preferences::instance().setValue(PreferenceKeys::largeFileMinMB, 500);
        QCOMPARE(view.largeFilePicker()->currentText(), QStringLiteral("500 MB"));
    }

    void pickers()
    {
        TestDir dir;
        // The two current texts checked below, 250 MB and 1 month, come from these defaults.
        ScanSettings::registerDefaults();
        CleanerStore store;
        SettingsView view(&store, nullptr, QString());
        const auto texts = [](QComboBox *box) {
            QStringList list;
            for (int i = 0; i < box->count(); ++i)
                list.append(box->itemText(i));
            return list;
        };
        // The order matters as well as the wording, because the choices below are made by index.
        QCOMPARE(texts(view.largeFilePicker()), (QStringList{"100 MB", "250 MB", "500 MB", "1 GB"}));
        QCOMPARE(texts(view.downloadsPicker()), (QStringList{"1 week", "1 month", "3 months", "6 months"}));
        QCOMPARE(view.largeFilePicker()->currentText(), QStringLiteral("250 MB"));
        QCOMPARE(view.downloadsPicker()->currentText(), QStringLiteral("1 month"));

        // Choosing writes at once.
        view.largeFilePicker()->activated(3);
        // QComboBox sends activated when the user picks an entry, not when code sets the index.
        // Emitting it with 0 thus acts as choosing "1 week", and 3 in the other box as "1 GB".
        view.downloadsPicker()->activated(0);
        QCOMPARE(Preferences::instance().integer(PreferenceKeys::largeFileMinMB), 1000);
        QCOMPARE(Preferences::instance().integer(PreferenceKeys::downloadsMinAgeDays), 7);
        // Megabytes are decimal here: 1000 MB times 1,000,000 is 1,000,000,000 bytes.
        QCOMPARE(ScanSettings::current(false).largeFileMinBytes, 1000000000);

        // A value none of the choices names selects none, rather than pretending to be one.
        Preferences::instance().setValue(PreferenceKeys::downloadsMinAgeDays, QStringLiteral("garbage"));
        // QComboBox uses -1 for having no current entry.
        QCOMPARE(view.downloadsPicker()->currentIndex(), -1);
    }

    void fullDiskAccessRow()
    {
        TestDir dir;
        CleanerStore store;
        SettingsView view(&store, nullptr, QString());
        if (!Status::fullDiskAccessExists()) {
            // Nothing to grant: the row and its footer are not shown at all.
            QVERIFY(store.hasFullDiskAccess());
            // isVisibleTo() tells whether the widget would show if the view did, and takes hidden
            // parents in between into account. It works on a view that isn't on screen, but a
            // widget on a tab that isn't current counts as not visible.
            QVERIFY(!view.openAccessSettingsButton()->isVisibleTo(&view));
            QVERIFY(!view.accessGrantedLabel()->isVisibleTo(&view));
            QVERIFY(!view.accessFooter()->isVisibleTo(&view));
            return;
        }
        // The fixture home starts without Library/Safari, and that is what no access looks like in
        // this test.
        QVERIFY(!store.hasFullDiskAccess());
        QVERIFY(view.openAccessSettingsButton()->isVisibleTo(&view));
        QCOMPARE(view.openAccessSettingsButton()->text(), QStringLiteral("Open System Settings…"));
        QVERIFY(!view.accessGrantedLabel()->isVisibleTo(&view));
        QCOMPARE(view.accessFooter()->text(),
                 QStringLiteral(
                     "Lets the scan see caches and app files macOS keeps private. Nothing leaves your Mac "
                     "either way."));
        screenshot(view, QStringLiteral("settings-general-no-access"));

        dir.makeDir("Library/Safari");
        // The store has to look again before the row can change; the button and the "Allowed"
        // label then swap places.
        store.refreshStatus();
        QVERIFY(store.hasFullDiskAccess());
        QVERIFY(!view.openAccessSettingsButton()->isVisibleTo(&view));
        QVERIFY(view.accessGrantedLabel()->isVisibleTo(&view));
        // The text is in a QLabel inside this widget, not in the widget itself.
        QVERIFY(view.accessGrantedLabel()->findChild<QLabel *>()->text() == QStringLiteral("Allowed"));
        // Unlike the button and the label, the footer shows both before and after access is
        // granted.
        QVERIFY(view.accessFooter()->isVisibleTo(&view));
        screenshot(view, QStringLiteral("settings-general-access"));
    }

    void updatesRows_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QUrl>("feed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("canCheck");
        // The feed just has to be set, not to answer, since this test doesn't click the check
        // button.
        QTest::newRow("version, feed")
            << "2.4.1" << QUrl("http://127.0.0.1:9/feed.json") << "Version 2.4.1" << true;
        // An empty version leaves the prefix with its trailing space, and an empty feed disables
        // the check button.
        QTest::newRow("no version, no feed") << "" << QUrl() << "Version " << false;
    }

    void updatesRows()
    {
        QFETCH(QString, version);
        QFETCH(QUrl, feed);
        QFETCH(QString, label);
        QFETCH(bool, canCheck);
        TestDir dir;
        CleanerStore store;
        // The Updater gets a different version from the view on purpose: the label must show the
        // one given to the view, such as 2.4.1 and not 1.0.0.
        Updater updater(feed, QStringLiteral("1.0.0"));
        SettingsView view(&store, &updater, version);
        QCOMPARE(view.versionLabel()->text(), label);
        QCOMPARE(view.checkNowButton()->isEnabled(), canCheck);

        QVERIFY(view.automaticChecksToggle()->isChecked());
        // Created after the view, so it counts just the writes that follow.
        QSignalSpy written(&Preferences::instance(), &Preferences::changed);
        view.automaticChecksToggle()->click();
        QVERIFY(!updater.checksAutomatically());
        // Exactly one write: the toggle hears of its own change, and must not answer by storing
        // the value again.
        QCOMPARE(written.size(), 1);
        // Now the other direction: a change made on the Updater has to move the toggle.
        updater.setChecksAutomatically(true);
        QVERIFY(view.automaticChecksToggle()->isChecked());
    }

    // The lists of what is never scanned and of the duplicates' reference folders are bound to their
    // settings like the other folder lists.
    void keepListsAreBoundToTheirSettings()
    {
        TestDir dir;
        CleanerStore store;
        SettingsView view(&store, nullptr, QString());
        // Empty, the list takes no room.
        QVERIFY(view.excludedFolders()->list()->isHidden());
        QCOMPARE(view.excludedFolders()->title(), QStringLiteral("Never Scan"));
        // Each list edits whatever its key names, so a mixed-up key would put folders to skip
        // among the reference folders or the reverse.
        QCOMPARE(view.excludedFolders()->preferenceKey(), PreferenceKeys::excludedFolders);
        QCOMPARE(view.referenceFolders()->preferenceKey(), PreferenceKeys::duplicateReferenceFolders);
        view.excludedFolders()->setChooser(
            [&](QWidget *, const Location &) { return std::optional<QList<Location>>({dir.path("VMs")}); });
        view.excludedFolders()->addButton()->click();
        // A single folder is stored as its bare path, with no line break after it.
        QCOMPARE(stored(PreferenceKeys::excludedFolders), dir.home() + "/VMs");
        Preferences::instance().setValue(PreferenceKeys::duplicateReferenceFolders,
                                         dir.path("Photos").path());
        QCOMPARE(shownTexts(*view.referenceFolders()), QStringList{"~/Photos"});
    }

    // "Always Kept" shows what is kept, follows keeps made elsewhere and forgets the chosen rows only.
    void alwaysKeptForgetsTheChosen()
    {
        TestDir dir;
        const Location a = dir.makeFile("Downloads/a.zip");
        const Location b = dir.makeFile("Downloads/b.zip");
        const Location c = dir.makeDir("Projects/old");
        CleanerStore store;
        SettingsView view(&store, nullptr, QString());
        KeptList *kept = view.keptItems();
        // Nothing is kept or selected yet, so there is nothing to forget.
        QVERIFY(!kept->forgetButton()->isEnabled());
        // Added after the view was built, so the rows can only come from the list following the
        // stored value.
        KeepList::add({a, b, c});
        // The pointer is used again after the click on Forget, so the list has to keep this model
        // and change its rows, not replace it.
        const QAbstractItemModel *model = kept->list()->model();
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("~/Downloads/b.zip"));
        // Select adds to the selection, so the second call below keeps this row selected; Rows
        // extends it over all columns.
        kept->list()->selectionModel()->select(model->index(0, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Rows 0 and 2 are chosen because they aren't adjacent. Once row 0 is gone, the old row 2
        // is row 1, so removing by outdated indexes would hit the wrong entry or none.
        kept->list()->selectionModel()->select(model->index(2, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(kept->forgetButton()->isEnabled());
        kept->forgetButton()->click();
        QCOMPARE(KeepList::load(), QList<Location>{b});
        QCOMPARE(model->rowCount(), 1);
        // The selected rows are gone and the one that is left was not selected, so the button has
        // to switch off again.
        QVERIFY(!kept->forgetButton()->isEnabled());
        // Gives the excluded folders an entry to show in the picture; no check depends on it.
        Preferences::instance().setValue(PreferenceKeys::excludedFolders, dir.makeDir("VMs").path());
        view.setCurrentIndex(view.count() - 1);
        screenshot(view, QStringLiteral("settings-keep"));
    }
};

// A single object runs all the slots in the order they are declared, and a slot ending in _data
// supplies the rows for the test of the same name.
QTEST_MAIN(TestSettingsView)
#include "tst_settingsview.moc"
