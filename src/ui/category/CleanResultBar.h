#pragma once

#include "ui/widgets/ActionBar.h"

#include <QPointer>

class CleanerStore;

// The bars under what the cleaner store moves to the Trash: after a move, what it moved and what it
// could not, with "Open Trash", "Put Back" while the move can be undone, and "Done", passed on to
// the store; after a put back, what came back.
class CleanResultBar : public ActionBar
{
    Q_OBJECT
public:
    LinkButton *openTrashButton() const { return m_openTrash; }

protected:
    CleanResultBar(CleanerStore *store, const QString &actionTitle, const QString &accessibleName,
                   QWidget *parent);

    // Shows the store's last result, or what its put back brought back.
    void showStoreResult();

    QPointer<CleanerStore> m_store;

private:
    LinkButton *m_openTrash;
};
