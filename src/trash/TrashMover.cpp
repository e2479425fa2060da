/*
 * Moves items to the Trash, first as the user and then, for what was refused, with administrator
 * rights. `moveItems` gathers results in a Call: items moved, failures with their reasons, and
 * pending items that need more rights. Pending items on the Trash's volume go to a helper program
 * if the mover was given one, otherwise to a shell script run through osascript, with Finder as a
 * second try for application bundles. After those steps the file system is asked whether each item
 * has left its place, since one exit status covers a whole batch.
 */
#include "TrashMover.h"

#include "fs/Status.h"
#include "platform/BackgroundThread.h"
#include "platform/PropertyList.h"
#include "platform/SystemPaths.h"
#include "platform/Wording.h"
#include "trash/AdministratorHelper.h"
#include "trashhelper/TrashHelperProtocol.h"

#include <QCoreApplication>
#include <QDir>
#include <QVariantMap>

#include <cerrno>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kOsascript = QStringLiteral("/usr/bin/osascript");
const QString kPrompt =
    QStringLiteral("Quelm Revav wants to move files that belong to the system to the Trash.");
// The reasons are translated when they are given, not when the program starts: the translation is
// installed after that.
QString administratorFailed()
{
    return QCoreApplication::translate("TrashMover", "It couldn’t be moved to the Trash.");
}

QString otherVolume()
{
    return QCoreApplication::translate(
        "TrashMover",
        "It’s on another volume than the Trash, so it can’t be moved there with administrator rights.");
}

QString unreadable()
{
    return QCoreApplication::translate(
        "TrashMover", "It can’t be looked at, so it can’t be moved with administrator rights.");
}

// Picks the first free name in the Trash: "Foo.app", then "Foo 2.app", "Foo 3.app", ...; a dangling
// link takes a name as well.
const QByteArray kMoveFunction = QByteArrayLiteral(
    R"(t() { n=${1##*/}; b=${n%.*}; e=${n#"$b"}; d="$T/$n"; i=2; while [ -e "$d" ] || [ -L "$d" ]; do d="$T/$b $i$e"; i=$((i+1)); done; /bin/mv "$1" "$d"; })");

bool isApplicationBundle(const Location &item)
{
    return item.extension() == QLatin1String("app");
}

QString failure(const Location &item, const QString &reason)
{
    return item.fileName() + QStringLiteral(": ") + reason;
}

PlatformTrash::MoveResult platformMove(const Location &item, const std::optional<FileIdentity> &listed)
{
    return PlatformTrash::moveToTrash(item, listed);
}

std::optional<FileIdentity> listedIdentity(const Trash::Identities &listed, const Location &item)
{
    const auto it = listed.constFind(item);
    return it == listed.cend() ? std::nullopt : std::optional<FileIdentity>(*it);
}

bool platformIsWritable(const Location &item)
{
    // This asks about the bundle itself, not the folder it sits in, so a yes is only a forecast:
    // the move can still be denied, and `moveItems` then makes a second administrator pass.
    return ::access(item.c_str(), W_OK) == 0;
}

// An item has left its place only when looking for it finds nothing there. Any other error (a folder
// on its path that can't be searched, a name too long) says nothing about whether it moved.
bool isGone(const Location &item)
{
    struct stat st;
    // lstat doesn't follow links, so a link whose target is missing still counts as being there.
    return ::lstat(item.c_str(), &st) != 0 && errno == ENOENT;
}

QList<Location> locationsOf(const QList<Trash::Item> &items)
{
    QList<Location> locations;
    for (const Trash::Item &item : items)
        locations.append(item.location);
    return locations;
}

// The script moves into the Trash folder and expects it to exist; the first move into a new home's
// Trash creates it here, private to the user as the desktop's own Trash is.
void makeTrashFolders(const Location &trashFiles)
{
    const Location trash = trashFiles.parent();
    // For a Trash at ~/.local/share/Trash/files, mkpath provides ~/.local/share, then the loop
    // makes Trash, files and info, parent first. mkdir fails on a folder that exists and leaves
    // its permissions alone, which is why the results aren't looked at.
    QDir().mkpath(trash.parent().path());
    for (const Location &folder : {trash, trashFiles, trash.child(QByteArrayLiteral("info"))})
        ::mkdir(folder.c_str(), 0700);
}

