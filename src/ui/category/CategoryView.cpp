/*
 * Shows one category as a checkable list, or as an empty state while it scans or has nothing to
 * show, with a bar below and actions for selecting, scanning and filtering. User actions go to the
 * store, and its changed signal brings control back to refresh(), which derives the whole display
 * from the store's phase and the model. Around each model reset, rememberPlace() and
 * restorePlace() carry the current row and scroll offset across. Cleaning starts only from the
 * confirmation dialog's answer.
 */
#include "CategoryView.h"

#include "core/CleanerStore.h"
#include "core/ScanSettings.h"
#include "platform/Formatters.h"
#include "platform/Preferences.h"
#include "platform/Wording.h"
#include "ui/category/CategoryModel.h"
#include "ui/category/CleanBar.h"
#include "ui/category/CleanConfirmation.h"
#include "ui/category/ItemDelegate.h"
#include "ui/category/TrashRow.h"
#include "ui/widgets/EmptyState.h"
#include "ui/widgets/ItemList.h"
#include "ui/widgets/Tints.h"

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

CategoryView::CategoryView(CleanerStore *store, Category category, QWidget *parent)
    : QWidget(parent), m_store(store), m_category(category)
{
    setWindowTitle(Categories::title(category));
    setProperty("windowSubtitle", QString());
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_content = new QStackedWidget(this);
    layout->addWidget(m_content, 1);

    m_empty = new EmptyState(m_content);
    m_content->addWidget(m_empty);

    m_model = new CategoryModel(store, category, this);
    m_delegate = new ItemDelegate(this);
    {
        // A throwaway row, made only to learn its height; it is gone at the end of this block. The
        // delegate needs the height even while no Trash row exists.
        const TrashRow probe(0);
        m_delegate->setTrashRowHeight(probe.sizeHint().height());
    }
    m_list = new ItemListView(m_content);
    ItemList::configure(m_list);
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    // Check marks replace Qt's own selection. The view still has a current row, which
    // rememberPlace() relies on.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setAccessibleName(Categories::title(category));
    m_content->addWidget(m_list);

    m_bar = new CleanBar(store, category, this);
    layout->addWidget(m_bar);
    m_bar->setFocusHome(m_list);

    // Toolbar items, in their order, then the filter field at the toolbar's end.
    m_selectionMenu = new QMenu(this);
    m_selectAll = m_selectionMenu->addAction(tr("Select All"));
    m_selectNone = m_selectionMenu->addAction(tr("Select None"));
    m_selectionMenu->addSeparator();
    m_selectSuggested = m_selectionMenu->addAction(tr("Select Suggested"));
    m_selectionAction = ItemList::addToolbarAction(this, QStringLiteral("checklist"), tr("Selection"),
                                                   tr("Change which items are selected"));
    m_selectionAction->setMenu(m_selectionMenu);

    m_scanAgain = ItemList::addToolbarAction(this, QStringLiteral("arrow.clockwise"), tr("Scan Again"),
                                             tr("Scan %1 again").arg(Categories::title(category)));
    m_scanAgain->setShortcut(QKeySequence(Qt::Key_F5));
    // In the list and its bar; in the filter field Ctrl+A stays the field's own.
    new QShortcut(QKeySequence::SelectAll, this, m_selectAll, &QAction::trigger,
                  Qt::WidgetWithChildrenShortcut);

    m_search = ItemList::addFilterField(this, tr("Filter"));

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The filter goes to the model first, because refresh() reads the model's groups and
        // hidden count and would otherwise show those of the old text.
        m_model->setFilter(text);
        refresh();
    });
    connect(m_selectAll, &QAction::triggered, this, [this] {
        // Only the category is passed, not the filter text; the same holds for the two actions
        // below.
        if (m_store)
            m_store->selectAll(m_category);
    });
    connect(m_selectNone, &QAction::triggered, this, [this] {
        if (m_store)
            m_store->selectNone(m_category);
    });
    connect(m_selectSuggested, &QAction::triggered, this, [this] {
        if (m_store)
            m_store->selectSuggested(m_category);
    });
    connect(m_scanAgain, &QAction::triggered, this, [this] {
        if (m_store)
            m_store->scan(m_category);
    });
    connect(m_bar, &CleanBar::actionRequested, this, &CategoryView::confirmClean);
    connect(m_list, &QWidget::customContextMenuRequested, this, &CategoryView::showContextMenu);
    // The place has to be read while the old rows still exist, and modelAboutToBeReset is emitted
    // before rebuild() replaces them. modelReset comes once the new rows can be searched.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &CategoryView::rememberPlace);
    connect(m_model, &QAbstractItemModel::modelReset, this, &CategoryView::restorePlace);
    if (store)
        connect(store, &CleanerStore::changed, this, &CategoryView::refresh);
    // The model filled itself in its constructor, before the signals above were connected, so the
    // first Trash row and the first display are set up by hand.
    placeTrashRow();
    refresh();
}

