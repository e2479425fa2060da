#pragma once

#include "fs/SpaceTree.h"
#include "platform/Cancellation.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <memory>

class QThread;

// The space maps of the places the user looked at. Measures one place at a time on a thread of its
// own, publishing the partial map as the walk goes on, and keeps each place's last map so that
// coming back to it shows it at once. Lives on the main thread; every change happens there.
class SpaceMapStore : public QObject
{
    Q_OBJECT
public:
    enum class Phase
    {
        Idle,      // nothing measured for the place yet
        Measuring, // the map is partial and grows
        Done,
        Cancelled // the map holds what was measured before the stop
    };

    explicit SpaceMapStore(QObject *parent = nullptr);
    ~SpaceMapStore() override;

    const Location &place() const { return m_place; }
    Phase phase() const { return m_phase; }
    // The place's map, partial while it is measured; null before anything of it was measured.
    std::shared_ptr<const SpaceTree> tree() const { return m_trees.value(m_place); }

    // Shows `place`: its last map, else a new measure of it.
    void show(const Location &place);
    // Measures the shown place again (its last map stays until the new one has something).
    void measure();
    void cancel();
    // Milliseconds between partial maps.
    void setPartialInterval(int interval) { m_interval = interval; }

Q_SIGNALS:
    void treeChanged();
    void phaseChanged();

private:
    void setPhase(Phase phase);
    void publish(quint64 generation, const std::shared_ptr<const SpaceTree> &tree, bool finished);

    Location m_place;
    Phase m_phase = Phase::Idle;
    QHash<Location, std::shared_ptr<const SpaceTree>> m_trees;
    QHash<Location, Phase> m_phases;
    // Each measure's number: results of an older one are dropped.
    quint64 m_generation = 0;
    CancellationFlag m_flag;
    QList<QPointer<QThread>> m_threads;
    int m_interval = 250;
};