std::optional<dev_t> deviceOf(const Location &location)
{
    // lstat gives the device of a link itself, which is what would be moved, rather than that of
    // its target.
    struct stat st;
    if (::lstat(location.c_str(), &st) != 0)
        return std::nullopt;
    return st.st_dev;
}

} // namespace

// The state of one `moveItems` call. It is handed by reference through the const methods, so the
// mover keeps nothing from one call to the next.
struct TrashMover::Call
{
    Trash::Outcome outcome;
    QList<Trash::Item> pending;
};

// Outside macOS the helper is passed in, and its presence is what makes
// `moveWithAdministratorRights` choose `moveWithHelper` over the script.
TrashMover::TrashMover()
#ifdef Q_OS_MACOS
    : TrashMover(ProcessRunner::platform(), platformMove, platformIsWritable)
#else
    : TrashMover(ProcessRunner::platform(), platformMove, platformIsWritable,
                 AdministratorHelper::runWithPkexec)
#endif
{
}

// The runner is kept by pointer and not owned, so it has to outlive the mover; the three functions
// are stored in the mover itself.
TrashMover::TrashMover(ProcessRunner &runner, MoveItem moveItem, IsWritable isWritable, RunHelper runHelper)
    : m_runner(&runner), m_moveItem(std::move(moveItem)), m_isWritable(std::move(isWritable)),
      m_runHelper(std::move(runHelper))
{
}

Trash::Outcome TrashMover::move(const QList<Location> &items, const Trash::Identities &listed) const
{
    QList<Trash::Item> withIdentities;
    for (const Location &location : items)
        withIdentities.append({location, listedIdentity(listed, location)});
    return moveItems(withIdentities);
}

Trash::Outcome TrashMover::moveItems(const QList<Trash::Item> &items) const
{
    // Items are handled in the order plain files, bundles that need rights, writable bundles; the
    // outcome's failures therefore don't follow the order of `items`.
    Call call;
    QList<Trash::Item> bundles;
    QList<Trash::Item> others;
    for (const Trash::Item &item : items)
        (isApplicationBundle(item.location) ? bundles : others).append(item);

    // Files denied here wait in `call.pending` and are joined below by the bundles that aren't
    // writable, so both groups share one administrator pass instead of asking for the password
    // twice.
    for (const Trash::Item &item : std::as_const(others))
        moveDirectly(item, call);

    QList<Trash::Item> writableBundles;
    for (const Trash::Item &bundle : std::as_const(bundles)) {
        // A bundle that is no longer the listed one fails before its rights are even considered.
        // The check is needed here because an unwritable bundle skips `moveDirectly`, where the
        // identity is otherwise handed to the move.
        if (bundle.listed && !PlatformTrash::isUnchanged(bundle.location, *bundle.listed))
            call.outcome.failures.append(failure(bundle.location, PlatformTrash::changedReason()));
        else if (m_isWritable(bundle.location))
            writableBundles.append(bundle);
        else
            call.pending.append(bundle);
    }
    // std::exchange empties the pending list before the pass starts. Without that, the second pass
    // below would be given the items of the first one again.
    if (!call.pending.isEmpty())
        moveWithAdministratorRights(std::exchange(call.pending, {}), call);

    for (const Trash::Item &bundle : std::as_const(writableBundles))
        moveDirectly(bundle, call);
    // Reached by writable bundles whose move was denied all the same, for instance because the
    // folder around them can't be changed.
    if (!call.pending.isEmpty())
        moveWithAdministratorRights(std::exchange(call.pending, {}), call);
    return call.outcome;
}

