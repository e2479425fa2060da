#pragma once

#include "core/Category.h"
#include "platform/RunningApplication.h"
#include "ui/category/CategoryModel.h"

#include <QPointer>
#include <QWidget>

class CleanBar;
class CleanConfirmation;
class CleanerStore;
class EmptyState;
class ItemDelegate;
class QAction;
class QLineEdit;
class QListView;
class QMenu;
class QStackedWidget;

// The screen of one category: it starts the category's first scan when first shown, lists what the
// scan found in groups with checkboxes, filters the list, changes the selection, rescans, and moves
// the selection to the Trash after a confirmation. It keeps only view state (the filter text, the
// open confirmation and the apps it named); everything else is the store's. The main window builds
// a fresh one whenever the shown category changes and puts its title ("windowSubtitle" property
// for the subtitle) and its actions (Selection menu, Scan Again, the Filter field) in its toolbar.
class CategoryView : public QWidget
{
    Q_OBJECT
public:
    CategoryView(CleanerStore *store, Category category, QWidget *parent = nullptr);

    Category category() const { return m_category; }
    // "3 items · 12 KB" once the category is scanned and lists something; empty otherwise.
    static QString subtitle(const CleanerStore &store, Category category);
    static QString emptyMessage(Category category);

    QString search() const;
    bool isConfirming() const { return !m_confirmation.isNull(); }
    const QList<RunningApplication> &openApps() const { return m_openApps; }

    QLineEdit *searchField() const { return m_search; }
    QAction *selectionMenuAction() const { return m_selectionAction; }
    QAction *selectAllAction() const { return m_selectAll; }
    QAction *selectNoneAction() const { return m_selectNone; }
    QAction *selectSuggestedAction() const { return m_selectSuggested; }
    QAction *scanAgainAction() const { return m_scanAgain; }
    QListView *list() const { return m_list; }
    CategoryModel *model() const { return m_model; }
    EmptyState *emptyState() const { return m_empty; }
    bool showsList() const;
    CleanBar *cleanBar() const { return m_bar; }
    // The confirmation while it is open, else null.
    CleanConfirmation *confirmation() const;

    // What "Revav…" does: asks the store which running apps use the selection, then opens the
    // confirmation naming them.
    void confirmClean();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void rememberPlace();
    void restorePlace();
    void placeTrashRow();
    void showContextMenu(const QPoint &position);

    QPointer<CleanerStore> m_store;
    Category m_category;
    QList<RunningApplication> m_openApps;
    QPointer<CleanConfirmation> m_confirmation;
    // Where the list was before its rows were re-formed: the keyboard's row and the scroll offset.
    struct Place
    {
        CategoryModel::Kind kind = CategoryModel::Kind::Trash;
        QString groupID;
        Location item;
        bool hasCurrent = false;
        int scroll = 0;
    };
    Place m_place;

    QStackedWidget *m_content;
    EmptyState *m_empty;
    QListView *m_list;
    CategoryModel *m_model;
    ItemDelegate *m_delegate;
    CleanBar *m_bar;

    QLineEdit *m_search;
    QMenu *m_selectionMenu;
    QAction *m_selectionAction;
    QAction *m_selectAll;
    QAction *m_selectNone;
    QAction *m_selectSuggested;
    QAction *m_scanAgain;
};
