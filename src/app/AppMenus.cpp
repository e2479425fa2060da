/*
 * Builds the File, View and Help menus on the main window's own menu bar and ties their commands
 * to the objects that carry them out. Scans and update checks go straight to the store and the
 * updater, the uninstaller is asked for through a notification, and the settings command only
 * emits a signal for the owner to connect. The two commands that depend on the store or the
 * updater get their enabled state from refresh(), which runs once at the end of construction and
 * again on each change signal.
 */
#include "AppMenus.h"

#include "core/CleanerStore.h"
#include "platform/Identity.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/NotificationCenter.h"
#include "ui/shell/Updater.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

AppMenus::AppMenus(MainWindow *window, CleanerStore *store, Updater *updater, QObject *parent)
    : QObject(parent), m_window(window), m_store(store), m_updater(updater)
{
    QMenuBar *bar = window->menuBar();

    QMenu *file = bar->addMenu(tr("&File"));
    // In place of New: the main window exists once, so there is no New Window.
    m_scanEverything = file->addAction(tr("Scan Everything"));
    m_scanEverything->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    m_uninstallApp = file->addAction(tr("Uninstall an App…"));
    m_uninstallApp->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
    file->addSeparator();
    m_settings = file->addAction(tr("Settings…"));
    m_settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    // An explicit role places the item in the macOS application menu; without one Qt guesses from
    // the text, which a translation changes.
    m_settings->setMenuRole(QAction::PreferencesRole);
    file->addSeparator();
    m_closeWindow = file->addAction(tr("Close Window"));
    m_closeWindow->setShortcut(QKeySequence::Close);
    m_quit = file->addAction(tr("Quit"));
    m_quit->setShortcut(QKeySequence::Quit);
    m_quit->setMenuRole(QAction::QuitRole);

    QMenu *view = bar->addMenu(tr("&View"));
    view->addAction(window->toggleSidebarAction());

    QMenu *help = bar->addMenu(tr("&Help"));
    m_about = help->addAction(tr("About %1").arg(QString::fromUtf8(Identity::displayName)));
    m_about->setMenuRole(QAction::AboutRole);
    m_checkForUpdates = help->addAction(tr("Check for Updates…"));
    m_checkForUpdates->setMenuRole(QAction::ApplicationSpecificRole);

    connect(m_scanEverything, &QAction::triggered, this, [this] {
        // Tested again on triggering, because the enabled state is only as fresh as the last
        // phasesChanged.
        if (m_store && !m_store->isBusy())
            m_store->scanEverything();
    });
    connect(m_uninstallApp, &QAction::triggered, this,
            [] { NotificationCenter::defaultCenter().post(NotificationCenter::showUninstaller); });
    connect(m_settings, &QAction::triggered, this, &AppMenus::settingsRequested);
    connect(m_closeWindow, &QAction::triggered, this, [] {
        // Acts on whichever window is active, not on m_window, and does nothing when none is.
        if (QWidget *active = QApplication::activeWindow())
            active->close();
    });
    // Queued, so the action's own signal has been fully delivered before the application starts to
    // quit.
    connect(m_quit, &QAction::triggered, qApp, &QApplication::quit, Qt::QueuedConnection);
    connect(m_about, &QAction::triggered, this, &AppMenus::showAbout);
    connect(m_checkForUpdates, &QAction::triggered, this, [this] {
        if (m_updater)
            m_updater->checkForUpdates();
    });

    connect(store, &CleanerStore::phasesChanged, this, &AppMenus::refresh);
    connect(updater, &Updater::canCheckChanged, this, &AppMenus::refresh);
    // The signals report changes only, so the starting state has to be set here.
    refresh();
}

void AppMenus::refresh()
{
    // A store or updater that has been deleted reads as null through its QPointer and leaves its
    // command disabled.
    m_scanEverything->setEnabled(m_store && !m_store->isBusy());
    m_checkForUpdates->setEnabled(m_updater && m_updater->canCheck());
}

void AppMenus::showAbout()
{
    const QString name = QString::fromUtf8(Identity::displayName);
    // The text is shown as HTML, so both values are escaped to keep a "<" or "&" in them from
    // being read as markup.
    QMessageBox::about(
        m_window, tr("About %1").arg(name),
        tr("<h3>%1</h3><p>Version %2</p><p>Finds reclaimable space in your home folder and moves "
           "what you choose to the Trash.</p>")
            .arg(name.toHtmlEscaped(), QString::fromUtf8(Identity::version).toHtmlEscaped()));
}
