#pragma once

#include "platform/Location.h"
#include "platform/ProcessRunner.h"
#include "platform/Trash.h"
#include "trash/TrashOutcome.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QFuture>
#include <QList>

#include <functional>
#include <optional>

// Moves files and folders to the Trash, cheapest way first: the file manager as the current user;
// for what that may not touch, one shell script run with administrator rights per batch (which
// also unloads the system launch daemons being moved); for application bundles still in place
// after that, Finder. At most two administrator batches per call. Never deletes anything.
//
// Blocking: it waits for child processes and password dialogs, so it runs on a background thread.
// Holds no state between calls.
class TrashMover
{
public:
    using MoveItem =
        std::function<PlatformTrash::MoveResult(const Location &, const std::optional<FileIdentity> &listed)>;
    using IsWritable = std::function<bool(const Location &)>;

    // The platform's file manager, write test and child processes.
    TrashMover();
    // Tests stage permission errors (which the root user never meets) and record the child processes.
    TrashMover(ProcessRunner &runner, MoveItem moveItem, IsWritable isWritable);

    // An item found in `listed` is moved only while it still is what was listed; one that changed
    // fails with PlatformTrash::changedReason().
    Trash::Outcome move(const QList<Location> &items, const Trash::Identities &listed = {}) const;

    // One shell word: the text in single quotes, each single quote written as '\''.
    static QByteArray shellQuoted(const QByteArray &word);
    // The script run with administrator rights for one batch, and the osascript arguments that run it.
    static QByteArray administratorScript(const QList<Location> &batch);
    static QByteArrayList administratorArguments(const QByteArray &script);
    // Finder's delete command naming every item of the batch.
    static QByteArray finderScript(const QList<Location> &batch);

private:
    struct Call;
    void moveDirectly(const Location &item, const Trash::Identities &listed, Call &call) const;
    void moveWithAdministratorRights(const QList<Location> &batch, Call &call) const;
    std::optional<QString> runAdministratorScript(const QByteArray &script) const;
    void moveWithFinder(const QList<Location> &batch, Call &call) const;
    std::optional<QString> runFinderDelete(const QList<Location> &batch) const;

    ProcessRunner *m_runner;
    MoveItem m_moveItem;
    IsWritable m_isWritable;
};

namespace Trash {

// The platform mover on the calling thread (blocking), and on a thread of its own.
Outcome move(const QList<Location> &items, const Identities &listed = {});
QFuture<Outcome> moveInBackground(QList<Location> items);

} // namespace Trash
