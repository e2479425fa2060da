/*
 * Creates the stores, the updater, the main window and its menus in order of dependence, with the
 * shared put-back object first, and makes the Settings window on demand.
 */
#include "Application.h"

#include "app/AppMenus.h"
#include "core/CleanerStore.h"
#include "trash/BatchPutBack.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Updater.h"
#include "uninstaller/UninstallerStore.h"

Application::Application(QObject *parent)
    : QObject(parent), m_putBack(new BatchPutBack(this)), m_store(new CleanerStore(m_putBack, this)),
      m_uninstaller(new UninstallerStore(UninstallerStore::Services::platform(), m_putBack, this)),
      m_updater(new Updater(this))
{
    m_mainWindow = new MainWindow(m_store, m_uninstaller, m_updater);
    m_mainWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    m_menus = new AppMenus(m_mainWindow, m_store, m_updater, this);
    connect(m_menus, &AppMenus::settingsRequested, this, &Application::showSettings);
}

Application::~Application()
{
    // Neither window is given a parent, so both are deleted here, before QObject's destructor
    // deletes the stores and the updater they were handed.
    delete m_settingsWindow;
    delete m_mainWindow;
}

void Application::start()
{
    m_mainWindow->show();
    m_updater->checkIfDue();
}

void Application::showSettings()
{
    // The QPointer turns null if the window is destroyed, and the next request then builds a new
    // one.
    if (!m_settingsWindow)
        m_settingsWindow = new SettingsWindow(m_store, m_updater);
    m_settingsWindow->show();
    m_settingsWindow->raise();
    m_settingsWindow->activateWindow();
}
