#pragma once

#include "ui/settings/SettingsWindow.h"

#include <QObject>
#include <QPointer>

class AppMenus;
class BatchPutBack;
class CleanerStore;
class MainWindow;
class UninstallerStore;
class Updater;

// The application object: owns, for the life of the process, the one CleanerStore, the one
// UninstallerStore and the one Updater that every window shares, the main window and its menus, and
// the Settings window once it has been opened. Quitting follows QApplication's default: the program
// ends when its last window closes; running scans are not awaited.
class Application : public QObject
{
    Q_OBJECT
public:
    explicit Application(QObject *parent = nullptr);
    ~Application() override;

    CleanerStore *store() const { return m_store; }
    UninstallerStore *uninstaller() const { return m_uninstaller; }
    Updater *updater() const { return m_updater; }
    MainWindow *mainWindow() const { return m_mainWindow; }
    AppMenus *menus() const { return m_menus; }
    // Nothing until Settings is first opened.
    SettingsWindow *settingsWindow() const { return m_settingsWindow; }

    // Shows the main window and runs the day's automatic update check when one is due.
    void start();
    void showSettings();

private:
    // One Put Back for the clean and uninstall flows.
    BatchPutBack *m_putBack;
    CleanerStore *m_store;
    UninstallerStore *m_uninstaller;
    Updater *m_updater;
    MainWindow *m_mainWindow;
    AppMenus *m_menus;
    QPointer<SettingsWindow> m_settingsWindow;
};