void TrashMover::moveDirectly(const Trash::Item &item, Call &call) const
{
    const PlatformTrash::MoveResult result = m_moveItem(item.location, item.listed);
    if (result.moved) {
        call.outcome.moved.insert(item.location);
        // The record and the identity are stored as a pair or not at all; an item can thus be in
        // `moved` with no entry in `records`.
        if (result.record && result.identity) {
            call.outcome.records.insert(item.location, *result.record);
            call.outcome.identities.insert(item.location, *result.identity);
        }
    } else if (result.permissionDenied) {
        // Being denied isn't a failure yet: the administrator pass decides what becomes of the
        // item.
        call.pending.append(item);
    } else {
        call.outcome.failures.append(failure(item.location, result.errorDescription));
    }
}

void TrashMover::moveWithAdministratorRights(const QList<Trash::Item> &batch, Call &call) const
{
    // /bin/mv copies and then deletes when the Trash is on another file system; a copy that stops
    // half way must never cost the original, so such items stay where they are. The helper refuses
    // them as well; asking here spares a password dialog for nothing.
    const Location trash = Status::trashDirectory();
    // The folder has to exist before its device is read: lstat on a missing Trash gives no device,
    // and the comparison below would then turn nothing away.
    makeTrashFolders(trash);
    const std::optional<dev_t> trashDevice = deviceOf(trash);
    QList<Trash::Item> sameVolume;
    for (const Trash::Item &item : batch) {
        const std::optional<dev_t> device = deviceOf(item.location);
        // An item is turned away only when both devices are known and differ. With the Trash on
        // device 3, an item on device 5 fails here, while one whose device can't be read goes on
        // to the next step.
        if (trashDevice && device && *device != *trashDevice)
            call.outcome.failures.append(failure(item.location, otherVolume()));
        else
            sameVolume.append(item);
    }
    // With nothing left, returning here avoids a password dialog for an empty batch.
    if (sameVolume.isEmpty())
        return;
    if (m_runHelper)
        moveWithHelper(sameVolume, trash.parent(), call);
    else
        moveWithScript(locationsOf(sameVolume), call);
}

void TrashMover::moveWithScript(const QList<Location> &batch, Call &call) const
{
    // No reason means that the script exited with 0. That speaks for the batch, not for each item,
    // so the loops below look at every item again.
    const std::optional<QString> reason = runAdministratorScript(administratorScript(batch));
    QList<Location> toFinder;
    // After a dismissed dialog Finder isn't tried, as it could ask once more for what was just
    // declined. After success or any other failure, bundles still in place get that second try.
    if (reason != AdministratorHelper::cancelledReason()) {
        for (const Location &item : batch)
            if (isApplicationBundle(item) && !isGone(item))
                toFinder.append(item);
        if (!toFinder.isEmpty())
            moveWithFinder(toFinder, call);
    }
    for (const Location &item : batch) {
        // `moveWithFinder` has already reported these; going on would list them twice.
        if (toFinder.contains(item))
            continue;
        if (isGone(item))
            call.outcome.moved.insert(item);
        else
            call.outcome.failures.append(failure(item, reason.value_or(administratorFailed())));
    }
}

