/*
 * Drives a page that shows one folder of a measured place as a treemap beside a table, with a
 * breadcrumb, header, legend and action bar around them. The map store announces each new tree;
 * refreshTree takes it, works out the findings for it, and showFolder fills both views. A node
 * index counts only within its own tree, so the shown folder and the selection are also kept as
 * Locations and looked up again in the next tree. select brings map, list and bar to the same
 * node, while m_syncing stops the signals this causes from coming back as new choices. Moving a
 * node to the Trash goes through a dialog and the cleaner store, whose result starts a new
 * measure.
 */
#include "SpaceMapView.h"

#include "core/CleanerStore.h"
#include "core/SpaceMapStore.h"
#include "fs/FileSystem.h"
#include "platform/Formatters.h"
#include "platform/SystemPaths.h"
#include "platform/Wording.h"
#include "platform/Workspace.h"
#include "ui/category/CleanConfirmation.h"
#include "ui/spacemap/SpaceMapBar.h"
#include "ui/spacemap/SpaceMapLegend.h"
#include "ui/spacemap/SpaceMapList.h"
#include "ui/spacemap/SpaceMapModel.h"
#include "ui/spacemap/TreemapView.h"
#include "ui/widgets/EmptyState.h"
#include "ui/widgets/ItemList.h"
#include "ui/widgets/LinkButton.h"
#include "ui/widgets/ProgressSpinner.h"
#include "ui/widgets/StyledLabel.h"
#include "ui/widgets/Tints.h"

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr auto kSymbol = "square.split.treemap";

} // namespace

