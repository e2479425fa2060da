#pragma once

#include "fs/SpaceTree.h"
#include "platform/Location.h"
#include "platform/RunningApplication.h"
#include "ui/spacemap/MapFindings.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <memory>

class CleanConfirmation;
class CleanerStore;
class EmptyState;
class LinkButton;
class ProgressSpinner;
class QAction;
class QHBoxLayout;

class QStackedWidget;
class QTreeView;
class SpaceMapBar;
class SpaceMapLegend;
class SpaceMapModel;
class SpaceMapStore;
class StyledLabel;
class TreemapView;

// Where the space of a place goes: the treemap of the shown folder beside the list of its children,
// largest first, sharing one selection; a breadcrumb and Backspace go up, Return or a double click
// go in. What the categories found is marked on the map and summed in the header. A tile or row
// can be shown in the file manager or moved to the Trash through the same flow as a clean. The map
// fills in while the place is measured; the place's last map shows at once on a later visit.
class SpaceMapView : public QWidget
{
    Q_OBJECT
public:
    SpaceMapView(CleanerStore *store, SpaceMapStore *maps, QWidget *parent = nullptr);

    // "3.2 GB of 41 GB here is ready to clean", or the folder's size alone when nothing is.
    static QString headerText(qint64 ready, qint64 total);

    // Shows `place` from its top.
    void showPlace(const Location &place);
    // Enters `folder` of the shown map; goes up with the breadcrumb or Backspace.
    void enter(SpaceTree::Index folder);
    void goUp();
    // The shown folder's location (the place itself at first).
    const Location &folderLocation() const { return m_folder; }
    SpaceTree::Index folder() const;
    SpaceTree::Index selected() const { return m_selected; }
    void select(SpaceTree::Index node);

    // The same question as a clean's before `node` goes to the Trash.
    void confirmTrash(SpaceTree::Index node);
    CleanConfirmation *confirmation() const;

    TreemapView *map() const { return m_map; }
    QTreeView *list() const { return m_list; }
    SpaceMapModel *model() const { return m_model; }
    StyledLabel *header() const { return m_header; }
    SpaceMapLegend *legend() const { return m_legend; }
    SpaceMapBar *bar() const { return m_bar; }
    QAction *placeAction() const { return m_placeAction; }
    QAction *homeAction() const { return m_home; }
    QAction *computerAction() const { return m_computer; }
    QAction *chooseFolderAction() const { return m_chooseFolder; }
    QAction *scanAgainAction() const { return m_scanAgain; }
    QAction *stopAction() const { return m_stop; }
    // The breadcrumb's links, from the place down to the shown folder's parent.
    QList<LinkButton *> crumbs() const { return m_crumbs; }
    // The menu a tile or row opens; built by showContextMenu and alive while open.
    QMenu *contextMenu() const { return m_menu; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refreshTree();
    void refreshFindings();
    std::shared_ptr<const MapFindings> findings() const;
    void refreshStatus();
    void refreshHeader();
    void rebuildCrumbs();
    void showFolder();
    void showContextMenu(SpaceTree::Index node, const QPoint &globalPosition);
    void chooseFolder();

    QPointer<CleanerStore> m_store;
    QPointer<SpaceMapStore> m_maps;
    std::shared_ptr<const SpaceTree> m_tree;
    std::shared_ptr<const MapFindings> m_findings;
    Location m_folder;
    SpaceTree::Index m_selected = SpaceTree::kNone;
    Location m_selectedLocation;
    bool m_syncing = false;
    // The map shown came from an earlier visit and hasn't been measured again since.
    bool m_fromBefore = false;
    bool m_awaitingPutBack = false;
    QPointer<CleanConfirmation> m_confirmation;
    QList<RunningApplication> m_openApps;
    QPointer<QMenu> m_menu;

    QHBoxLayout *m_crumbLayout;
    QList<LinkButton *> m_crumbs;
    QList<QWidget *> m_crumbParts;
    StyledLabel *m_header;
    ProgressSpinner *m_spinner;
    StyledLabel *m_status;
    LinkButton *m_statusAction;
    QStackedWidget *m_content;
    EmptyState *m_empty;
    QWidget *m_mapPage;
    TreemapView *m_map;
    QTreeView *m_list;
    SpaceMapModel *m_model;
    SpaceMapLegend *m_legend;
    SpaceMapBar *m_bar;

    QMenu *m_placeMenu;
    QAction *m_placeAction;
    QAction *m_home;
    QAction *m_computer;
    QAction *m_chooseFolder;
    QAction *m_scanAgain;
    QAction *m_stop;
};
