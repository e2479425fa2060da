#pragma once

#include "platform/Location.h"
#include "platform/ProcessRunner.h"
#include "platform/Trash.h"
#include "trash/AdministratorHelper.h"
#include "trash/TrashItem.h"
#include "trash/TrashOutcome.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QFuture>
#include <QList>

#include <functional>
#include <optional>

// Moves files and folders to the Trash, cheapest way first: the file manager as the current user;
// for what that may not touch, one batch with administrator rights; on macOS, for application
// bundles still in place after that, Finder. At most two administrator batches per call. Never
// deletes anything.
//
// A batch with administrator rights is, on macOS, one shell script run through osascript (which also
// unloads the system launch daemons being moved). On Linux it is one run of the program's own helper
// (revav-trash-helper) through pkexec, with the items and their identities on its standard input;
// the helper refuses symbolic links on the way, items that are no longer the listed file and other
// file systems, writes each item's Trash record and never replaces anything.
//
// Blocking: it waits for child processes and password dialogs, so it runs on a background thread.
// Holds no state between calls.
class TrashMover
{
public:
    using MoveItem =
        std::function<PlatformTrash::MoveResult(const Location &, const std::optional<FileIdentity> &listed)>;
    using IsWritable = std::function<bool(const Location &)>;
    using RunHelper = AdministratorHelper::Run;

    // The platform's file manager, write test, child processes and administrator batches.
    TrashMover();
    // Tests stage permission errors (which the root user never meets) and record the child processes;
    // without `runHelper` the batches with administrator rights take the osascript form, with it the
    // helper form.
    TrashMover(ProcessRunner &runner, MoveItem moveItem, IsWritable isWritable, RunHelper runHelper = {});

    // An item found in `listed` is moved only while it still is what was listed; one that changed
    // fails with PlatformTrash::changedReason().
    Trash::Outcome move(const QList<Location> &items, const Trash::Identities &listed = {}) const;
    // The same, for items that carry the identity they had when they were listed.
    Trash::Outcome moveItems(const QList<Trash::Item> &items) const;

    // The helper's request for one batch: the Trash folder holding files/ and info/, and each item's
    // path, device, inode and type.
    static QByteArray helperRequest(const Location &trashFolder, const QList<Trash::Item> &batch);

    // One shell word: the text in single quotes, each single quote written as '\''.
    static QByteArray shellQuoted(const QByteArray &word);
    // The script run with administrator rights for one batch, and the osascript arguments that run it.
    static QByteArray administratorScript(const QList<Location> &batch);
    static QByteArrayList administratorArguments(const QByteArray &script);
    // Finder's delete command naming every item of the batch.
    static QByteArray finderScript(const QList<Location> &batch);

private:
    struct Call;
    void moveDirectly(const Trash::Item &item, Call &call) const;
    void moveWithAdministratorRights(const QList<Trash::Item> &batch, Call &call) const;
    void moveWithScript(const QList<Location> &batch, Call &call) const;
    void moveWithHelper(const QList<Trash::Item> &batch, const Location &trashFolder, Call &call) const;
    std::optional<QString> runAdministratorScript(const QByteArray &script) const;
    void moveWithFinder(const QList<Location> &batch, Call &call) const;
    std::optional<QString> runFinderDelete(const QList<Location> &batch) const;

    ProcessRunner *m_runner;
    MoveItem m_moveItem;
    IsWritable m_isWritable;
    RunHelper m_runHelper;
};

namespace Trash {

// The platform mover on the calling thread (blocking), and on a thread of its own.
Outcome move(const QList<Location> &items, const Identities &listed = {});
QFuture<Outcome> moveInBackground(QList<Location> items);

} // namespace Trash