// Either store may be null: its connections are then left out, and the handlers test the guarded
// pointers before use. The widgets come first, the connections next and the two refreshes last,
// because refreshTree and refreshStatus write to nearly all of the widgets made here.
SpaceMapView::SpaceMapView(CleanerStore *store, SpaceMapStore *maps, QWidget *parent)
    : QWidget(parent), m_store(store), m_maps(maps)
{
    setWindowTitle(tr("Space Map"));
    setProperty("windowSubtitle", QString());
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *top = new QWidget(this);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(16, 10, 16, 8);
    topLayout->setSpacing(4);
    auto *crumbRow = new QHBoxLayout;
    crumbRow->setSpacing(6);
    // A layout of its own for the breadcrumb lets rebuildCrumbs append parts at its end while the
    // stretch, spinner and status stay to the right of them.
    m_crumbLayout = new QHBoxLayout;
    m_crumbLayout->setSpacing(4);
    crumbRow->addLayout(m_crumbLayout);
    crumbRow->addStretch(1);
    m_spinner = new ProgressSpinner(14, top);
    m_status = new StyledLabel(QString(), Fonts::TextStyle::Callout, StyledLabel::Tone::Secondary, top);
    m_statusAction = new LinkButton(QString(), top);
    crumbRow->addWidget(m_spinner);
    crumbRow->addWidget(m_status);
    crumbRow->addWidget(m_statusAction);
    topLayout->addLayout(crumbRow);
    m_header = new StyledLabel(QString(), Fonts::TextStyle::Headline, StyledLabel::Tone::Primary, top);
    m_header->setTextInteractionFlags(Qt::TextSelectableByMouse);
    topLayout->addWidget(m_header);
    layout->addWidget(top);

    m_content = new QStackedWidget(this);
    layout->addWidget(m_content, 1);
    m_empty = new EmptyState(m_content);
    m_content->addWidget(m_empty);

    m_mapPage = new QWidget(m_content);
    auto *pageLayout = new QVBoxLayout(m_mapPage);
    pageLayout->setContentsMargins(16, 0, 16, 8);
    pageLayout->setSpacing(8);
    auto *splitter = new QSplitter(Qt::Horizontal, m_mapPage);
    splitter->setChildrenCollapsible(false);
    m_map = new TreemapView(splitter);
    m_model = new SpaceMapModel(this);
    // The typed pointer is kept for the connections below: openRequested and upRequested belong to
    // SpaceMapList, while m_list is only a QTreeView.
    auto *list = new SpaceMapList(splitter);
    m_list = list;
    // The model goes in before the header is set up and before selectionModel() is connected: the
    // header has no sections to size until then, and setModel gives the view a new selection
    // model.
    m_list->setModel(m_model);
    m_list->setAccessibleName(tr("Items in this folder"));
    m_list->header()->setSectionResizeMode(SpaceMapModel::NameColumn, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(SpaceMapModel::SizeColumn, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(SpaceMapModel::ShareColumn, QHeaderView::ResizeToContents);
    splitter->addWidget(m_map);
    splitter->addWidget(m_list);
    // The map takes three parts of any extra width to the list's two; setSizes gives only the
    // starting proportion.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setSizes({460, 300});
    pageLayout->addWidget(splitter, 1);
    m_legend = new SpaceMapLegend(m_mapPage);
    pageLayout->addWidget(m_legend);
    m_content->addWidget(m_mapPage);

    m_bar = new SpaceMapBar(store, this);
    m_bar->setFocusHome(m_map);
    layout->addWidget(m_bar);

    // Toolbar: the place, Scan Again and Stop.
    m_placeMenu = new QMenu(this);
    m_home = m_placeMenu->addAction(tr("Home Folder"));
    m_computer = m_placeMenu->addAction(tr("Whole Computer"));
    m_placeMenu->addSeparator();
    m_chooseFolder = m_placeMenu->addAction(tr("Choose Folder…"));
    m_placeAction =
        ItemList::addToolbarAction(this, QStringLiteral("folder"), tr("Place"), tr("Choose what to map"));
    m_placeAction->setMenu(m_placeMenu);
    m_scanAgain = ItemList::addToolbarAction(this, QStringLiteral("arrow.clockwise"), tr("Scan Again"),
                                             tr("Measure this place again"));
    m_scanAgain->setShortcut(QKeySequence(Qt::Key_F5));
    m_stop = ItemList::addToolbarAction(this, QStringLiteral("minus.circle.fill"), tr("Stop"),
                                        tr("Stop measuring and keep what was measured"));

    connect(m_home, &QAction::triggered, this, [this] { showPlace(UserPaths::home()); });
    connect(m_computer, &QAction::triggered, this, [this] { showPlace(SystemPaths::root()); });
    connect(m_chooseFolder, &QAction::triggered, this, &SpaceMapView::chooseFolder);
    // m_fromBefore goes first, so that a phaseChanged sent from within measure() already finds the
    // note about the last visit withdrawn.
    connect(m_scanAgain, &QAction::triggered, this, [this] {
        if (m_maps) {
            m_fromBefore = false;
            m_maps->measure();
        }
    });
    connect(m_stop, &QAction::triggered, this, [this] {
        if (m_maps)
            m_maps->cancel();
    });
    // One link serves as both Stop and Scan Again. The phase decides here just as it does in
    // refreshStatus, which writes the link's text, so the two tests must stay in step.
    connect(m_statusAction, &QPushButton::clicked, this, [this] {
        if (!m_maps)
            return;
        if (m_maps->phase() == SpaceMapStore::Phase::Measuring) {
            m_maps->cancel();
        } else {
            m_fromBefore = false;
            m_maps->measure();
        }
    });

    connect(m_bar, &ActionBar::actionRequested, this, [this] { confirmTrash(m_selected); });
    // select() calls setSelected on the map, which emits this signal in turn; m_syncing ends that
    // round.
    connect(m_map, &TreemapView::selectedChanged, this, [this](SpaceTree::Index node) {
        if (!m_syncing)
            select(node);
    });
    connect(m_map, &TreemapView::activated, this, &SpaceMapView::enter);
    connect(m_map, &TreemapView::upRequested, this, &SpaceMapView::goUp);
    connect(m_map, &TreemapView::contextMenuRequested, this, &SpaceMapView::showContextMenu);
    // The guard matters most for a tile deep in the map: select() then makes the row of its
    // ancestor current, and without the guard this handler would select that ancestor in place of
    // the tile.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!m_syncing && current.isValid())
                    select(m_model->node(current.row()));
            });
    connect(list, &SpaceMapList::openRequested, this, [this](const QModelIndex &index) {
        if (index.isValid())
            enter(m_model->node(index.row()));
    });
    connect(list, &SpaceMapList::upRequested, this, &SpaceMapView::goUp);
    // The position is in the viewport's coordinates, which both indexAt and the mapping to the
    // screen need. The row is selected first so the map and the bar show what the menu will act
    // on.
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        const QModelIndex index = m_list->indexAt(position);
        if (!index.isValid())
            return;
        const SpaceTree::Index node = m_model->node(index.row());
        select(node);
        showContextMenu(node, m_list->viewport()->mapToGlobal(position));
    });

    if (maps) {
        connect(maps, &SpaceMapStore::treeChanged, this, &SpaceMapView::refreshTree);
        connect(maps, &SpaceMapStore::phaseChanged, this, &SpaceMapView::refreshStatus);
    }
    if (store) {
        connect(store, &CleanerStore::itemsChanged, this, &SpaceMapView::refreshFindings);
        // A move from the map changes the place: it is measured again, and again after a put back.
        connect(store, &CleanerStore::lastResultChanged, this, [this] {
            const std::optional<CleanResult> &last = m_store->lastResult();
            if (last && !last->category && m_maps)
                m_maps->measure();
        });
        // Putting back is followed in two steps. While it runs, a last result without a category
        // sets the flag; once it has ended, the flag alone starts the measure, so the end doesn't
        // depend on what the last result holds by then. Measuring at the first step would walk the
        // place while files are still returning.
        connect(store, &CleanerStore::putBackChanged, this, [this] {
            const std::optional<CleanResult> &last = m_store->lastResult();
            if (m_store->isPuttingBack() && last && !last->category) {
                m_awaitingPutBack = true;
            } else if (m_awaitingPutBack && !m_store->isPuttingBack()) {
                m_awaitingPutBack = false;
                if (m_maps)
                    m_maps->measure();
            }
        });
    }

    // A place measured before shows at once, from its top.
    if (maps && !maps->place().isEmpty()) {
        m_folder = maps->place();
        // Only a finished map counts as one from before: a place still being measured or stopped
        // early has a status text of its own.
        m_fromBefore = maps->phase() == SpaceMapStore::Phase::Done;
    } else {
        m_folder = UserPaths::home();
    }
    // Neither store signal has to arrive for the first display. With no tree yet, refreshTree
    // still runs through and leaves the views empty.
    refreshTree();
    refreshStatus();
}

