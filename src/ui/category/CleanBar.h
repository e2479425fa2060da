#pragma once

#include "core/Category.h"
#include "ui/category/CleanResultBar.h"

// The bar at the bottom of a category screen: how much of the category is selected with the
// "Revav…" button, or, after a clean of this category and until "Done", what the clean moved and
// what it could not, with "Open Trash". It shows and hides itself as the store changes. "Revav…"
// (or Return) asks the screen to open its confirmation through actionRequested().
class CleanBar : public CleanResultBar
{
    Q_OBJECT
public:
    CleanBar(CleanerStore *store, Category category, QWidget *parent = nullptr);

    // Shown while done or cleaning, when the category lists something or its last clean is the
    // store's last result; and while that result tells what a put back brought back.
    static bool isShown(const CleanerStore &store, Category category);

    ProminentButton *revavButton() const { return actionButton(); }
    // How many selected items the screen's filter hides, told beside the selected count.
    void setHiddenSelectedCount(int hidden);

private:
    void refresh();

    Category m_category;
    int m_hidden = 0;
};
