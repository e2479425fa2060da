#pragma once

#include "fs/CleanItem.h"

#include <QByteArrayList>
#include <QList>
#include <QString>

#include <optional>

// What the system keeps outside the home folder that can go: the package files each package manager's
// own clean command would remove, a Mac's system caches, archived journals and rotated logs, crash
// dumps, Flatpak runtimes no installed app uses, and disabled snap revisions. Everything is read from
// the files under the system root, as the user; no package manager is run to list anything.
QList<CleanItem> scanSystemJunk();

namespace SystemJunk {

// The groups, in the order they are listed.
inline constexpr char kAptGroup[] = "apt";
inline constexpr char kDnfGroup[] = "dnf";
inline constexpr char kPacmanGroup[] = "pacman";
inline constexpr char kZypperGroup[] = "zypper";
inline constexpr char kSystemCachesGroup[] = "caches";
inline constexpr char kLogsGroup[] = "logs";
inline constexpr char kCrashGroup[] = "crash";
inline constexpr char kRuntimesGroup[] = "runtimes";
inline constexpr char kSnapsGroup[] = "snaps";

// The refusal of an item whose package manager holds its lock right now; nothing when it may go.
std::optional<QString> busyReason(const CleanItem &item);
QString busyText();

// What removes an item that doesn't go to the Trash: the program and its arguments
// ("flatpak uninstall --user|--system --noninteractive -y <ref>", "snap remove <name> --revision=<N>").
// Nothing for an item that goes to the Trash, or whose name can't be read back from its location.
struct Removal
{
    QString program;
    QByteArrayList arguments;
};
std::optional<Removal> packageManagerRemoval(const CleanItem &item);

} // namespace SystemJunk
