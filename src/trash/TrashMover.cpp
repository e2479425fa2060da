#include "TrashMover.h"

#include "fs/FileSystem.h"
#include "fs/Status.h"
#include "platform/BackgroundThread.h"
#include "platform/PropertyList.h"
#include "platform/SystemPaths.h"
#include "platform/Wording.h"

#include <QDir>
#include <QVariantMap>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kOsascript = QStringLiteral("/usr/bin/osascript");
const QString kPrompt =
    QStringLiteral("Quelm Revav wants to move files that belong to the system to the Trash.");
const QString kCancelled = QStringLiteral("Cancelled in the password prompt.");
const QString kAdministratorFailed = QStringLiteral("It couldn’t be moved to the Trash.");
const QString kFinderFailed = Wording::text(Wording::Text::FileManagerCouldNotMove);
const QString kFinderNotAllowed = Wording::text(Wording::Text::FileManagerNotAllowed);
const QString kOtherVolume = QStringLiteral(
    "It’s on another volume than the Trash, so it can’t be moved there with administrator rights.");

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

PlatformTrash::MoveResult platformMove(const Location &item)
{
    return PlatformTrash::moveToTrash(item);
}

bool platformIsWritable(const Location &item)
{
    return ::access(item.c_str(), W_OK) == 0;
}

// The script moves into the Trash folder and expects it to exist; the first move into a new home's
// Trash creates it here, private to the user as the desktop's own Trash is.
void makeTrashFolders(const Location &trashFiles)
{
    const Location trash = trashFiles.parent();
    QDir().mkpath(trash.parent().path());
    for (const Location &folder : {trash, trashFiles, trash.child(QByteArrayLiteral("info"))})
        ::mkdir(folder.c_str(), 0700);
}

std::optional<dev_t> deviceOf(const Location &location)
{
    struct stat st;
    if (::lstat(location.c_str(), &st) != 0)
        return std::nullopt;
    return st.st_dev;
}

} // namespace

struct TrashMover::Call
{
    Trash::Outcome outcome;
    QList<Location> pending;
};

TrashMover::TrashMover() : TrashMover(ProcessRunner::platform(), platformMove, platformIsWritable) {}

TrashMover::TrashMover(ProcessRunner &runner, MoveItem moveItem, IsWritable isWritable)
    : m_runner(&runner), m_moveItem(std::move(moveItem)), m_isWritable(std::move(isWritable))
{
}

Trash::Outcome TrashMover::move(const QList<Location> &items) const
{
    Call call;
    QList<Location> bundles;
    QList<Location> others;
    for (const Location &item : items)
        (isApplicationBundle(item) ? bundles : others).append(item);

    for (const Location &item : std::as_const(others))
        moveDirectly(item, call);

    QList<Location> writableBundles;
    for (const Location &bundle : std::as_const(bundles)) {
        if (m_isWritable(bundle))
            writableBundles.append(bundle);
        else
            call.pending.append(bundle);
    }
    if (!call.pending.isEmpty())
        moveWithAdministratorRights(std::exchange(call.pending, {}), call);

    for (const Location &bundle : std::as_const(writableBundles))
        moveDirectly(bundle, call);
    if (!call.pending.isEmpty())
        moveWithAdministratorRights(std::exchange(call.pending, {}), call);
    return call.outcome;
}

void TrashMover::moveDirectly(const Location &item, Call &call) const
{
    const PlatformTrash::MoveResult result = m_moveItem(item);
    if (result.moved)
        call.outcome.moved.insert(item);
    else if (result.permissionDenied)
        call.pending.append(item);
    else
        call.outcome.failures.append(failure(item, result.errorDescription));
}