// `ready` and `total` are bytes. A `ready` of zero or less gives the size alone, so the header
// never says that nothing of the folder is ready.
QString SpaceMapView::headerText(qint64 ready, qint64 total)
{
    if (ready <= 0)
        //: The shown folder's size.
        return tr("%1 in this folder").arg(Format::byteCount(total));
    //: What the scans found in the shown folder, of its size: "3.2 GB of 41 GB here is ready to clean".
    return tr("%1 of %2 here is ready to clean").arg(Format::byteCount(ready), Format::byteCount(total));
}

// Measuring starts when the page is shown rather than when it is built. With no place set it
// begins at the home folder; a place whose phase is Idle is shown again from its top. In the other
// phases a return to the page keeps the folder and the selection.
void SpaceMapView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_maps && (m_maps->place().isEmpty() || m_maps->phase() == SpaceMapStore::Phase::Idle))
        showPlace(m_maps->place().isEmpty() ? UserPaths::home() : m_maps->place());
}

// The fields change before the store is told, because show() may signal at once and the refreshes
// read them. Dropping m_tree matters when the same place is chosen again: if the store still holds
// the same tree, refreshTree would otherwise see no change and the view would stay in the
// subfolder instead of returning to the top.
void SpaceMapView::showPlace(const Location &place)
{
    if (!m_maps)
        return;
    m_folder = place;
    m_selected = SpaceTree::kNone;
    m_selectedLocation = Location();
    m_fromBefore = false;
    m_tree.reset();
    m_maps->show(place);
    refreshTree();
    refreshStatus();
}

