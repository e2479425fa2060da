#pragma once

#include "applications/InstalledApp.h"
#include "platform/ProcessRunner.h"

#include <QString>

#include <optional>

// Removes a Flatpak app the way Flatpak itself does: `flatpak uninstall --user` or `--system` (the
// installation it came from) `--noninteractive -y <ID>`. Flatpak asks for administrator rights
// itself for the system installation. Blocking: call it from a background thread. Nothing when the
// app was removed; otherwise the message for the user: "<Name> couldn’t be removed: " and the first
// line of Flatpak's error output, or "Flatpak isn’t installed." when it can't be started.
std::optional<QString> removeWithFlatpak(const InstalledApp &app, ProcessRunner &runner);
// Whether `flatpak` can be started at all (`flatpak --version`), asked before anything is quit, so
// that a machine without it keeps the app running: nothing when it can, else the same message as
// removeWithFlatpak's. Blocking.
std::optional<QString> checkFlatpak(const InstalledApp &app, ProcessRunner &runner);
