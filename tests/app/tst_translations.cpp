/*
 * Walks the application through its screens under a pseudo-translation and collects the texts that
 * stayed untranslated or don't fit. The demo script first lays out a machine in the fixture; the
 * stores then scan it, and the names they find are noted as data. checkWindow() visits the visible
 * widgets of a screen and passes their texts to checkText() and, where it can measure them, to
 * checkClipped(). Both only add to a list, and the lists are judged once at the end, so one run
 * reports the problems of all the screens visited.
 */
#include "app/Application.h"
#include "core/CleanerStore.h"
#include "core/SpaceMapStore.h"
#include "platform/Formatters.h"
#include "support/TestDir.h"
#include "ui/settings/SettingsView.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/SidebarDelegate.h"
#include "ui/shell/SidebarModel.h"
#include "ui/shell/SidebarRow.h"
#include "ui/shell/SidebarView.h"
#include "ui/spacemap/SpaceMapList.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/WrappedLabel.h"
#include "uninstaller/UninstallerStore.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QTranslator>

// The window in a pseudo-translation that puts every text in brackets, accents its letters and makes
// it a third longer, on the demo's machine: a text shown without brackets never went through the
// translation, and a label too tight for longer words shows clipped or elided.
class TestTranslations : public QObject
{
    Q_OBJECT

private:
    // Texts that translated() takes out before it looks for leftover letters. A screen's data has
    // to be added before checkWindow() sees that screen, since texts are judged at once. Whatever
    // is in here is exempt from the check, so the program's own wording must stay out.
    QSet<QString> m_data;
    QStringList m_untranslated;
    QStringList m_clipped;

    // What the fixture brings, shown as it is: file, folder and app names, paths, sizes.
    void addData(const QString &text)
    {
        if (!text.isEmpty())
            m_data.insert(text);
    }
    void addData(const QList<CleanItem> &items)
    {
        for (const CleanItem &item : items) {
            addData(item.id.path());
            addData(item.name);
            addData(item.detail);
            addData(item.group);
        }
    }

    // The text with what the pseudo-translation marked, the fixture's data, paths and numbers taken
    // out: any letter left was not translated.
    bool translated(QString text) const
    {
        static const QRegularExpression marked(QStringLiteral("\\[[^\\[\\]]*\\]"));
        // The pattern matches only brackets with none inside, so nested ones go from the inside
        // out: "[a [b] c]" becomes "[a  c]" and then nothing. The loop ends with the first pass
        // that removes nothing; starting at -1 makes sure there is one pass.
        for (qsizetype before = -1; before != text.size();) {
            before = text.size();
            text.remove(marked);
        }
        QStringList data(m_data.cbegin(), m_data.cend());
        // Longest first: with "Editor" and "Editor Pro" both known, removing "Editor" first would
        // leave " Pro", which would then count as untranslated.
        std::sort(data.begin(), data.end(),
                  [](const QString &a, const QString &b) { return a.size() > b.size(); });
        for (const QString &value : std::as_const(data))
            text.remove(value);
        // A name or path shortened to fit, with "…" in it: data too. A shortened translated text
        // keeps its "[" without the "]" and fails.
        static const QRegularExpression elided(QStringLiteral("\\S*…\\S*"));
        text.remove(elided);
        // A path runs from its "/" or "~" to the next white space, so "~/Library/Caches" goes as a
        // whole.
        static const QRegularExpression paths(QStringLiteral("[~/]\\S*"));
        // Units go only as whole words: "200 KB" leaves "200", while a word that merely begins
        // with "MB" keeps its letters.
        static const QRegularExpression units(QStringLiteral("\\b[KMGTPE]B\\b"));
        text.remove(paths);
        text.remove(units);
        // Letters of any script count. A text left with only digits, punctuation and spaces
        // passes.
        static const QRegularExpression letter(QStringLiteral("\\p{L}"));
        return !text.contains(letter);
    }

    void checkText(const QString &text, const QString &where)
    {
        // Markup is dropped first, or the letters of the tags themselves would look untranslated.
        const QString plain =
            Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
        if (!plain.trimmed().isEmpty() && !translated(plain))
            m_untranslated.append(where + QStringLiteral(": ") + plain);
    }

    void checkClipped(bool clipped, const QString &text, const QString &where)
    {
        if (clipped)
            m_clipped.append(where + QStringLiteral(": ") + text);
    }

