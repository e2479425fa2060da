/*
 * Lays out the uninstaller screen, the app list on the left and the chosen app's files on the
 * right with the action bar below, and keeps it in step with the store. Input goes to the store,
 * and its signals come back to refresh(), which chooses pages and texts from the store's state
 * alone. syncListSelection() carries the chosen app back into the list. An uninstall starts only
 * from an accepted dialog: confirmUninstall() asks first, and confirmPackages() asks again when
 * the store reports packages that need consent.
 */
#include "UninstallerView.h"

#include "platform/Formatters.h"
#include "platform/Wording.h"
#include "ui/uninstaller/AppHeader.h"
#include "ui/uninstaller/AppListModel.h"
#include "ui/uninstaller/AppRowDelegate.h"
#include "ui/uninstaller/FootprintDelegate.h"
#include "ui/uninstaller/FootprintModel.h"
#include "ui/uninstaller/UninstallBar.h"
#include "ui/uninstaller/UninstallConfirmation.h"
#include "ui/widgets/ConfirmationDialog.h"
#include "ui/widgets/Divider.h"
#include "ui/widgets/EmptyState.h"
#include "ui/widgets/ItemList.h"
#include "ui/widgets/ProgressSpinner.h"
#include "ui/widgets/Tints.h"
#include "uninstaller/UninstallerStore.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A spinner centred in the area it fills.
QWidget *spinnerPage(ProgressSpinner *spinner, QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->addStretch(1);
    // Callers create the spinner without a parent; from here the page owns it and deletes it.
    spinner->setParent(page);
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    layout->addStretch(1);
    return page;
}

} // namespace

