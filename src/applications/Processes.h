#pragma once

#include "platform/RunningApplication.h"

#include <QDateTime>
#include <QList>
#include <QSet>

#include <optional>

#include <sys/types.h>

// The workspace's running applications, read from /proc: the current user's processes whose
// executable lies inside an application bundle (".../Name.app/Contents/MacOS/..."), with identity,
// name and activation policy from the bundle's Info.plist; processes in a Flatpak sandbox, whose
// /.flatpak-info gives the app's ID (the identifier) and deployed files (the bundle location); and
// processes of an AppImage (APPIMAGE= in the environment, or an AppImage as the executable), whose
// file is the bundle location and which have no identifier. Safe from any thread.
namespace Processes {

// In /proc order; this program's own process is listed when it runs from a bundle.
QList<RunningApplication> runningApplications();
pid_t currentProcessIdentifier();

// A polite request to quit (SIGTERM) and a kill (SIGKILL). Both refuse this program's own process
// and processes that already ended, so a recycled process identifier is never signalled.
bool terminate(const RunningApplication &application);
bool forceTerminate(const RunningApplication &application);
// True once the process is gone, a zombie, or its identifier belongs to a newer process.
bool isTerminated(const RunningApplication &application);

// A process of this user that no bundle, sandbox or AppImage tells apart (a browser or an Electron
// app installed by the system), as an application named `name`; nothing when it is gone, someone
// else's, this program, or started after `startedBy` (its identifier went to a newer process since).
std::optional<RunningApplication> plainProcess(pid_t pid, const QString &name, const QDateTime &startedBy);

// The processes of this user, other than this program, that run one of `executables` (absolute
// paths), or a script among them through an interpreter, each named after its executable's file and
// with it as the bundle location.
QList<RunningApplication> processesRunning(const QSet<QByteArray> &executables);

} // namespace Processes