    // Every text the visible widgets of `window` show or give to assistive technology, and whether
    // each fits.
    void checkWindow(QWidget *window, const QString &screen)
    {
        // Pending layout events run first; without that the widgets could still have the sizes
        // they had before the last change of screen.
        QApplication::processEvents();
        checkText(window->windowTitle(), screen + QStringLiteral(" title"));
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        // findChildren() leaves out the window itself, whose own tooltip and actions are to be
        // checked too.
        widgets.prepend(window);
        for (QWidget *widget : std::as_const(widgets)) {
            // A widget inside a hidden page is not visible either, so pages behind the current one
            // wait until their own screen is checked.
            if (!widget->isVisible())
                continue;
            const QString where = screen + u' ' + QString::fromLatin1(widget->metaObject()->className());
            checkText(widget->toolTip(), where + QStringLiteral(" tooltip"));
            checkText(widget->accessibleName(), where + QStringLiteral(" accessible name"));
            // The first matching branch wins. This matters for QHeaderView, which is also a
            // QAbstractItemView and has to be tried before it.
            if (auto *label = qobject_cast<QLabel *>(widget)) {
                checkText(label->text(), where);
                if (!label->text().isEmpty() && label->pixmap().isNull()) {
                    // A wrapping label runs out of height, any other out of width. A text that
                    // needs 51 pixels of height at the label's present width, in a label 34 high,
                    // is clipped.
                    const bool clipped = label->wordWrap()
                                             ? label->heightForWidth(label->width()) > label->height()
                                             : label->minimumSizeHint().width() > label->width();
                    checkClipped(clipped, label->text(), where);
                }
            } else if (auto *wrapped = qobject_cast<WrappedLabel *>(widget)) {
                checkText(wrapped->accessibleName(), where);
                // This label tells by itself whether it shortened its text, so nothing is measured
                // here.
                checkClipped(wrapped->isElided(), wrapped->accessibleName(), where);
            } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
                checkText(button->text(), where);
                // The size hint covers the text with the button's padding and icon, so a narrower
                // button is short of room. Buttons without text have nothing to clip.
                if (!button->text().isEmpty())
                    checkClipped(button->sizeHint().width() > button->width(), button->text(), where);
            } else if (auto *field = qobject_cast<QLineEdit *>(widget)) {
                checkText(field->placeholderText(), where + QStringLiteral(" placeholder"));
            } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
                for (int i = 0; i < tabs->count(); ++i) {
                    checkText(tabs->tabText(i), where);
                    // The text's bare width is compared, without padding: a text 64 pixels wide in
                    // a tab of 60 counts as clipped.
                    checkClipped(tabs->tabRect(i).width() <
                                     tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)),
                                 tabs->tabText(i), where);
                }
            } else if (auto *box = qobject_cast<QGroupBox *>(widget)) {
                checkText(box->title(), where);
            } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
                // All the entries are read, not just the current one; the others show only when
                // the list is opened.
                for (int i = 0; i < combo->count(); ++i)
                    checkText(combo->itemText(i), where);
            } else if (auto *header = qobject_cast<QHeaderView *>(widget); header && header->model()) {
                for (int section = 0; section < header->count(); ++section)
                    checkText(header->model()->headerData(section, header->orientation()).toString(), where);
            } else if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model()) {
                const QAbstractItemModel *model = view->model();
                // Rows are read from the model, so those scrolled out of view are covered. Only
                // their wording is checked here; room is measured for the sidebar alone, in
                // checkSidebar().
                for (int row = 0; row < model->rowCount(); ++row) {
                    const QModelIndex index = model->index(row, 0);
                    for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole)})
                        checkText(index.data(role).toString(), where + QStringLiteral(" row"));
                }
            }
            // A closed menu is not a visible widget, so its items are reached through the action
            // that opens it. An action that several widgets share is checked once for each.
            for (QAction *action : widget->actions()) {
                checkText(action->text(), where + QStringLiteral(" action"));
                checkText(action->toolTip(), where + QStringLiteral(" action tooltip"));
                if (action->menu())
                    for (QAction *item : action->menu()->actions())
                        checkText(item->text(), where + QStringLiteral(" menu"));
            }
        }
    }

    // The sidebar paints its rows, eliding a title that doesn't fit beside the icon and the size: the
    // title's room as the delegate paints the row.
    void checkSidebar(MainWindow *window)
    {
        QListView *list = window->findChild<SidebarView *>()->list();
        const QAbstractItemModel *model = list->model();
        // Fractional widths, so a small overrun still counts: a title 120.4 wide in a room of 120
        // is clipped.
        const QFontMetricsF body(Fonts::font(Fonts::TextStyle::Body));
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data(SidebarModel::IsHeaderRole).toBool())
                continue;
            const auto sidebarRow = index.data(SidebarModel::RowRole).value<SidebarRow>();
            // visualRect() spans the full row, so the margin comes off both sides: with a margin
            // of 10, a row 220 wide leaves 200 for the icon, title and size.
            const QRect rect = list->visualRect(index).adjusted(SidebarDelegate::rowMargin, 0,
                                                                -SidebarDelegate::rowMargin, 0);
            checkClipped(body.horizontalAdvance(sidebarRow.title) > sidebarRow.titleRect(rect).width(),
                         sidebarRow.title, QStringLiteral("sidebar"));
        }
    }

