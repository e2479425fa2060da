#include "SpaceMapBar.h"

#include "core/CleanerStore.h"
#include "ui/widgets/LinkButton.h"
#include "ui/widgets/TrashOpener.h"

SpaceMapBar::SpaceMapBar(CleanerStore *store, QWidget *parent)
    : ActionBar(tr("Move to Trash…"), tr("Space Map bar"), parent), m_store(store)
{
    auto *openTrash = new LinkButton(tr("Open Trash"));
    addResultWidget(openTrash);
    connect(openTrash, &QPushButton::clicked, this, [this] { TrashOpener::open(this); });
    connect(this, &ActionBar::putBackRequested, this, [this] {
        if (m_store)
            m_store->putBack();
    });
    connect(this, &ActionBar::doneRequested, this, [this] {
        if (m_store)
            m_store->dismissLastResult();
    });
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
        if (const std::optional<PutBackResult> &back = store.lastPutBack())
            showPutBackResult(back->restoredCount, back->restoredBytes, back->failures);
        else
            showResult(last->movedCount, last->movedBytes, last->failures);
        setPutBackState(store.canPutBack() || store.isPuttingBack(), !store.isPuttingBack());
        return;
    }
    showSelection(m_chosen >= 0 ? 1 : 0, std::max<qint64>(m_chosen, 0), store.isTrashingItems());
}