void SpaceMapView::chooseFolder()
{
    const QString path = QFileDialog::getExistingDirectory(this, tr("Choose a Folder to Map"),
                                                           m_maps ? m_maps->place().path() : QString());
    // An empty path means the dialog was cancelled, and the present place stays.
    if (!path.isEmpty())
        showPlace(Location::fromPath(path));
}

// Turns the wanted location into a node of the present tree, or kNone when there is no tree or it
// is empty. m_folder itself is left alone: with /a/b/c wanted and only /a/b measured so far, /a/b
// is shown, and the view moves on to /a/b/c as soon as a later tree holds it.
SpaceTree::Index SpaceMapView::folder() const
{
    if (!m_tree || m_tree->isEmpty())
        return SpaceTree::kNone;
    // While the walk goes on the folder may not be in the map yet: its nearest ancestor stands in.
    const Location &root = m_tree->rootLocation();
    for (Location at = m_folder; at.isInside(root); at = at.parent()) {
        if (const SpaceTree::Index node = m_tree->find(at); node != SpaceTree::kNone)
            return node;
        if (at == root)
            break;
    }
    // Reached when no step of the climb was found, or when the wanted folder lies outside this
    // tree's root.
    return m_tree->root();
}

void SpaceMapView::refreshTree()
{
    std::shared_ptr<const SpaceTree> tree = m_maps ? m_maps->tree() : nullptr;
    // The same tree needs no new layout. A null one is let through even when m_tree is null too,
    // so that the views, header and subtitle are brought to their empty state.
    if (tree == m_tree && tree)
        return;
    m_tree = std::move(tree);
    // findings() reads m_tree, so it must follow the assignment; showFolder then hands the
    // matching pair to both views.
    m_findings = findings();
    showFolder();
}

// The tree stays the same here, so node indexes, folder and selection remain good and only the
// marks, header and legend are renewed.
void SpaceMapView::refreshFindings()
{
    m_findings = findings();
    m_map->setFindings(m_findings);
    m_model->setFindings(m_findings);
    refreshHeader();
}

// The result is never null: without a tree or a store it is an empty MapFindings. refreshHeader
// relies on this and uses m_findings without a test.
std::shared_ptr<const MapFindings> SpaceMapView::findings() const
{
    return std::make_shared<const MapFindings>(m_tree && m_store ? MapFindings(*m_tree, m_store->items())
                                                                 : MapFindings());
}

// The common end of every change of folder or tree. Callers set m_folder and m_selectedLocation
// first; this resolves both against m_tree and renews what depends on them.
void SpaceMapView::showFolder()
{
    const SpaceTree::Index folder = this->folder();
    m_syncing = true;
    m_map->setMap(m_tree, folder, m_findings);
    m_model->setFolder(m_tree, folder, m_findings);
    m_syncing = false;
    // The selection follows its file from one measure of the map to the next.
    m_selected = SpaceTree::kNone;
    // m_selected may be an index of the tree before, so it is found anew by location. If the file
    // isn't in this tree, nothing is selected but m_selectedLocation stays, and a later, fuller
    // map can select it again.
    if (folder != SpaceTree::kNone && !m_selectedLocation.isEmpty())
        m_selected = m_tree->find(m_selectedLocation);
    select(m_selected);
    rebuildCrumbs();
    refreshHeader();
    refreshStatus();
    // The subtitle names the measured place, not the folder entered; the breadcrumb shows the way
    // down to that.
    setProperty("windowSubtitle",
                m_maps && !m_maps->place().isEmpty() ? FileSystem::displayPath(m_maps->place()) : QString());
}