void TrashMover::moveWithHelper(const QList<Trash::Item> &batch, const Location &trashFolder,
                                Call &call) const
{
    // The helper moves an item only while it is still the file that was listed or, failing that,
    // the one the move as the user just met.
    QList<Trash::Item> identified;
    // Each item is copied, so that a missing identity can be filled in without touching the
    // caller's batch.
    for (Trash::Item item : batch) {
        if (!item.listed)
            item.listed = FileIdentity::of(item.location);
        // A type for which the protocol has no letter can't be put in the request, so such an item
        // is refused like one that couldn't be looked at.
        if (item.listed && TrashHelperProtocol::typeLetter(item.listed->type) != 0)
            identified.append(item);
        else
            call.outcome.failures.append(failure(item.location, unreadable()));
    }
    if (identified.isEmpty())
        return;

    // The request must be built from `identified`, not `batch`: the answers are matched to it by
    // position below, and a dropped item would shift them.
    const ProcessResult result = m_runHelper(helperRequest(trashFolder, identified));
    // Used for items that have no answer of their own; an answer says more than the exit status of
    // the whole run.
    std::optional<QString> reason;
    if (!result.started)
        reason = result.startError;
    else if (result.exitStatus == AdministratorHelper::kDismissed)
        reason = AdministratorHelper::cancelledReason();
    else if (result.exitStatus != 0)
        reason = administratorFailed();
    const std::vector<TrashHelperProtocol::Answer> answers = TrashHelperProtocol::decodeAnswers(
        std::string_view(result.standardOutput.constData(), size_t(result.standardOutput.size())),
        TrashHelperProtocol::Direction::ToTrash);

    // Bundles the helper left in place stay there: the file manager's own move would check nothing
    // against what was listed.
    for (qsizetype i = 0; i < identified.size(); ++i) {
        const Location &item = identified.at(i).location;
        // There may be fewer answers than items. With 3 items and 2 answers, the third is judged
        // by whether it is gone and, if it isn't, fails with `reason`.
        const bool answered = size_t(i) < answers.size();
        // A refusal's text is the reason shown to the user, whereas a success's text is the item's
        // name in the Trash.
        if (answered && !answers[i].succeeded()) {
            call.outcome.failures.append(failure(item, QString::fromUtf8(answers[i].text)));
        } else if (isGone(item)) {
            call.outcome.moved.insert(item);
            // The helper names where it went; an item it left unanswered can't be found again.
            if (answered) {
                const std::string &name = answers[i].text;
                const QByteArray trashName(name.data(), qsizetype(name.size()));
                PlatformTrash::Record record;
                record.trash = trashFolder;
                record.name = trashName;
                // The helper answers no deletion date; the record is told apart by its path alone.
                call.outcome.records.insert(item, record);
                // This is the identity sent with the request, taken before the move.
                call.outcome.identities.insert(item, *identified.at(i).listed);
                call.outcome.movedWithAdministratorRights.insert(item);
            }
        } else
            call.outcome.failures.append(
                failure(item, answered ? administratorFailed() : reason.value_or(administratorFailed())));
    }
}

std::optional<QString> TrashMover::runAdministratorScript(const QByteArray &script) const
{
    const ProcessResult result = m_runner->run(kOsascript, administratorArguments(script));
    if (!result.started)
        return result.startError;
    if (result.exitStatus == 0)
        return std::nullopt;
    // The exit status doesn't tell a dismissed dialog from an error, so the error number is looked
    // for in the text osascript prints.
    if (result.standardError.contains(QLatin1String("-128")))
        return AdministratorHelper::cancelledReason();
    return administratorFailed();
}

void TrashMover::moveWithFinder(const QList<Location> &batch, Call &call) const
{
    const std::optional<QString> reason = runFinderDelete(batch);
    for (const Location &item : batch) {
        // An item that has left counts as moved even if Finder reported an error, since the error
        // may concern another item of the batch. One that stayed fails even after a success.
        if (isGone(item))
            call.outcome.moved.insert(item);
        else
            call.outcome.failures.append(
                failure(item, reason.value_or(Wording::text(Wording::Text::FileManagerCouldNotMove))));
    }
}

std::optional<QString> TrashMover::runFinderDelete(const QList<Location> &batch) const
{
    // One delete command covers the batch, so Finder is started on it once and gives a single
    // status for all items.
    const ProcessResult result = m_runner->run(kOsascript, {QByteArrayLiteral("-e"), finderScript(batch)});
    if (!result.started)
        return result.startError;
    if (result.exitStatus == 0)
        return std::nullopt;
    if (result.standardError.contains(QLatin1String("-128")))
        return AdministratorHelper::cancelledReason();
    if (result.standardError.contains(QLatin1String("-1743")))
        return Wording::text(Wording::Text::FileManagerNotAllowed);
    return Wording::text(Wording::Text::FileManagerCouldNotMove);
}

QByteArray TrashMover::shellQuoted(const QByteArray &word)
{
    QByteArray quoted = word;
    // Inside single quotes the shell treats no character specially except the quote itself. Each
    // one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    quoted.replace('\'', QByteArrayLiteral("'\\''"));
    return '\'' + quoted + '\'';
}

