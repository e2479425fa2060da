#pragma once

#include "ui/widgets/ConfirmationDialog.h"

#include <QBasicTimer>
#include <QPointer>
#include <QWidget>

class AppHeader;
class AppListModel;
class AppRowDelegate;
class EmptyState;
class FootprintModel;
class ProgressSpinner;
class QAction;
class QLineEdit;
class QListView;
class QStackedWidget;
class UninstallBar;
class UninstallerStore;

// The Uninstaller screen: the installed applications with their sizes on the left (filtered by
// name), the chosen one with the files it keeps and the uninstall bar on the right, or the outcome
// of the last uninstall, or a prompt to choose. Its window title is "Uninstaller", its subtitle the
// number of applications, its toolbar items "Reload" and the "Filter Apps" field (the widget's
// actions()). Reads and changes only the shared UninstallerStore; the filter text and the open
// confirmation are its own.
class UninstallerView : public QWidget
{
    Q_OBJECT
public:
    enum class Detail
    {
        App,
        Uninstalled,
        ChooseApp
    };

    explicit UninstallerView(UninstallerStore *store, QWidget *parent = nullptr);

    // The app list is this wide, but gives up to 60 points to the chosen app's side in a narrow
    // window so its header and file rows keep their texts whole.
    static constexpr int listWidestWidth = 280;
    static constexpr int listNarrowestWidth = 220;
    static int listWidth(int viewWidth);

    QLineEdit *searchField() const { return m_search; }
    QAction *reloadAction() const { return m_reload; }
    AppListModel *appModel() const { return m_appModel; }
    QListView *appList() const { return m_appList; }
    bool showsAppListSpinner() const;
    Detail detail() const;
    AppHeader *header() const { return m_header; }
    FootprintModel *fileModel() const { return m_fileModel; }
    QListView *fileList() const { return m_fileList; }
    bool showsFilesSpinner() const;
    UninstallBar *bar() const { return m_bar; }
    EmptyState *emptyState() const { return m_empty; }
    // The confirmation while it is open, else null.
    ConfirmationDialog *confirmation() const { return m_confirmation; }

    // Asks before uninstalling what is selected; what "Uninstall…" does.
    void confirmUninstall();
    // Asks whether the package manager may take the other packages the chosen app's removal would take.
    void confirmPackages();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void refresh();
    void syncListSelection();
    void updateSpinnerTimer();
    void showFileMenu(const QPoint &position);

    QPointer<UninstallerStore> m_store;
    QLineEdit *m_search;
    QAction *m_reload;
    QStackedWidget *m_listPages;
    ProgressSpinner *m_listSpinner;
    AppListModel *m_appModel;
    AppRowDelegate *m_appDelegate;
    QListView *m_appList;
    QStackedWidget *m_detailPages;
    QWidget *m_appPage;
    AppHeader *m_header;
    QStackedWidget *m_filePages;
    ProgressSpinner *m_filesSpinner;
    FootprintModel *m_fileModel;
    QListView *m_fileList;
    UninstallBar *m_bar;
    EmptyState *m_empty;
    QPointer<ConfirmationDialog> m_confirmation;
    QBasicTimer m_spinnerTimer;
    int m_spinnerFrame = 0;
    bool m_syncingSelection = false;
};