// Empty in every phase but Done, so the text disappears while a scan or a clean runs, and also
// when a finished scan found nothing. The %n is filled in by tr() with the plural form, the size
// by arg().
QString CategoryView::subtitle(const CleanerStore &store, Category category)
{
    const QList<CleanItem> items = store.items(category);
    if (store.phase(category) != CleanerStore::Phase::Done || items.isEmpty())
        return {};
    return tr("%n items · %1", nullptr, static_cast<int>(items.size()))
        .arg(Format::byteCount(store.foundSize(category)));
}

// A Developer category that does have project folders falls through to the general message.
QString CategoryView::emptyMessage(Category category)
{
    if (category == Category::LargeFiles)
        return tr("No file in your home folder is over the size set in Settings.");
    if (category == Category::Developer) {
        // The stored list, or the registered default when the user stored none: what the scan used.
        if (Preferences::instance().string(PreferenceKeys::projectFolders).isEmpty())
            return tr("Add your project folders in Settings to look for node_modules and build folders.");
    }
    return Wording::text(Wording::Text::TidyCorner);
}

QString CategoryView::search() const
{
    return m_search->text();
}

CleanConfirmation *CategoryView::confirmation() const
{
    return m_confirmation;
}

bool CategoryView::showsList() const
{
    return m_content->currentWidget() == m_list;
}

// The scan starts when the pane is first shown, not when it is built. Showing the pane again in
// any phase other than Idle starts nothing.
void CategoryView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_store && m_store->phase(m_category) == CleanerStore::Phase::Idle)
        m_store->scan(m_category);
}

// Can be called at any time and repeatedly: it keeps no memory of the previous phase and sets
// everything from the current one. After the store is gone it leaves the display as it was.
void CategoryView::refresh()
{
    if (!m_store)
        return;
    const CleanerStore &store = *m_store;
    const CleanerStore::Phase phase = store.phase(m_category);

    ItemList::setSubtitle(this, subtitle(store, m_category));
    m_scanAgain->setEnabled(phase != CleanerStore::Phase::Scanning && phase != CleanerStore::Phase::Cleaning);

    if (phase == CleanerStore::Phase::Idle || phase == CleanerStore::Phase::Scanning) {
        m_empty->set(Categories::symbol(m_category), Tints::color(Categories::tint(m_category)),
                     tr("Scanning…"), Categories::summary(m_category), true);
        m_content->setCurrentWidget(m_empty);
    } else if (!m_model->groups().isEmpty() || !m_search->text().isEmpty()) {
        m_content->setCurrentWidget(m_list);
    } else {
        m_empty->set(QStringLiteral("checkmark.circle.fill"), Tints::color(Tints::Named::Green),
                     tr("Nothing to clean here"), emptyMessage(m_category), false);
        m_content->setCurrentWidget(m_empty);
    }
    // Must come before the list is disabled: Qt takes the focus away from a widget that is
    // disabled, and this test would then no longer find it there.
    if (phase == CleanerStore::Phase::Cleaning && window()->focusWidget() == m_list)
        m_bar->holdFocus();
    m_list->setEnabled(phase != CleanerStore::Phase::Cleaning);

    // The clean takes the whole selection, also what the filter hides; both say so.
    const int hidden = m_model->hiddenSelectedCount();
    m_bar->setHiddenSelectedCount(hidden);
    // The dialog doesn't block the store, so its numbers are kept in step while it is open.
    if (m_confirmation)
        m_confirmation->setSelection(store.selectedCount(m_category), store.selectedSize(m_category), hidden);
}

// Records the current row by what it shows, not by its number: an item in row 7 may be in row 3
// once a filter has removed rows above it. Starting from an empty Place keeps details of an
// earlier reset from lingering.
void CategoryView::rememberPlace()
{
    m_place = Place();
    m_place.scroll = m_list->verticalScrollBar()->value();
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid())
        return;
    m_place.hasCurrent = true;
    m_place.kind = m_model->kind(current.row());
    if (m_place.kind == CategoryModel::Kind::Header)
        m_place.groupID = m_model->group(current.row()).id;
    else if (m_place.kind == CategoryModel::Kind::Item)
        m_place.item = m_model->item(current.row()).id;
}

