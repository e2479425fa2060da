/*
 * Connects the bar's buttons to the store and fills the bar with the store's last outcome. Put
 * Back and Done only forward to the store; this class does not redraw after them, so a subclass
 * has to call showStoreResult() when the store changes.
 */
#include "CleanResultBar.h"

#include "core/CleanerStore.h"
#include "ui/widgets/LinkButton.h"
#include "ui/widgets/TrashOpener.h"

CleanResultBar::CleanResultBar(CleanerStore *store, const QString &actionTitle, const QString &accessibleName,
                               QWidget *parent)
    : ActionBar(actionTitle, accessibleName, parent), m_store(store)
{
    m_openTrash = new LinkButton(tr("Open Trash"));
    addResultWidget(m_openTrash);
    connect(m_openTrash, &QPushButton::clicked, this, [this] { TrashOpener::open(this); });
    connect(this, &ActionBar::putBackRequested, this, [this] {
        if (m_store)
            m_store->putBack();
    });
    connect(this, &ActionBar::doneRequested, this, [this] {
        if (m_store)
            m_store->dismissLastResult();
    });
}

void CleanResultBar::showStoreResult()
{
    if (!m_store || !m_store->lastResult())
        return;
    const CleanerStore &store = *m_store;
    // A put back takes precedence over the move it undid.
    if (const std::optional<PutBackResult> &back = store.lastPutBack())
        showPutBackResult(back->restoredCount, back->restoredBytes, back->failures);
    else
        showResult(store.lastResult()->movedCount, store.lastResult()->movedBytes,
                   store.lastResult()->failures);
    // While a put back runs the flags are true and false; once none is possible the first is false
    // too.
    setPutBackState(store.canPutBack() || store.isPuttingBack(), !store.isPuttingBack());
}
