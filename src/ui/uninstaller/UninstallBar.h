#pragma once

#include <QPointer>
#include <QWidget>

class LinkButton;
class ProgressSpinner;
class ProminentButton;
class QMessageBox;
class QPushButton;
class QShortcut;
class QStackedWidget;
class StyledLabel;
class SymbolView;
class TabularLabel;
class UninstallerStore;

// The bar at the bottom of the chosen application: how many files are selected and their size with
// "Uninstall…", or, after an uninstall and until "Done", what it moved and what it could not.
// "Uninstall…" (or Return) asks the screen for its confirmation through uninstallRequested(); the
// bar owns the alert that lists the failures.
class UninstallBar : public QWidget
{
    Q_OBJECT
public:
    explicit UninstallBar(UninstallerStore *store, QWidget *parent = nullptr);

    // The first 8 failures of the last result, one per line.
    static QString failuresText(const UninstallerStore &store);
    static constexpr int shownFailures = 8;

    bool showsResult() const;
    QString selectionText() const;
    QString sizeText() const;
    QString resultText() const;
    QString resultSymbol() const;
    ProminentButton *uninstallButton() const { return m_uninstall; }
    ProgressSpinner *spinner() const { return m_spinner; }
    LinkButton *failuresButton() const { return m_failures; }
    QPushButton *doneButton() const { return m_done; }
    // The failures alert while it is open, else null.
    QMessageBox *failuresAlert() const { return m_alert; }

Q_SIGNALS:
    void uninstallRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void showFailures();

    QPointer<UninstallerStore> m_store;
    QStackedWidget *m_pages;
    QWidget *m_selectionPage;
    StyledLabel *m_selection;
    ProgressSpinner *m_spinner;
    TabularLabel *m_size;
    ProminentButton *m_uninstall;
    QWidget *m_resultPage;
    SymbolView *m_resultIcon;
    StyledLabel *m_result;
    LinkButton *m_failures;
    QPushButton *m_done;
    QPointer<QMessageBox> m_alert;
};
