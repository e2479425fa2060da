#pragma once

#include <QPointer>
#include <QTabWidget>

class CleanerStore;
class FolderList;
class KeptList;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class StyledLabel;
class Updater;

// The Settings window's content: "General" (scan thresholds, Full Disk Access, updates),
// "Folders" (the folders searched, and the duplicates' reference folders) and "Keep" (the folders
// never scanned and the items always kept). Pickers and lists read and write the preferences directly and
// follow changes made elsewhere; the access row follows the store's last probe and the update rows
// follow the Updater.
class SettingsView : public QTabWidget
{
    Q_OBJECT
public:
    // `version` is the program's short version string, empty when it has none.
    SettingsView(CleanerStore *store, Updater *updater, const QString &version, QWidget *parent = nullptr);

    static constexpr int width = 500;

    QComboBox *largeFilePicker() const { return m_largeFiles; }
    QComboBox *downloadsPicker() const { return m_downloads; }
    QWidget *accessGrantedLabel() const { return m_accessGranted; }
    QPushButton *openAccessSettingsButton() const { return m_openAccessSettings; }
    StyledLabel *accessFooter() const { return m_accessFooter; }
    QCheckBox *automaticChecksToggle() const { return m_automaticChecks; }
    QLabel *versionLabel() const { return m_version; }
    QPushButton *checkNowButton() const { return m_checkNow; }
    FolderList *projectFolders() const { return m_projectFolders; }
    FolderList *duplicateFolders() const { return m_duplicateFolders; }
    FolderList *referenceFolders() const { return m_referenceFolders; }
    FolderList *excludedFolders() const { return m_excludedFolders; }
    KeptList *keptItems() const { return m_keptItems; }

private:
    QWidget *makeGeneralTab(const QString &version);
    QWidget *makeFoldersTab();
    QWidget *makeKeepTab();
    QComboBox *makePicker(const QString &key, const QList<std::pair<QString, int>> &choices, QWidget *parent);
    void refreshAccess();
    void refreshUpdater();

    QPointer<CleanerStore> m_store;
    QPointer<Updater> m_updater;
    QComboBox *m_largeFiles = nullptr;
    QComboBox *m_downloads = nullptr;
    QWidget *m_accessGranted = nullptr;
    QPushButton *m_openAccessSettings = nullptr;
    StyledLabel *m_accessFooter = nullptr;
    QCheckBox *m_automaticChecks = nullptr;
    QLabel *m_version = nullptr;
    QPushButton *m_checkNow = nullptr;
    FolderList *m_projectFolders = nullptr;
    FolderList *m_duplicateFolders = nullptr;
    FolderList *m_referenceFolders = nullptr;
    FolderList *m_excludedFolders = nullptr;
    KeptList *m_keptItems = nullptr;
};