// The widgets and models come first, then the connections, and last one pass over the store's
// present state, since signals tell only of later changes.
UninstallerView::UninstallerView(UninstallerStore *store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setWindowTitle(tr("Uninstaller"));
    setProperty("windowSubtitle", QString());
    setAccessibleName(tr("Uninstaller"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    m_reload = ItemList::addToolbarAction(this, QStringLiteral("arrow.clockwise"), tr("Reload"),
                                          tr("Look for installed apps again"));
    m_reload->setShortcut(QKeySequence(Qt::Key_F5));
    m_search = ItemList::addFilterField(this, tr("Filter Apps"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_listPages = new QStackedWidget(this);
    m_listPages->setFixedWidth(listWidth(width()));
    m_listSpinner = new ProgressSpinner(24);
    // The spinner has to be the first page added: refresh() and showsAppListSpinner() rely on
    // index 0 being the spinner and 1 the list. The file pages below follow the same order.
    m_listPages->addWidget(spinnerPage(m_listSpinner, m_listPages));
    m_appModel = new AppListModel(store, this);
    m_appDelegate = new AppRowDelegate(this);
    m_appList = new ItemListView(m_listPages);
    m_appList->setAccessibleName(tr("Apps"));
    ItemList::configure(m_appList);
    m_appList->setModel(m_appModel);
    m_appList->setItemDelegate(m_appDelegate);
    // All app rows have the height AppRow::height, so the view may measure one and reuse it. The
    // file list does not set this, because its header and its rows with details differ in height.
    m_appList->setUniformItemSizes(true);
    m_appList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_appList->setSpacing(0);
    m_listPages->addWidget(m_appList);
    layout->addWidget(m_listPages);
    layout->addWidget(new Divider(Qt::Vertical, this));

    m_detailPages = new QStackedWidget(this);
    m_appPage = new QWidget(m_detailPages);
    auto *appLayout = new QVBoxLayout(m_appPage);
    appLayout->setContentsMargins(0, 0, 0, 0);
    appLayout->setSpacing(0);
    m_header = new AppHeader(m_appPage);
    appLayout->addWidget(m_header);
    appLayout->addWidget(new Divider(Qt::Horizontal, m_appPage));
    m_filePages = new QStackedWidget(m_appPage);
    m_filesSpinner = new ProgressSpinner(24);
    m_filePages->addWidget(spinnerPage(m_filesSpinner, m_filePages));
    m_fileModel = new FootprintModel(store, this);
    m_fileList = new ItemListView(m_filePages);
    m_fileList->setAccessibleName(FootprintModel::headerTitle());
    ItemList::configure(m_fileList);
    m_fileList->setModel(m_fileModel);
    m_fileList->setItemDelegate(new FootprintDelegate(m_fileList));
    // What is chosen here is what is checked, and the store holds that; a view selection beside it
    // would mean nothing.
    m_fileList->setSelectionMode(QAbstractItemView::NoSelection);
    m_fileList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_filePages->addWidget(m_fileList);
    appLayout->addWidget(m_filePages, 1);
    m_detailPages->addWidget(m_appPage);
    m_empty = new EmptyState(m_detailPages);
    m_detailPages->addWidget(m_empty);
    // The bar spans both pages: once an app is gone, its result and "Put Back" stay under the
    // message that says so.
    auto *detail = new QVBoxLayout;
    detail->setContentsMargins(0, 0, 0, 0);
    detail->setSpacing(0);
    detail->addWidget(m_detailPages, 1);
    m_bar = new UninstallBar(store, this);
    detail->addWidget(m_bar);
    layout->addLayout(detail, 1);

    connect(m_reload, &QAction::triggered, this, [this] {
        if (m_store)
            m_store->load();
    });
    connect(m_search, &QLineEdit::textChanged, m_appModel, &AppListModel::setFilter);
    // A reset clears the view's selection without a selectionChanged, so the chosen app has to be
    // selected again. This connection must be made after setModel(): slots run in the order they
    // were connected, and the view has to handle the reset before the selection is restored. The
    // new rows may also differ in whether one still waits for its size.
    connect(m_appModel, &QAbstractItemModel::modelReset, this, [this] {
        syncListSelection();
        updateSpinnerTimer();
    });
    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(m_appList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Changes made by syncListSelection() come from the store already. Passing them back
        // would, for instance, unselect the app in the store as soon as the filter hides its row.
        if (m_syncingSelection || !m_store)
            return;
        const QModelIndexList rows = m_appList->selectionModel()->selectedRows();
        if (rows.isEmpty())
            m_store->setSelectedID(std::nullopt);
        else
            m_store->setSelectedID(m_appModel->app(rows.first().row()).url);
    });
    connect(m_fileList, &QWidget::customContextMenuRequested, this, &UninstallerView::showFileMenu);
    connect(m_bar, &UninstallBar::actionRequested, this, &UninstallerView::confirmUninstall);
    if (store) {
        connect(store, &UninstallerStore::selectedIDChanged, this, &UninstallerView::syncListSelection);
        connect(store, &UninstallerStore::sizesChanged, this, &UninstallerView::updateSpinnerTimer);
        connect(store, &UninstallerStore::changed, this, &UninstallerView::refresh);
        connect(store, &UninstallerStore::packagesToConfirmChanged, this, &UninstallerView::confirmPackages);
    }
    // Neither call changes the store, so building the screen starts no loading; that waits for
    // showEvent().
    refresh();
    syncListSelection();
}

bool UninstallerView::showsAppListSpinner() const
{
    return m_listPages->currentIndex() == 0;
}

bool UninstallerView::showsFilesSpinner() const
{
    return m_filePages->currentIndex() == 0;
}

// Worked out from the page on display rather than stored. The empty page serves two cases, and the
// store's last result tells them apart.
UninstallerView::Detail UninstallerView::detail() const
{
    if (m_detailPages->currentWidget() == m_appPage)
        return Detail::App;
    return m_store && m_store->lastResult() ? Detail::Uninstalled : Detail::ChooseApp;
}

// Rebuilds the visible state from the store on each change, without relying on what was shown
// before, so extra calls do no harm. Once the store is gone the screen stays as it was.
void UninstallerView::refresh()
{
    if (!m_store)
        return;
    const UninstallerStore &store = *m_store;
    const int count = int(store.apps().size());
    ItemList::setSubtitle(this, count > 0 ? tr("%n apps", nullptr, count) : QString());
    m_reload->setEnabled(!store.isLoading() && !store.isUninstalling());

    // The spinner stands in only while there is nothing to list; a reload with apps already known
    // keeps them on display.
    m_listPages->setCurrentIndex(store.isLoading() && store.apps().isEmpty() ? 0 : 1);
    // A list disabled with the keyboard in it would hand it to the filter field; the bar keeps it
    // until the result's "Done".
    QWidget *focus = window()->focusWidget();
    if (store.isUninstalling() && (focus == m_appList || focus == m_fileList))
        m_bar->holdFocus();
    m_appList->setEnabled(!store.isUninstalling());

    // The order of the branches is the precedence: a chosen app hides an older result, a put back
    // that restored something comes before the plain result, and the invitation to choose an app
    // is left for when there is neither.
    if (const std::optional<InstalledApp> app = store.selectedApp()) {
        const auto size = store.sizes().constFind(app->url);
        // A size not measured yet is passed as nullopt, which keeps it distinct from a real size
        // of 0.
        m_header->set(*app, size == store.sizes().cend() ? std::nullopt : std::optional<qint64>(*size));
        m_filePages->setCurrentIndex(store.isLoadingFiles() ? 0 : 1);
        m_fileList->setEnabled(!store.isUninstalling());
        m_detailPages->setCurrentWidget(m_appPage);
    } else if (const std::optional<UninstallResult> &result = store.lastResult();
               result && store.lastPutBack() && store.lastPutBack()->restoredCount > 0) {
        // A put back that restored nothing does not get here; it falls to the next branch, which
        // still calls the app uninstalled. With some items restored and some failures the title
        // says "partly back".
        const PutBackResult &back = *store.lastPutBack();
        const bool whole = back.failures.isEmpty();
        // Flatpak's removal is no failure of the put back: the files are all back, the app comes
        // from its source.
        QString title =
            whole ? tr("%1 is back").arg(result->appName) : tr("%1 is partly back").arg(result->appName);
        if (whole && !back.reinstall.isEmpty())
            title = tr("%1’s files are back").arg(result->appName);
        QString message = whole ? tr("Everything the uninstall moved to the Trash is back where it was.")
                                : tr("Some of what the uninstall moved couldn’t be put back.");
        if (!back.reinstall.isEmpty())
            message += u' ' + UninstallBar::reinstallText(back.reinstall);
        m_empty->set(QStringLiteral("arrow.uturn.backward.circle"), Tints::color(Tints::Named::Green), title,
                     message, false);
        m_detailPages->setCurrentWidget(m_empty);
    } else if (result) {
        QString message;
        // The package manager is tested before Flatpak, so the last two texts are for Flatpak
        // alone. For a package, a movedCount of 1 mentions no files and 4 says that files are in
        // the Trash; for Flatpak trashedCount() decides, and the two sizes are given separately.
        if (!result->removedByFlatpak && !result->removedByPackageManager)
            message =
                tr("It’s in the Trash with the files it made, %1 in all. You can put it back from there "
                   "until you empty the Trash.")
                    .arg(Format::byteCount(result->movedBytes));
        else if (result->removedByPackageManager && result->movedCount > 1)
            message =
                tr("The package manager removed it, and the files it made are in the Trash, %1 in all. You "
                   "can put the files back from there until you empty the Trash.")
                    .arg(Format::byteCount(result->movedBytes));
        else if (result->removedByPackageManager)
            message =
                tr("The package manager removed it, %1 in all.").arg(Format::byteCount(result->movedBytes));
        else if (result->trashedCount() > 0)
            message =
                tr("Flatpak removed it (%1), and the files it made are in the Trash (%2). You can put the "
                   "files back from there until you empty the Trash.")
                    .arg(Format::byteCount(result->removedByFlatpakBytes),
                         Format::byteCount(result->trashedBytes()));
        else
            message = tr("Flatpak removed it (%1).").arg(Format::byteCount(result->removedByFlatpakBytes));
        m_empty->set(QStringLiteral("checkmark.circle.fill"), Tints::color(Tints::Named::Green),
                     tr("%1 is uninstalled").arg(result->appName), message, false);
        m_detailPages->setCurrentWidget(m_empty);
    } else {
        m_empty->set(QStringLiteral("trash.fill"), Tints::color(Tints::Named::Red),
                     tr("Choose an app to uninstall"), Wording::text(Wording::Text::ChooseAppToUninstall),
                     false);
        m_detailPages->setCurrentWidget(m_empty);
    }
    // The bar's focus home is the file list while an app is chosen and the app list otherwise,
    // matching what is on display.
    m_bar->setFocusHome(store.selectedApp() ? static_cast<QWidget *>(m_fileList) : m_appList);
    // This has to happen before the bar is hidden: Qt moves the focus of a widget being hidden to
    // the next one in the tab order, and the app list is where it belongs.
    if (!(store.selectedApp() || store.lastResult()) && m_bar->isAncestorOf(window()->focusWidget()))
        m_appList->setFocus(Qt::OtherFocusReason);
    m_bar->setVisible(store.selectedApp() || store.lastResult());
    // A confirmation belongs to the app and files it was opened for.
    if (m_confirmation && (store.isUninstalling() || !store.selectedApp() || store.selectedFiles().isEmpty()))
        m_confirmation->reject();
}

// Brings the list's selection in line with the store's chosen app. If the filter hides that app,
// the list shows no selection, but the store keeps its choice, so the row is selected again when
// the filter lets it through.
void UninstallerView::syncListSelection()
{
    if (!m_store)
        return;
    const std::optional<Location> &id = m_store->selectedID();
    const int row = id ? m_appModel->row(*id) : -1;
    // The selection model emits selectionChanged during the calls below, so the flag must be set
    // before them and cleared only after.
    m_syncingSelection = true;
    if (row < 0) {
        m_appList->selectionModel()->clearSelection();
    } else {
        const QModelIndex index = m_appModel->index(row);
        // Setting the current index as well as the selection makes the arrow keys continue from
        // this row.
        m_appList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        m_appList->scrollTo(index);
    }
    m_syncingSelection = false;
}

// Asks before uninstalling. It does nothing while a dialog is already up, while an uninstall runs,
// or when no app or no file is chosen, so repeated requests cannot stack dialogs.
void UninstallerView::confirmUninstall()
{
    if (!m_store || m_confirmation || m_store->isUninstalling())
        return;
    const std::optional<InstalledApp> app = m_store->selectedApp();
    const QList<CleanItem> files = m_store->selectedFiles();
    if (!app || files.isEmpty())
        return;
    // The app counts as chosen when its own location is in the selection; otherwise the texts
    // speak of moving some of its items.
    const UninstallConfirmation texts =
        UninstallConfirmation::make(*app, files, m_store->selection().contains(app->url),
                                    m_store->selectedBytes(), !m_store->runningInstances().isEmpty());
    ConfirmationDialog *dialog = texts.createDialog(window());
    // open() returns at once and the answer comes later, so the store is checked again then.
    // uninstall() works on the store's selection at that time, and refresh() rejects the dialog if
    // that has become empty.
    connect(dialog, &QDialog::accepted, this, [this] {
        if (m_store)
            m_store->uninstall();
    });
    // Remembered so that a second request is refused and refresh() can withdraw the question.
    m_confirmation = dialog;
    dialog->open();
}

int UninstallerView::listWidth(int viewWidth)
{
    // What the chosen app's side keeps for itself before the list narrows.
    constexpr int detailWidth = 380;
    // A view 700 wide leaves 700 - 380 = 320 for the list, which is then held between the two
    // limits. In a very narrow view the lower limit wins and the detail side gets less than its
    // 380.
    return std::clamp(viewWidth - detailWidth, listNarrowestWidth, listWidestWidth);
}

void UninstallerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_listPages->setFixedWidth(listWidth(width()));
}

// Second step of an uninstall that would take further packages. The store announces them through
// packagesToConfirmChanged; the signal may also mean that the list was emptied, and then there is
// nothing to ask.
void UninstallerView::confirmPackages()
{
    const std::optional<InstalledApp> app = m_store ? m_store->selectedApp() : std::nullopt;
    if (!app || m_store->packagesToConfirm().isEmpty() || m_confirmation)
        return;
    const QStringList packages = m_store->packagesToConfirm();
    ConfirmationDialog *dialog =
        UninstallConfirmation::makeForPackages(*app, packages).createDialog(window());
    // The list is captured by value, so what goes to the store is exactly what the user was shown,
    // even if the store's own list has changed meanwhile. Cancelling calls nothing on the store
    // from here.
    connect(dialog, &QDialog::accepted, this, [this, packages] {
        if (m_store)
            m_store->uninstall(packages);
    });
    m_confirmation = dialog;
    dialog->open();
}

void UninstallerView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Loads on the first showing, and on later ones only while the list is still empty; after that
    // a fresh look takes the Reload action.
    if (m_store && m_store->apps().isEmpty() && !m_store->isLoading())
        m_store->load();
    updateSpinnerTimer();
}

// Runs the animation only while the screen is visible and a listed app waits for its size.
// Filtering out the last waiting app therefore stops it too, through the model's reset.
void UninstallerView::updateSpinnerTimer()
{
    if (isVisible() && m_appModel->hasPendingSizes()) {
        // Starting a running timer would begin its interval anew, and sizes arriving in quick
        // succession could then hold the spinners still.
        if (!m_spinnerTimer.isActive())
            m_spinnerTimer.start(ProgressSpinner::frameIntervalMs, this);
    } else {
        m_spinnerTimer.stop();
        m_appList->viewport()->update();
    }
}

void UninstallerView::timerEvent(QTimerEvent *event)
{
    // QObject delivers all timers of this widget here, so those of the base class have to be
    // passed on.
    if (event->timerId() != m_spinnerTimer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    // Hiding the view does not stop the timer by itself; the next tick does, and showEvent()
    // starts it again if sizes are still pending.
    if (!isVisible()) {
        m_spinnerTimer.stop();
        return;
    }
    m_spinnerFrame = (m_spinnerFrame + 1) % ProgressSpinner::frameCount;
    // The frame is not part of the model's data, so no dataChanged announces it: the delegate gets
    // it first, then the whole viewport is repainted.
    m_appDelegate->setSpinnerFrame(m_spinnerFrame);
    m_appList->viewport()->update();
}

void UninstallerView::showFileMenu(const QPoint &position)
{
    const QModelIndex index = m_fileList->indexAt(position);
    if (!index.isValid() || FootprintModel::isHeader(index.row()))
        return;
    // A copy, because the menu's action may run after the model has been reset, when a reference
    // into its items would dangle.
    const Location location = m_fileModel->item(index.row()).id;
    // The app itself is what is uninstalled; only the files it keeps can be kept.
    const bool isTheApp = m_store && m_store->selectedID() == location;
    // For the app itself an empty function is passed in place of the action that keeps a file.
    ItemList::showContextMenu(
        this, location, m_fileList->viewport()->mapToGlobal(position),
        isTheApp ? std::function<void()>() : [this, location] {
            if (m_store)
                m_store->keep({location});
        });
}
