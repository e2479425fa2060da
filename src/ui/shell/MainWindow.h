#pragma once

#include "core/Destination.h"
#include "ui/shell/Updater.h"
#include "uninstaller/UninstallerStore.h"

#include <QMainWindow>
#include <QPointer>

#include <optional>

class CleanerStore;
class QAction;
class QLabel;
class QSplitter;
class QToolBar;
class QVBoxLayout;
class SidebarView;
class SpaceMapStore;

// The one main window: the sidebar of destinations and the detail pane of the chosen one. The
// detail pane is rebuilt whenever the destination changes, so a screen's own state (filter text,
// open dialogs) starts fresh each time. A screen tells the window its title through its
// windowTitle, an optional subtitle through the "windowSubtitle" property and its toolbar items
// through its actions().
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow(CleanerStore *store, UninstallerStore *uninstaller, Updater *updater,
               QWidget *parent = nullptr);

    // Nothing means the Overview is shown with no sidebar row marked.
    std::optional<Destination> destination() const { return m_destination; }
    void setDestination(const std::optional<Destination> &destination);

    QWidget *detailWidget() const { return m_detail; }
    SidebarView *sidebar() const { return m_sidebar; }
    SpaceMapStore *spaceMaps() const { return m_spaceMaps; }
    QToolBar *toolBar() const { return m_toolBar; }
    QAction *toggleSidebarAction() const { return m_toggleSidebar; }
    QString screenTitle() const;
    QString screenSubtitle() const;

    static constexpr QSize minimumContentSize{820, 540};
    static constexpr QSize defaultSize{1040, 680};
    static constexpr int sidebarMinimumWidth = 200;
    static constexpr int sidebarIdealWidth = 220;
    static constexpr int sidebarMaximumWidth = 280;

Q_SIGNALS:
    void destinationChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The one place a destination becomes a screen.
    QWidget *createDetail(const Destination &destination);
    void showDetail(const Destination &destination);
    void syncScreenChrome();
    void setSidebarShown(bool shown);

    QPointer<CleanerStore> m_store;
    QPointer<UninstallerStore> m_uninstaller;
    QPointer<Updater> m_updater;
    // The maps of the places looked at, kept while the window lives so a second visit shows them at once.
    SpaceMapStore *m_spaceMaps;
    std::optional<Destination> m_destination;
    std::optional<Destination> m_shownDetail;
    QSplitter *m_splitter;
    SidebarView *m_sidebar;
    QWidget *m_detailHost;
    QVBoxLayout *m_detailLayout;
    QWidget *m_detail = nullptr;
    QToolBar *m_toolBar;
    QAction *m_toggleSidebar;
    QLabel *m_title;
    QLabel *m_subtitle;
    QList<QAction *> m_screenActions;
};
