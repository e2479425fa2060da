#pragma once

#include "core/Category.h"

#include <QPointer>
#include <QWidget>

class CleanerStore;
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

// The bar at the bottom of a category screen. It shows how much of the category is selected with
// the "Revav…" button, or, after a clean of this category and until "Done", what the clean moved
// and what it could not. It shows and hides itself as the store changes. "Revav…" (or Return)
// asks the screen to open its confirmation through revavRequested(); the bar owns the alert that
// lists the failures.
class CleanBar : public QWidget
{
    Q_OBJECT
public:
    CleanBar(CleanerStore *store, Category category, QWidget *parent = nullptr);

    // Shown while done or cleaning, when the category lists something or its last clean is the
    // store's last result.
    static bool isShown(const CleanerStore &store, Category category);
    // The first 8 failures of the last result, one per line.
    static QString failuresText(const CleanerStore &store);
    static constexpr int shownFailures = 8;

    bool showsResult() const;
    QString selectionText() const;
    QString sizeText() const;
    QString resultText() const;
    QString resultSymbol() const;
    ProminentButton *revavButton() const { return m_revav; }
    ProgressSpinner *spinner() const { return m_spinner; }
    LinkButton *failuresButton() const { return m_failures; }
    LinkButton *openTrashButton() const { return m_openTrash; }
    QPushButton *doneButton() const { return m_done; }
    // The failures alert while it is open, else null.
    QMessageBox *failuresAlert() const;

Q_SIGNALS:
    void revavRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void showFailures();

    QPointer<CleanerStore> m_store;
    Category m_category;
    QStackedWidget *m_pages;
    QWidget *m_selectionPage;
    StyledLabel *m_selection;
    ProgressSpinner *m_spinner;
    TabularLabel *m_size;
    ProminentButton *m_revav;
    QWidget *m_resultPage;
    SymbolView *m_resultIcon;
    StyledLabel *m_result;
    LinkButton *m_failures;
    LinkButton *m_openTrash;
    QPushButton *m_done;
    QShortcut *m_returnKey;
    QShortcut *m_enterKey;
    QPointer<QMessageBox> m_alert;
};