void TrashMover::moveWithAdministratorRights(const QList<Location> &batch, Call &call) const
{
    // /bin/mv copies and then deletes when the Trash is on another file system; a copy that stops
    // half way must never cost the original, so such items stay where they are.
    const Location trash = Status::trashDirectory();
    makeTrashFolders(trash);
    const std::optional<dev_t> trashDevice = deviceOf(trash);
    QList<Location> sameVolume;
    for (const Location &item : batch) {
        const std::optional<dev_t> device = deviceOf(item);
        if (trashDevice && device && *device != *trashDevice)
            call.outcome.failures.append(failure(item, kOtherVolume));
        else
            sameVolume.append(item);
    }
    if (sameVolume.isEmpty())
        return;

    const std::optional<QString> reason = runAdministratorScript(administratorScript(sameVolume));
    QList<Location> toFinder;
    if (reason != kCancelled) {
        for (const Location &item : std::as_const(sameVolume))
            if (isApplicationBundle(item) && FileSystem::existsNoFollow(item))
                toFinder.append(item);
        if (!toFinder.isEmpty())
            moveWithFinder(toFinder, call);
    }
    for (const Location &item : std::as_const(sameVolume)) {
        if (toFinder.contains(item))
            continue;
        if (FileSystem::existsNoFollow(item))
            call.outcome.failures.append(failure(item, reason.value_or(kAdministratorFailed)));
        else
            call.outcome.moved.insert(item);
    }
}

std::optional<QString> TrashMover::runAdministratorScript(const QByteArray &script) const
{
    const ProcessResult result = m_runner->run(kOsascript, administratorArguments(script));
    if (!result.started)
        return result.startError;
    if (result.exitStatus == 0)
        return std::nullopt;
    if (result.standardError.contains(QLatin1String("-128")))
        return kCancelled;
    return kAdministratorFailed;
}

void TrashMover::moveWithFinder(const QList<Location> &batch, Call &call) const
{
    const std::optional<QString> reason = runFinderDelete(batch);
    for (const Location &item : batch) {
        if (FileSystem::existsNoFollow(item))
            call.outcome.failures.append(failure(item, reason.value_or(kFinderFailed)));
        else
            call.outcome.moved.insert(item);
    }
}

std::optional<QString> TrashMover::runFinderDelete(const QList<Location> &batch) const
{
    const ProcessResult result = m_runner->run(kOsascript, {QByteArrayLiteral("-e"), finderScript(batch)});
    if (!result.started)
        return result.startError;
    if (result.exitStatus == 0)
        return std::nullopt;
    if (result.standardError.contains(QLatin1String("-128")))
        return kCancelled;
    if (result.standardError.contains(QLatin1String("-1743")))
        return kFinderNotAllowed;
    return kFinderFailed;
}

QByteArray TrashMover::shellQuoted(const QByteArray &word)
{
    QByteArray quoted = word;
    quoted.replace('\'', QByteArrayLiteral("'\\''"));
    return '\'' + quoted + '\'';
}

QByteArray TrashMover::administratorScript(const QList<Location> &batch)
{
    QByteArrayList lines;
    lines.append("T=" + shellQuoted(Status::trashDirectory().native()));
    lines.append(kMoveFunction);
    const Location launchDaemons = SystemPaths::libraryLaunchDaemons();
    for (const Location &item : batch) {
        if (item.parent() != launchDaemons)
            continue;
        const QVariant plist = PropertyList::read(item);
        if (plist.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariant label = plist.toMap().value(QStringLiteral("Label"));
        if (label.typeId() != QMetaType::QString)
            continue;
        lines.append("/bin/launchctl bootout system/" + shellQuoted(label.toString().toUtf8()) +
                     " 2>/dev/null");
    }
    for (const Location &item : batch)
        lines.append("t " + shellQuoted(item.native()));
    return lines.join('\n');
}

QByteArrayList TrashMover::administratorArguments(const QByteArray &script)
{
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

QByteArray TrashMover::finderScript(const QList<Location> &batch)
{
    QByteArrayList terms;
    for (const Location &item : batch) {
        QByteArray path = item.native();
        path.replace('\\', QByteArrayLiteral("\\\\"));
        path.replace('"', QByteArrayLiteral("\\\""));
        terms.append("POSIX file \"" + path + '"');
    }
    return "tell application \"Finder\" to delete {" + terms.join(", ") + '}';
}

namespace Trash {

Outcome move(const QList<Location> &items)
{
    return TrashMover().move(items);
}

QFuture<Outcome> moveInBackground(QList<Location> items)
{
    return runOnOwnThread([items = std::move(items)]() { return move(items); });
}

} // namespace Trash
