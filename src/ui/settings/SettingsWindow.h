#pragma once

#include <QPointer>
#include <QWidget>

class CleanerStore;
class Updater;

// The Settings window. The application creates it once, the first time the Settings command is
// chosen, and shows the same window afterwards.
class SettingsWindow : public QWidget
{
    Q_OBJECT
public:
    SettingsWindow(CleanerStore *store, Updater *updater, QWidget *parent = nullptr);

private:
    QPointer<CleanerStore> m_store;
    QPointer<Updater> m_updater;
};
