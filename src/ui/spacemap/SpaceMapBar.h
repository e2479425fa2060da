#pragma once

#include "ui/category/CleanResultBar.h"

// The bar under the space map: the tile chosen with "Move to Trash…", a spinner while chosen items
// move, and after such a move, until "Done", what it moved with "Put Back" and "Open Trash". A
// category's clean is not its business.
class SpaceMapBar : public CleanResultBar
{
    Q_OBJECT
public:
    explicit SpaceMapBar(CleanerStore *store, QWidget *parent = nullptr);

    // The chosen tile's size; nothing is chosen below 0.
    void setChosen(qint64 bytes);
    ProminentButton *moveButton() const { return actionButton(); }

private:
    void refresh();

    qint64 m_chosen = -1;
};