// Runs after every reset. If the remembered row no longer exists, row stays -1 and no row becomes
// current, but the scroll offset is still set.
void CategoryView::restorePlace()
{
    placeTrashRow();
    int row = -1;
    if (m_place.hasCurrent) {
        switch (m_place.kind) {
        case CategoryModel::Kind::Trash:
            // When there is a Trash row it is always the first one.
            row = m_model->shownTrashSize() ? 0 : -1;
            break;
        case CategoryModel::Kind::Header:
            row = m_model->headerRow(m_place.groupID);
            break;
        case CategoryModel::Kind::Item:
            row = m_model->itemRow(m_place.item);
            break;
        }
    }
    // The new rows are laid out now rather than at the next paint, so the offset can be set back.
    m_list->doItemsLayout();
    if (row >= 0) {
        // The row is put back where it was, not scrolled to (the list may be hidden behind the
        // scan's spinner, and would then scroll to it when shown again).
        const bool autoScroll = m_list->hasAutoScroll();
        m_list->setAutoScroll(false);
        // NoUpdate moves only the current row and leaves Qt's selection alone.
        m_list->selectionModel()->setCurrentIndex(m_model->index(row), QItemSelectionModel::NoUpdate);
        m_list->setAutoScroll(autoScroll);
    }
    // Comes last, when the layout has given the scroll bar its new range. An offset beyond a list
    // that has become shorter is cut to the end of that range.
    m_list->verticalScrollBar()->setValue(m_place.scroll);
}

// A reset discards the view's index widgets, so a new one is made each time; the view takes
// ownership of it. The row needs no updating in between, because a change of the shown size resets
// the model.
void CategoryView::placeTrashRow()
{
    const std::optional<qint64> size = m_model->shownTrashSize();
    if (!size)
        return;
    auto *row = new TrashRow(*size);
    m_list->setIndexWidget(m_model->index(0), row);
}

// Does nothing while a dialog is already open, while nothing is selected or while a clean is
// running, so there is at most one confirmation at a time.
void CategoryView::confirmClean()
{
    if (!m_store || m_confirmation)
        return;
    const int count = m_store->selectedCount(m_category);
    if (count == 0 || m_store->phase(m_category) == CleanerStore::Phase::Cleaning)
        return;
    // Kept until the answer, so that the apps handed to clean() are the same list the dialog was
    // given, even if the selection has changed since.
    m_openApps = m_store->appsUsingSelection(m_category);
    const QString note = m_category == Category::System
                             ? CleanConfirmation::systemNote(m_store->selectedItems(m_category))
                             : QString();
    auto *dialog = new CleanConfirmation(m_openApps, count, m_store->selectedSize(m_category),
                                         m_model->hiddenSelectedCount(), this, note);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_confirmation = dialog;
    connect(dialog, &CleanConfirmation::chosen, this, [this](CleanConfirmation::Choice choice) {
        // Cleared before anything else, so that a refresh() set off by the clean no longer updates
        // the answered dialog, and a new one can be opened.
        m_confirmation = nullptr;
        // The dialog may have been open for a while, so the store is checked again.
        if (!m_store)
            return;
        switch (choice) {
        case CleanConfirmation::Choice::QuitAndMove:
            m_store->clean(m_category, m_openApps);
            break;
        case CleanConfirmation::Choice::MoveWithoutQuitting:
        case CleanConfirmation::Choice::Move:
            // The empty list means that no app is named to be quit.
            m_store->clean(m_category, {});
            break;
        case CleanConfirmation::Choice::Cancel:
            break;
        }
    });
    // open() returns at once, so the answer arrives only through the handler above; code placed
    // after this line would run before the user has chosen.
    dialog->open();
}

// Only item rows have a menu; a click on a header, on the Trash row or below the last row is
// ignored.
void CategoryView::showContextMenu(const QPoint &position)
{
    const QModelIndex index = m_list->indexAt(position);
    if (!index.isValid() || m_model->kind(index.row()) != CategoryModel::Kind::Item)
        return;
    // Copied rather than held as a reference or row number, since a rebuild while the menu is open
    // would make either of them stale.
    const Location location = m_model->item(index.row()).id;
    ItemList::showContextMenu(this, location, m_list->viewport()->mapToGlobal(position), [this, location] {
        if (m_store)
            m_store->keep({location});
    });
}