// `node` must belong to m_tree or be kNone. Clearing the selection with kNone leaves
// m_selectedLocation as it was, which is what lets showFolder restore it after the next measure;
// callers that want it forgotten empty it themselves.
void SpaceMapView::select(SpaceTree::Index node)
{
    m_selected = node;
    if (node != SpaceTree::kNone && m_tree)
        m_selectedLocation = m_tree->location(node);
    m_syncing = true;
    m_map->setSelected(node);
    // The list shows the folder's own children: a tile deeper in marks the row that holds it.
    SpaceTree::Index row = node;
    // Climbs until the parent is the listed folder. With F listed and F/a/b selected, b's parent
    // is a, so the climb moves to a, whose parent is F: row a is marked while m_selected stays b.
    // A node that isn't below F climbs past the root and ends as kNone.
    while (row != SpaceTree::kNone && m_tree && m_tree->parent(row) != m_model->folder())
        row = m_tree->parent(row);
    const int r = m_model->rowOf(row);
    if (r >= 0) {
        m_list->selectionModel()->setCurrentIndex(m_model->index(r, 0), QItemSelectionModel::ClearAndSelect |
                                                                            QItemSelectionModel::Rows);
        m_list->scrollTo(m_model->index(r, 0));
    } else {
        m_list->selectionModel()->clearSelection();
    }
    m_syncing = false;
    // -1 stands for nothing chosen, since 0 is a size that an empty file can have.
    m_bar->setChosen(node != SpaceTree::kNone && m_tree ? m_tree->size(node) : -1);
}

// Files and kNone are ignored, so callers can pass on whatever was activated. The folder opens
// with nothing selected.
void SpaceMapView::enter(SpaceTree::Index folder)
{
    if (!m_tree || folder == SpaceTree::kNone || !m_tree->isFolder(folder))
        return;
    m_folder = m_tree->location(folder);
    m_selectedLocation = Location();
    showFolder();
}

void SpaceMapView::goUp()
{
    // The step starts from the folder really shown, which may be an ancestor standing in for
    // m_folder. At the tree's root there is nothing to do: the view doesn't leave the measured
    // place.
    const SpaceTree::Index folder = this->folder();
    if (folder == SpaceTree::kNone || folder == m_tree->root())
        return;
    // Back up, the folder just left is the one selected.
    m_selectedLocation = m_tree->location(folder);
    m_folder = m_tree->location(m_tree->parent(folder));
    showFolder();
}

