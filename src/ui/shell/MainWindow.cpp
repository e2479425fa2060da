/*
 * Builds the main window's toolbar, sidebar and detail pane, and swaps the screen in that pane as
 * the destination changes. Requests from the sidebar, the Overview screen and NotificationCenter
 * end in setDestination, which marks the sidebar row and has showDetail replace the screen.
 * syncScreenChrome then copies the screen's title, subtitle and actions into the toolbar, once
 * when the screen is shown and again when eventFilter sees one of them change. m_screenActions
 * remembers which toolbar actions came from the screen, so that they can be taken out again.
 */
#include "MainWindow.h"

#include "core/CleanerStore.h"
#include "core/SpaceMapStore.h"
#include "platform/Identity.h"
#include "ui/category/CategoryView.h"
#include "ui/overview/OverviewView.h"
#include "ui/shell/NotificationCenter.h"
#include "ui/shell/SidebarView.h"
#include "ui/spacemap/SpaceMapView.h"
#include "ui/uninstaller/UninstallerView.h"
#include "ui/widgets/StyledLabel.h"
#include "ui/widgets/Symbols.h"
#include "ui/widgets/Tints.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

MainWindow::MainWindow(CleanerStore *store, UninstallerStore *uninstaller, Updater *updater, QWidget *parent)
    : QMainWindow(parent), m_store(store), m_uninstaller(uninstaller), m_updater(updater),
      m_spaceMaps(new SpaceMapStore(this))
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QString::fromUtf8(Identity::displayName));
    setUnifiedTitleAndToolBarOnMac(true);

    m_toolBar = new QToolBar(tr("Toolbar"), this);
    m_toolBar->setObjectName(QStringLiteral("toolbar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(18, 18));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // PreventContextMenu also keeps a right-click from passing on to QMainWindow, whose default
    // menu would offer to hide the toolbar.
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    m_toggleSidebar = new QAction(Symbols::icon(QStringLiteral("sidebar.left")), tr("Hide Sidebar"), this);
    m_toggleSidebar->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    m_toggleSidebar->setToolTip(tr("Hide or show the sidebar"));
    m_toolBar->addAction(m_toggleSidebar);
    if (auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(m_toggleSidebar))) {
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setFocusPolicy(Qt::TabFocus);
    }

    auto *titles = new QWidget(m_toolBar);
    auto *titleLayout = new QVBoxLayout(titles);
    titleLayout->setContentsMargins(10, 0, 10, 0);
    titleLayout->setSpacing(0);
    m_title = new StyledLabel(QString(), Fonts::TextStyle::Headline, StyledLabel::Tone::Primary, titles);
    m_subtitle = new StyledLabel(QString(), Fonts::TextStyle::Caption, StyledLabel::Tone::Secondary, titles);
    titleLayout->addStretch(1);
    titleLayout->addWidget(m_title);
    titleLayout->addWidget(m_subtitle);
    titleLayout->addStretch(1);
    // Room for the subtitle whether a screen has one or not, so the toolbar, and the sidebar under
    // it, stay in place from screen to screen.
    titles->setFixedHeight(QFontMetrics(m_title->font()).height() +
                           QFontMetrics(m_subtitle->font()).height());
    m_toolBar->addWidget(titles);
    // Takes up the spare width, so the screen's actions, which syncScreenChrome appends after it,
    // sit at the toolbar's far end.
    auto *spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    // Dragging the handle cannot shrink the sidebar to nothing, so hiding it goes through
    // setSidebarShown and the action's text stays in step.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(1);
    m_sidebar = new SidebarView(store, updater, QString::fromUtf8(Identity::version), m_splitter);
    // Wide enough for its longest row in the running font, whatever the window's size.
    const int sidebarFit = m_sidebar->preferredWidth();
    // Raising both limits keeps the maximum from falling below the minimum: a fit of 240 allows
    // 240 to 280, a fit of 300 pins the sidebar at 300.
    m_sidebar->setMinimumWidth(std::max(sidebarMinimumWidth, sidebarFit));
    m_sidebar->setMaximumWidth(std::max(sidebarMaximumWidth, sidebarFit));
    m_detailHost = new QWidget(m_splitter);
    m_detailHost->setBackgroundRole(QPalette::Base);
    m_detailHost->setAutoFillBackground(true);
    m_detailLayout = new QVBoxLayout(m_detailHost);
    m_detailLayout->setContentsMargins(0, 0, 0, 0);
    m_detailLayout->setSpacing(0);
    // This order gives the indexes used below: 0, the sidebar, keeps its width as the window
    // grows, and 1 takes the difference.
    m_splitter->addWidget(m_sidebar);
    m_splitter->addWidget(m_detailHost);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    const int sidebarWidth = std::max(sidebarIdealWidth, sidebarFit);
    m_splitter->setSizes({sidebarWidth, defaultSize.width() - sidebarWidth});
    m_splitter->setMinimumSize(minimumContentSize);
    setCentralWidget(m_splitter);
    resize(defaultSize);

    // isHidden() tells whether the sidebar itself was hidden; isVisible() would also be false
    // while the whole window is off screen.
    connect(m_toggleSidebar, &QAction::triggered, this, [this] { setSidebarShown(m_sidebar->isHidden()); });
    connect(m_sidebar, &SidebarView::destinationChosen, this,
            [this](const std::optional<Destination> &destination) { setDestination(destination); });
    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, this,
            [this](const QString &name) {
                if (name == NotificationCenter::showUninstaller)
                    setDestination(Destination::uninstaller());
            });
    // Coming back to the program (for instance from the settings that grant access) re-reads the
    // disk and the access state.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && m_store)
            m_store->refreshStatus();
    });

    // Comes last because it already uses the sidebar, the toolbar labels and the detail layout
    // built above.
    setDestination(Destination::overview());
}

