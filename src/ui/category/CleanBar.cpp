/*
 * Switches the bar between two faces: the outcome of this category's last clean, or the count and
 * size of its selection. The constructor, the store's changed signal and a new hidden count all
 * lead to refresh(), which reads the store afresh; only the hidden count is kept here.
 */
#include "CleanBar.h"

#include "core/CleanerStore.h"

CleanBar::CleanBar(CleanerStore *store, Category category, QWidget *parent)
    : CleanResultBar(store, tr("Revav…"), tr("Revav bar"), parent), m_category(category)
{
    if (store)
        connect(store, &CleanerStore::changed, this, &CleanBar::refresh);
    refresh();
}

bool CleanBar::isShown(const CleanerStore &store, Category category)
{
    const bool ownResult = store.lastResult() && store.lastResult()->category == category;
    // What a put back brought back stays in view while the category is scanned again after it.
    if (ownResult && store.lastPutBack())
        return true;
    const CleanerStore::Phase phase = store.phase(category);
    if (phase != CleanerStore::Phase::Done && phase != CleanerStore::Phase::Cleaning)
        return false;
    // A clean can leave the category without items; its own result then still keeps the bar up.
    return !store.items(category).isEmpty() || ownResult;
}

void CleanBar::refresh()
{
    // The store can be destroyed before the bar, which leaves this pointer null.
    if (!m_store) {
        hide();
        return;
    }
    const CleanerStore &store = *m_store;
    setVisible(isShown(store, m_category));
    const std::optional<CleanResult> &last = store.lastResult();
    if (last && last->category == m_category) {
        showStoreResult();
    } else {
        showSelection(store.selectedCount(m_category), store.selectedSize(m_category),
                      store.phase(m_category) == CleanerStore::Phase::Cleaning, m_hidden);
    }
}

void CleanBar::setHiddenSelectedCount(int hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    refresh();
}
