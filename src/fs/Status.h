#pragma once

#include "platform/Location.h"
#include "platform/ProcessRunner.h"

#include <QStringList>

#include <optional>

// The Trash and Full Disk Access readings, and the two shortcuts that go with them.
namespace Status {

// The folder the Trash keeps moved items in.
Location trashDirectory();
// Bytes in the Trash; nothing when the Trash folder exists but can't be read.
std::optional<qint64> measureTrash();
// Opens the desktop's view of the Trash, where the file manager offers to restore (not the bare
// files folder): the file manager's trash:/// over D-Bus, else `gio open trash:///` through
// `runner`. False when nothing opened it. Blocking: call it off the main thread.
bool openTrash(ProcessRunner &runner = ProcessRunner::platform());

// Whether the system can keep the program from the user's own files beyond their permission bits,
// as macOS's Full Disk Access does. Where it can't, access is always granted and nothing about it
// is shown.
constexpr bool fullDiskAccessExists()
{
#ifdef Q_OS_MACOS
    return true;
#else
    return false;
#endif
}

// The protected places tried, relative to the user's Library folder, in order.
const QStringList &protectedProbePaths();
// Granted as soon as one protected folder can be listed or one protected file opened.
bool probeProtectedPaths();
// The protected places' answer where Full Disk Access exists, else true.
bool probeFullDiskAccess();
void openFullDiskAccessSettings();

} // namespace Status
