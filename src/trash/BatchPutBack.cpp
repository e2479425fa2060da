/*
 * Runs put backs for two independent slots, one per batch origin, and signals each change.
 * putBack() marks its slot busy and hands copies of the id and the helper to another thread; the
 * continuation updates the slot on this object's thread, so the slots need no lock.
 */
#include "BatchPutBack.h"

#include "platform/BackgroundThread.h"
#include "trash/BatchHistory.h"

#include <QFuture>
#include <QPointer>

namespace {

struct Ended
{
    PutBackResult result;
    QString subject;
    bool batchLeft = false; // some of it may still come back later
};

} // namespace

BatchPutBack::BatchPutBack(QObject *parent) : BatchPutBack(AdministratorHelper::runWithPkexec, parent) {}

BatchPutBack::BatchPutBack(AdministratorHelper::Run runHelper, QObject *parent)
    : QObject(parent), m_runHelper(std::move(runHelper))
{
    // The newest kept batch of each kind, as the last session left it.
    for (const BatchHistory::Kept &kept : BatchHistory::list()) {
        Slot &offered = slot(kept.contents.batch.origin);
        // The first batch in the list with something still in the Trash wins; later ones of the
        // same origin are passed over.
        if (offered.id.isEmpty() && kept.inTrashCount > 0)
            offered.id = kept.contents.batch.id;
    }
}

void BatchPutBack::offer(Origin origin, const QByteArray &id)
{
    Slot &offered = slot(origin);
    offered.id = id;
    offered.last.reset();
    Q_EMIT changed(origin);
}

void BatchPutBack::dismissResult(Origin origin)
{
    if (!slot(origin).last)
        return;
    slot(origin).last.reset();
    Q_EMIT changed(origin);
}

void BatchPutBack::putBack(Origin origin)
{
    Slot &offered = slot(origin);
    if (offered.id.isEmpty() || offered.busy)
        return;
    offered.busy = true;
    offered.last.reset();
    Q_EMIT changed(origin);

    const QByteArray id = offered.id;
    const QPointer<BatchPutBack> self(this);
    runOnOwnThread([id, runHelper = m_runHelper]() {
        // Looked up before the run, because a batch that comes back completely loses its journal
        // and its subject with it.
        const std::optional<BatchHistory::Kept> before = BatchHistory::find(id);
        const std::optional<PutBackResult> result = PutBack::runKept(id, runHelper);
        // A run that couldn't start reports an empty result, and the batch stays offered if it
        // still exists.
        return Ended{result.value_or(PutBackResult{}), before ? before->contents.batch.subject : QString(),
                     BatchHistory::find(id).has_value()};
    }).then(this, [self, origin, id](const Ended &ended) {
        if (!self)
            return;
        Slot &done = self->slot(origin);
        done.busy = false;
        done.last = ended.result;
        // A flow that made a new batch meanwhile offers that one now.
        if (!ended.batchLeft && done.id == id)
            done.id.clear();
        Q_EMIT self->changed(origin);
        Q_EMIT self->finished(origin, ended.result, ended.subject);
    });
}