void SpaceMapView::rebuildCrumbs()
{
    // deleteLater is needed because a click on a link leads here through showFolder: the link is
    // still emitting its signal and must outlive it. The lists are emptied at once, so crumbs()
    // doesn't hand out links about to go.
    for (QWidget *part : std::as_const(m_crumbParts))
        part->deleteLater();
    m_crumbParts.clear();
    m_crumbs.clear();
    const SpaceTree::Index folder = this->folder();
    if (folder == SpaceTree::kNone)
        return;
    QList<SpaceTree::Index> path;
    // Climbing from the folder and prepending gives the order from the root down. For a path of
    // three, the first two become links, the last a plain label, with a separator before the
    // second and the third.
    for (SpaceTree::Index at = folder; at != SpaceTree::kNone; at = m_tree->parent(at))
        path.prepend(at);
    const auto nameOf = [this](SpaceTree::Index node) {
        // The root is shown by its full display path, as its place on the disk would otherwise be
        // missing from the breadcrumb.
        return node == m_tree->root() ? FileSystem::displayPath(m_tree->rootLocation()) : m_tree->name(node);
    };
    // The links are made after the map, so Tab would reach them last; they go just before it.
    // setTabOrder ignores a widget that takes no focus, so they follow the last one that does.
    QWidget *tabBefore = m_map->previousInFocusChain();
    while (tabBefore != m_map && tabBefore->focusPolicy() == Qt::NoFocus)
        tabBefore = tabBefore->previousInFocusChain();
    for (qsizetype i = 0; i < path.size(); ++i) {
        const SpaceTree::Index node = path.at(i);
        if (i > 0) {
            auto *separator =
                new StyledLabel(QStringLiteral("›"), Fonts::TextStyle::Callout, StyledLabel::Tone::Secondary);
            m_crumbLayout->addWidget(separator);
            m_crumbParts.append(separator);
        }
        if (i + 1 == path.size()) {
            auto *current = new StyledLabel(nameOf(node), Fonts::TextStyle::Callout);
            m_crumbLayout->addWidget(current);
            m_crumbParts.append(current);
            break;
        }
        auto *link = new LinkButton(nameOf(node));
        //: The breadcrumb's link to a folder above the shown one.
        link->setAccessibleName(tr("Go up to %1").arg(nameOf(node)));
        // The link keeps a Location rather than the index, because only the location still means
        // the same folder in another tree.
        const Location location = m_tree->location(node);
        connect(link, &QPushButton::clicked, this, [this, location] {
            if (!m_tree)
                return;
            m_selectedLocation = Location();
            m_folder = location;
            showFolder();
        });
        m_crumbLayout->addWidget(link);
        m_crumbParts.append(link);
        m_crumbs.append(link);
        // Each link is put after the one before it, so Tab runs through them from left to right
        // and then reaches the map.
        QWidget::setTabOrder(tabBefore, link);
        tabBefore = link;
    }
}

// The size and the findings are both taken for the folder shown, so the two numbers in the header
// speak of the same subtree.
void SpaceMapView::refreshHeader()
{
    const SpaceTree::Index folder = this->folder();
    if (folder == SpaceTree::kNone) {
        m_header->clear();
        m_legend->setCategories({});
        return;
    }
    m_header->setText(headerText(m_findings->bytesBelow(*m_tree, folder), m_tree->size(folder)));
    m_legend->setCategories(m_findings->categoriesBelow(*m_tree, folder));
}

// Sets the status line, the actions and the page from the phase and the tree. It runs on each
// change of phase and also from showFolder, so the amount measured so far grows with each new
// tree.
void SpaceMapView::refreshStatus()
{
    const SpaceMapStore::Phase phase = m_maps ? m_maps->phase() : SpaceMapStore::Phase::Idle;
    const bool measuring = phase == SpaceMapStore::Phase::Measuring;
    m_scanAgain->setEnabled(!measuring && m_maps && !m_maps->place().isEmpty());
    m_stop->setEnabled(measuring);
    m_spinner->setVisible(measuring);

    QString status;
    QString action;
    if (measuring) {
        status = m_tree && !m_tree->isEmpty()
                     //: While the walk goes on: what it measured so far.
                     ? tr("Measuring… %1 so far").arg(Format::byteCount(m_tree->size(m_tree->root())))
                     : tr("Measuring…");
        action = tr("Stop");
    } else if (phase == SpaceMapStore::Phase::Cancelled) {
        status = tr("Stopped before the end: the map shows what was measured.");
        action = tr("Scan Again");
    } else if (m_fromBefore) {
        status = tr("This map is from your last visit.");
        action = tr("Scan Again");
    }
    m_status->setText(status);
    m_status->setVisible(!status.isEmpty());
    m_statusAction->setText(action);
    m_statusAction->setAccessibleName(action);
    m_statusAction->setVisible(!action.isEmpty());

    const Location place = m_maps ? m_maps->place() : Location();
    // A tree with anything in it wins over the phase: a partial map stays in view while measuring
    // goes on and after it was stopped. The empty page serves only when there is nothing to draw.
    if (m_tree && !m_tree->isEmpty()) {
        m_content->setCurrentWidget(m_mapPage);
    } else if (measuring) {
        m_empty->set(QString::fromLatin1(kSymbol), Tints::color(Tints::Named::Teal), tr("Measuring…"),
                     place.isEmpty() ? QString() : FileSystem::displayPath(place), true);
        m_content->setCurrentWidget(m_empty);
    } else if (phase == SpaceMapStore::Phase::Idle) {
        // Stopped before anything was measured, or not started yet.
        m_empty->set(QString::fromLatin1(kSymbol), Tints::color(Tints::Named::Teal), tr("Not measured yet"),
                     tr("Choose Scan Again to see where the space of this place goes."), false);
        m_content->setCurrentWidget(m_empty);
    } else {
        m_empty->set(QString::fromLatin1(kSymbol), Tints::color(Tints::Named::Gray),
                     tr("Nothing to map here"), tr("This place is empty, or it can’t be read."), false);
        m_content->setCurrentWidget(m_empty);
    }
}