private Q_SLOTS:
    // Qt Test runs this before the other test functions. Widgets commonly fetch their texts while
    // being built, so the translator has to be installed before the Application exists. Installing
    // doesn't pass on ownership; the test object keeps the translator alive.
    void initTestCase()
    {
        auto *pseudo = new QTranslator(this);
        QVERIFY2(pseudo->load(QStringLiteral(REVAV_PSEUDO_TRANSLATION)), REVAV_PSEUDO_TRANSLATION);
        QVERIFY(QCoreApplication::installTranslator(pseudo));
    }

    void everyScreenIsTranslatedAndFits()
    {
        TestDir dir;
        QProcess demo;
        QProcessEnvironment env = dir.environment();
        env.insert(QStringLiteral("REVAV_DEMO_DIR"), dir.root());
        env.insert(QStringLiteral("REVAV_BUILD_DIR"), QStringLiteral(REVAV_BUILD_DIR));
        demo.setProcessEnvironment(env);
        // The script has to be done before the Application is built and scans, as the scans read
        // what it lays out.
        demo.start(QStringLiteral(REVAV_SOURCE_DIR "/scripts/demo"), {QStringLiteral("--layout-only")});
        QVERIFY(demo.waitForFinished(120000));
        QVERIFY2(demo.exitStatus() == QProcess::NormalExit && demo.exitCode() == 0,
                 demo.readAllStandardError().constData());

        addData(dir.home());
        Application app;
        MainWindow *window = app.mainWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Whether a text fits depends on the size of the window, so the clipping results hold for
        // this size only.
        QCOMPARE(window->size(), QSize(1040, 680));

        checkWindow(window, QStringLiteral("Overview before scanning"));
        for (QMenu *menu : window->menuBar()->findChildren<QMenu *>())
            checkWindow(menu, QStringLiteral("menu"));
        app.store()->scanEverything();
        QTRY_VERIFY_WITH_TIMEOUT(!app.store()->isBusy(), 60000);
        // The names are known only once the scan is over. Adding those of all categories here also
        // serves the loop over the category screens below.
        for (Category category : Categories::allCases())
            addData(app.store()->items(category));
        if (const std::optional<DiskInfo> disk = app.store()->disk())
            addData(disk->name);
        checkWindow(window, QStringLiteral("Overview"));
        checkSidebar(window);

        for (Category category : Categories::allCases()) {
            window->setDestination(Destination::category(category));
            checkWindow(window, Categories::rawValue(category));
        }

        window->setDestination(Destination::spaceMap());
        // Nothing here starts the map: showing its screen has to do so, and the wait fails if it
        // doesn't.
        QTRY_VERIFY_WITH_TIMEOUT(window->spaceMaps()->phase() == SpaceMapStore::Phase::Done, 30000);
        // The map's rows and tiles are the home's own folders and files.
        const QAbstractItemModel *map = window->findChild<SpaceMapList *>()->model();
        for (int row = 0; row < map->rowCount(); ++row)
            addData(map->index(row, 0).data().toString());
        checkWindow(window, QStringLiteral("Space Map"));

        window->setDestination(Destination::uninstaller());
        UninstallerStore *uninstaller = app.uninstaller();
        // Both conditions are needed, because a store that has not begun to load isn't loading
        // either.
        QTRY_VERIFY_WITH_TIMEOUT(!uninstaller->isLoading() && !uninstaller->apps().isEmpty(), 30000);
        for (const InstalledApp &installed : uninstaller->apps())
            addData(installed.name);
        checkWindow(window, QStringLiteral("Uninstaller"));
        for (const InstalledApp &installed : uninstaller->apps()) {
            // Each selection loads other files, so they are waited for and added before the window
            // is checked again.
            uninstaller->setSelectedID(installed.url);
            QTRY_VERIFY_WITH_TIMEOUT(!uninstaller->isLoadingFiles(), 30000);
            addData(uninstaller->files());
            checkWindow(window, QStringLiteral("Uninstaller, ") + installed.name);
        }

        app.showSettings();
        SettingsWindow *settings = app.settingsWindow();
        QVERIFY(QTest::qWaitForWindowExposed(settings));
        auto *tabs = settings->findChild<SettingsView *>();
        QVERIFY(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            // Only the current tab's page is visible, and checkWindow() skips hidden widgets, so
            // each tab is brought up in turn.
            tabs->setCurrentIndex(i);
            checkWindow(settings, QStringLiteral("Settings, tab ") + QString::number(i));
        }

        // A failed QVERIFY2 leaves the function, so the clipped texts are listed only when nothing
        // is untranslated.
        QVERIFY2(m_untranslated.isEmpty(),
                 qPrintable(QStringLiteral("not translated:\n") + m_untranslated.join(u'\n')));
        QVERIFY2(m_clipped.isEmpty(), qPrintable(QStringLiteral("clipped:\n") + m_clipped.join(u'\n')));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