QByteArray TrashMover::administratorScript(const QList<Location> &batch)
{
    QByteArrayList lines;
    // `T` and the function `t` are defined first because the move lines at the end rely on both.
    lines.append("T=" + shellQuoted(Status::trashDirectory().native()));
    lines.append(kMoveFunction);
    const Location launchDaemons = SystemPaths::libraryLaunchDaemons();
    for (const Location &item : batch) {
        // Only property lists lying directly in this folder are looked at for a job to unload. One
        // that can't be read as a dictionary, or has no text label, is still moved below.
        if (item.parent() != launchDaemons)
            continue;
        const QVariant plist = PropertyList::read(item);
        if (plist.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariant label = plist.toMap().value(QStringLiteral("Label"));
        if (label.typeId() != QMetaType::QString)
            continue;
        // The job is unloaded before any move, and its label is read while the property list is
        // still in place. A job that isn't loaded makes launchctl fail; its message is dropped and
        // the script carries on.
        lines.append("/bin/launchctl bootout system/" + shellQuoted(label.toString().toUtf8()) +
                     " 2>/dev/null");
    }
    // The lines don't depend on each other's success: if one move fails, the next still runs.
    for (const Location &item : batch)
        lines.append("t " + shellQuoted(item.native()));
    return lines.join('\n');
}

QByteArrayList TrashMover::administratorArguments(const QByteArray &script)
{
    // The script and the prompt travel as arguments 1 and 2 of the run handler instead of being
    // pasted into the AppleScript source, so they need no AppleScript quoting. Their order must
    // match the item numbers above.
    return {
        QByteArrayLiteral("-e"),
        QByteArrayLiteral("on run argv"),
        QByteArrayLiteral("-e"),
        QByteArrayLiteral(
            "do shell script (item 1 of argv) with prompt (item 2 of argv) with administrator privileges"),
        QByteArrayLiteral("-e"),
        QByteArrayLiteral("end run"),
        script,
        kPrompt.toUtf8()};
}

QByteArray TrashMover::helperRequest(const Location &trashFolder, const QList<Trash::Item> &batch)
{
    TrashHelperProtocol::Request request;
    request.trashFolder = trashFolder.native().toStdString();
    for (const Trash::Item &item : batch) {
        // `moveWithHelper` passes only items with an identity; the empty one merely stands in for
        // callers that don't.
        const FileIdentity identity = item.listed.value_or(FileIdentity());
        request.items.push_back({item.location.native().toStdString(),
                                 identity.device,
                                 identity.inode,
                                 TrashHelperProtocol::typeLetter(identity.type),
                                 {}});
    }
    const std::string bytes = TrashHelperProtocol::encodeRequest(request);
    // The bytes are copied into the QByteArray, which therefore stays valid after the local string
    // is gone.
    return {bytes.data(), qsizetype(bytes.size())};
}

QByteArray TrashMover::finderScript(const QList<Location> &batch)
{
    QByteArrayList terms;
    for (const Location &item : batch) {
        QByteArray path = item.native();
        // Backslashes are doubled before quotes are escaped. For a"b this gives a\"b; the other
        // way round, the backslash added for the quote would be doubled too and the quote would
        // end the string early.
        path.replace('\\', QByteArrayLiteral("\\\\"));
        path.replace('"', QByteArrayLiteral("\\\""));
        terms.append("POSIX file \"" + path + '"');
    }
    return "tell application \"Finder\" to delete {" + terms.join(", ") + '}';
}

namespace Trash {

Outcome move(const QList<Location> &items, const Identities &listed)
{
    return TrashMover().move(items, listed);
}

QFuture<Outcome> moveInBackground(QList<Location> items)
{
    // The closure owns the list, so the caller's may go away while the thread works. No listed
    // identities are passed along here.
    return runOnOwnThread([items = std::move(items)]() { return move(items); });
}

} // namespace Trash
