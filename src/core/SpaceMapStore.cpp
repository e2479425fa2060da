/*
 * Runs each measure on its own thread and brings its trees back to the main thread through queued
 * calls, where they are stored by place. A generation number ties each result to the measure that
 * began it, so whatever arrives after a stop or a restart is dropped. The phase is remembered per
 * place too, which lets a place shown again regain both its map and its state.
 */
#include "SpaceMapStore.h"

#include <QCoreApplication>
#include <QThread>

SpaceMapStore::SpaceMapStore(QObject *parent) : QObject(parent) {}

SpaceMapStore::~SpaceMapStore()
{
    // A cancelled walk ends within one entry on each of its threads.
    m_flag.cancel();
    // Earlier walks were cancelled when they were stopped or replaced, so after the cancel above
    // every thread still listed is on its way out.
    for (const QPointer<QThread> &thread : std::as_const(m_threads))
        if (thread)
            thread->wait();
}

void SpaceMapStore::setPhase(Phase phase)
{
    // Recorded even when the phase is unchanged, since show() restores it from here.
    m_phases.insert(m_place, phase);
    if (phase == m_phase)
        return;
    m_phase = phase;
    Q_EMIT phaseChanged();
}

void SpaceMapStore::show(const Location &place)
{
    if (place == m_place && m_phase != Phase::Idle)
        return;
    // Must come before m_place changes: cancel() files the stopped phase under the place being
    // left.
    cancel();
    m_place = place;
    m_phase = m_phases.value(place, Phase::Idle);
    Q_EMIT phaseChanged();
    Q_EMIT treeChanged();
    if (!m_trees.contains(place))
        measure();
}

void SpaceMapStore::measure()
{
    m_flag.cancel();
    m_flag = CancellationFlag();
    const quint64 generation = ++m_generation;
    setPhase(Phase::Measuring);
    QPointer<SpaceMapStore> store(this);
    // The application receives the call because the store may be gone by then. Sharing the tree
    // keeps copies of the lambda from copying it.
    const auto deliver = [store, generation](SpaceTree &&tree, bool finished) {
        auto shared = std::make_shared<const SpaceTree>(std::move(tree));
        // The QPointer is only read on the main thread, inside the queued call, where the store lives.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [store, generation, shared, finished] {
                if (store)
                    store->publish(generation, shared, finished);
            },
            Qt::QueuedConnection);
    };
    QThread *thread = QThread::create([place = m_place, flag = m_flag, deliver, interval = m_interval] {
        const CurrentTask::Scope scope(flag);
        SpaceTree tree = SpaceTree::measure(
            place, [&](SpaceTree &&partial) { deliver(std::move(partial), false); }, interval);
        // A cancelled walk returns an incomplete tree, which must not be published as finished.
        if (!flag.isCancelled())
            deliver(std::move(tree), true);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_threads.removeAll(nullptr);
    m_threads.append(thread);
    thread->start();
}

void SpaceMapStore::publish(quint64 generation, const std::shared_ptr<const SpaceTree> &tree, bool finished)
{
    // For example, cancelling measure 4 raises the number to 5, so a tree of measure 4 still in
    // the queue is ignored. This also keeps it from being stored under another place, as show()
    // cancels before switching.
    if (generation != m_generation || m_phase != Phase::Measuring)
        return;
    m_trees.insert(m_place, tree);
    Q_EMIT treeChanged();
    if (finished)
        setPhase(Phase::Done);
}

void SpaceMapStore::cancel()
{
    if (m_phase != Phase::Measuring)
        return;
    m_flag.cancel();
    ++m_generation;
    // A place never measured to the end before keeps what the stopped walk found.
    setPhase(m_trees.contains(m_place) ? Phase::Cancelled : Phase::Idle);
}
