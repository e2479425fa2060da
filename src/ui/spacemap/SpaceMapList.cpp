/*
 * Makes a tree view look and act like a flat list with one selected row, and turns its input into
 * two signals: open for a double click, Return or Enter, and up for Backspace. The keys pass in
 * two steps: event() claims them first, then keyPressEvent() acts on them.
 */
#include "SpaceMapList.h"

#include <QHeaderView>
#include <QKeyEvent>

SpaceMapList::SpaceMapList(QWidget *parent) : QTreeView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setFrameShape(QFrame::NoFrame);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    connect(this, &QAbstractItemView::doubleClicked, this, &SpaceMapList::openRequested);
}

bool SpaceMapList::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Backspace) {
            // Accepting the override makes Qt deliver the key as an ordinary press to this list
            // instead of triggering a shortcut.
            event->accept();
            return true;
        }
    }
    return QTreeView::event(event);
}

void SpaceMapList::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With no current row the key does nothing, but it still isn't passed to the base class.
        if (currentIndex().isValid())
            Q_EMIT openRequested(currentIndex());
        break;
    case Qt::Key_Backspace:
        Q_EMIT upRequested();
        break;
    default:
        QTreeView::keyPressEvent(event);
    }
}
