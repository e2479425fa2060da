#pragma once

#include "applications/InstalledApp.h"
#include "platform/ProcessRunner.h"

#include <QString>
#include <QStringList>

#include <optional>

// Removing a package app's package the way the distribution does it. Blocking: call these from a
// background thread.
namespace PackageRemoval {

// What the removal of `app`'s package would take, asked of the package manager without changing
// anything (`apt-get -s remove`, `pacman -Rp`, `dnf remove --assumeno`): the package names, the app's own
// among them, or the message for the user when the package manager can't say.
struct Plan
{
    QStringList packages;
    std::optional<QString> failure;
};
Plan plan(const InstalledApp &app, ProcessRunner &runner);

// Removes the package through PackageKit when its daemon answers on the system bus (`pkcon remove
// --noninteractive -y`), else through the package manager under pkexec (`apt-get remove -y`,
// `pacman -R --noconfirm`, `dnf remove -y`). Nothing when the package was removed; otherwise "<Name> couldn’t
// be removed: " and the first line of the tool's error output.
std::optional<QString> remove(const InstalledApp &app, ProcessRunner &runner);

// "<Name> is part of the system and can’t be removed here."
QString essentialRefusal(const InstalledApp &app);

} // namespace PackageRemoval