CleanConfirmation *SpaceMapView::confirmation() const
{
    return m_confirmation;
}

// exec() holds this call until the menu closes, so the menu can live on the stack; m_menu is a
// QPointer and turns null by itself when it goes.
void SpaceMapView::showContextMenu(SpaceTree::Index node, const QPoint &globalPosition)
{
    if (!m_tree || node == SpaceTree::kNone)
        return;
    // Copied here so that showing the file works even if a new tree replaces m_tree while the menu
    // is open.
    const Location location = m_tree->location(node);
    QMenu menu(this);
    m_menu = &menu;
    connect(menu.addAction(Wording::text(Wording::Text::ShowInFileManager)), &QAction::triggered, this,
            [location] { Workspace::revealInFileManager(location); });
    QAction *trash = menu.addAction(tr("Move to Trash…"));
    trash->setEnabled(m_store && !m_store->isTrashingItems());
    connect(trash, &QAction::triggered, this, [this, node] { confirmTrash(node); });
    menu.addSeparator();
    QAction *again = menu.addAction(tr("Scan Again"));
    again->setEnabled(m_scanAgain->isEnabled());
    // Going through the toolbar's action keeps the restart, with its reset of m_fromBefore, in one
    // place.
    connect(again, &QAction::triggered, m_scanAgain, &QAction::trigger);
    menu.exec(globalPosition);
}

// Does nothing while another question is open or a move is running, and refuses the root, which is
// the measured place itself.
void SpaceMapView::confirmTrash(SpaceTree::Index node)
{
    if (!m_store || !m_tree || m_confirmation || m_store->isTrashingItems() || node == SpaceTree::kNone ||
        node == m_tree->root())
        return;
    // The item carries its own location, name and size, so the answer can be acted on even if the
    // tree has been replaced by then.
    CleanItem item;
    item.id = m_tree->location(node);
    item.name = m_tree->name(node);
    item.size = m_tree->size(node);
    // Kept in a member because the answer needs the same list the dialog showed. The test of
    // m_confirmation above keeps a second question from overwriting it meanwhile.
    m_openApps = CleanerStore::appsUsing({item});
    auto *dialog = new CleanConfirmation(m_openApps, 1, item.size, 0, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_confirmation = dialog;
    connect(dialog, &CleanConfirmation::chosen, this, [this, item](CleanConfirmation::Choice choice) {
        // Cleared at the answer rather than at the dialog's deletion, so another question can be
        // asked straight away.
        m_confirmation = nullptr;
        if (!m_store || choice == CleanConfirmation::Choice::Cancel)
            return;
        // The open apps are handed over only for QuitAndMove; any other choice but Cancel moves
        // the item with an empty list.
        m_store->trash({item}, choice == CleanConfirmation::Choice::QuitAndMove
                                   ? m_openApps
                                   : QList<RunningApplication>());
    });
    // open() returns at once, so the answer arrives later through `chosen`, which must be
    // connected before this.
    dialog->open();
}