// Going from no destination to the Overview counts as a change and emits the signal, yet
// showDetail keeps the current screen, since both stand for the Overview there. The signal goes
// out last, when the sidebar and the screen already match the new value.
void MainWindow::setDestination(const std::optional<Destination> &destination)
{
    const bool changed = destination != m_destination;
    m_destination = destination;
    m_sidebar->setDestination(destination);
    showDetail(destination.value_or(Destination::overview()));
    if (changed)
        Q_EMIT destinationChanged();
}

// Returns a new widget without a parent; showDetail puts it into the detail layout, which makes
// m_detailHost its owner.
QWidget *MainWindow::createDetail(const Destination &destination)
{
    switch (destination.kind()) {
    case Destination::Kind::Overview: {
        auto *overview = new OverviewView(m_store);
        connect(overview, &OverviewView::openDestination, this,
                [this](const Destination &d) { setDestination(d); });
        return overview;
    }
    case Destination::Kind::SpaceMap:
        return new SpaceMapView(m_store, m_spaceMaps);
    case Destination::Kind::Category: {
        return new CategoryView(m_store, destination.categoryValue());
    }
    case Destination::Kind::Uninstaller:
        return new UninstallerView(m_uninstaller);
    }
    return nullptr;
}

void MainWindow::showDetail(const Destination &destination)
{
    // Choosing the destination already on show keeps the screen and its state instead of
    // rebuilding it.
    if (m_detail && m_shownDetail == destination)
        return;
    // The actions leave the toolbar while the old screen still exists, and the cleared list holds
    // no pointers to them once it is gone.
    for (QAction *action : std::as_const(m_screenActions))
        m_toolBar->removeAction(action);
    m_screenActions.clear();
    if (m_detail) {
        m_detail->removeEventFilter(this);
        m_detail->hide();
        // Deletion waits for the event loop because the old screen may be the caller:
        // OverviewView's openDestination signal leads here, and deleting it at once would destroy
        // it in the middle of its own code.
        m_detail->deleteLater();
    }
    m_detail = createDetail(destination);
    m_shownDetail = destination;
    m_detailLayout->addWidget(m_detail);
    m_detail->installEventFilter(this);
    m_detail->show();
    // The filter was installed only after the screen was constructed, so a title or actions set in
    // its constructor raised no event here and must be read once directly.
    syncScreenChrome();
}

QString MainWindow::screenTitle() const
{
    return m_detail ? m_detail->windowTitle() : QString();
}

// A screen that never sets the property yields an invalid QVariant, which turns into an empty
// string.
QString MainWindow::screenSubtitle() const
{
    return m_detail ? m_detail->property("windowSubtitle").toString() : QString();
}

void MainWindow::syncScreenChrome()
{
    const QString title = screenTitle();
    setWindowTitle(title.isEmpty() ? QString::fromUtf8(Identity::displayName) : title);
    m_title->setText(title);
    const QString subtitle = screenSubtitle();
    m_subtitle->setText(subtitle);
    // With the subtitle hidden, the stretches above and below centre the title alone in the fixed
    // height.
    m_subtitle->setVisible(!subtitle.isEmpty());

    const QList<QAction *> actions = m_detail ? m_detail->actions() : QList<QAction *>();
    // Compares pointers and order, so a mere title change leaves the toolbar buttons, and the
    // focus one may hold, alone.
    if (actions != m_screenActions) {
        for (QAction *action : std::as_const(m_screenActions))
            m_toolBar->removeAction(action);
        m_screenActions = actions;
        m_toolBar->addActions(actions);
        for (QAction *action : actions) {
            // Separators and actions that bring their own widget have no QToolButton and are
            // passed over.
            auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(action));
            if (!button)
                continue;
            // A press opens the menu at once, without triggering the action itself.
            if (action->menu())
                button->setPopupMode(QToolButton::InstantPopup);
            // A toolbar's buttons take no focus by default; these are the screen's commands, so
            // Tab reaches them and Space presses them or opens their menu.
            button->setFocusPolicy(Qt::TabFocus);
        }
    }
}

// Only looks on: the event still goes to the base class and on to the screen. Any dynamic property
// triggers a sync, not just the subtitle, which costs little because syncScreenChrome leaves
// unchanged actions in place.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_detail) {
        switch (event->type()) {
        case QEvent::WindowTitleChange:
        case QEvent::DynamicPropertyChange:
        case QEvent::ActionAdded:
        case QEvent::ActionRemoved:
            syncScreenChrome();
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The action's text names what the next trigger will do, so it reads "Show Sidebar" while the
// sidebar is hidden.
void MainWindow::setSidebarShown(bool shown)
{
    m_sidebar->setVisible(shown);
    m_toggleSidebar->setText(shown ? tr("Hide Sidebar") : tr("Show Sidebar"));
}
