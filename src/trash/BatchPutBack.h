#pragma once

#include "trash/AdministratorHelper.h"
#include "trash/PutBack.h"
#include "trash/TrashBatch.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

// Put Back as the app offers it: one object that the clean flow and the uninstall flow share, each
// offered the batch its own flow made. At start each flow is offered the newest kept batch of its
// kind, so Put Back works across restarts. Lives on the main thread; the put back itself runs on a
// thread of its own.
class BatchPutBack : public QObject
{
    Q_OBJECT
public:
    using Origin = TrashBatch::Origin;

    explicit BatchPutBack(QObject *parent = nullptr);
    // Tests put back moves made with administrator rights without pkexec.
    explicit BatchPutBack(AdministratorHelper::Run runHelper, QObject *parent = nullptr);

    bool canPutBack(Origin origin) const { return !slot(origin).id.isEmpty(); }
    bool isPuttingBack(Origin origin) const { return slot(origin).busy; }
    const std::optional<PutBackResult> &lastPutBack(Origin origin) const { return slot(origin).last; }

    // A flow made a batch (an empty id when nothing of it can be put back); its last put back's
    // result goes.
    void offer(Origin origin, const QByteArray &id);
    void dismissResult(Origin origin);
    // Puts back the batch offered to `origin`; nothing while one runs or when none is offered.
    void putBack(Origin origin);

Q_SIGNALS:
    // canPutBack, isPuttingBack or lastPutBack of `origin`.
    void changed(BatchPutBack::Origin origin);
    // A put back ended; `subject` is the batch's (a category or an application name).
    void finished(BatchPutBack::Origin origin, const PutBackResult &result, const QString &subject);

private:
    struct Slot
    {
        QByteArray id;
        bool busy = false;
        std::optional<PutBackResult> last;
    };
    const Slot &slot(Origin origin) const { return m_slots[size_t(origin)]; }
    Slot &slot(Origin origin) { return m_slots[size_t(origin)]; }

    AdministratorHelper::Run m_runHelper;
    std::array<Slot, 2> m_slots;
};
