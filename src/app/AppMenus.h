#pragma once

#include <QObject>
#include <QPointer>

class CleanerStore;
class MainWindow;
class QAction;
class Updater;

// The menu bar of the main window: File (Scan Everything, Uninstall an App…, Settings…, Close, Quit),
// View (the sidebar command) and Help (About, Check for Updates…), with their shortcuts and the
// enabled states that follow the store and the updater.
class AppMenus : public QObject
{
    Q_OBJECT
public:
    AppMenus(MainWindow *window, CleanerStore *store, Updater *updater, QObject *parent = nullptr);

    QAction *scanEverything() const { return m_scanEverything; }
    QAction *uninstallApp() const { return m_uninstallApp; }
    QAction *settings() const { return m_settings; }
    QAction *checkForUpdates() const { return m_checkForUpdates; }
    QAction *about() const { return m_about; }
    QAction *closeWindow() const { return m_closeWindow; }
    QAction *quit() const { return m_quit; }

Q_SIGNALS:
    void settingsRequested();

private:
    void refresh();
    void showAbout();

    QPointer<MainWindow> m_window;
    QPointer<CleanerStore> m_store;
    QPointer<Updater> m_updater;
    QAction *m_scanEverything;
    QAction *m_uninstallApp;
    QAction *m_settings;
    QAction *m_checkForUpdates;
    QAction *m_about;
    QAction *m_closeWindow;
    QAction *m_quit;
};
