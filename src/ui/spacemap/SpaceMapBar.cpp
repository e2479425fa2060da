/*
 * Chooses what the bar shows: the store's last result when that has no category, else the chosen
 * tile; store changes and new choices both end in refresh().
 */
#include "SpaceMapBar.h"

#include "core/CleanerStore.h"

SpaceMapBar::SpaceMapBar(CleanerStore *store, QWidget *parent)
    : CleanResultBar(store, tr("Move to Trash…"), tr("Space Map bar"), parent)
{
    if (store)
        connect(store, &CleanerStore::changed, this, &SpaceMapBar::refresh);
    refresh();
}

void SpaceMapBar::setChosen(qint64 bytes)
{
    if (bytes == m_chosen)
        return;
    m_chosen = bytes;
    refresh();
}

void SpaceMapBar::refresh()
{
    if (!m_store)
        return;
    const CleanerStore &store = *m_store;
    const std::optional<CleanResult> &last = store.lastResult();
    if (last && !last->category) {
        showStoreResult();
        return;
    }
    // The unchosen -1 becomes 0 and 0, while a chosen tile of 0 bytes still passes 1.
    showSelection(m_chosen >= 0 ? 1 : 0, std::max<qint64>(m_chosen, 0), store.isTrashingItems());
}
