#pragma once

#include "applications/InstalledApp.h"
#include "platform/ProcessRunner.h"

#include <QList>

// The applications the uninstaller offers: bundles directly in /Applications or ~/Applications or
// one folder down, without the system vendor's applications and without this program, then the
// Flatpak apps of the user and system installations, the AppImages and the apps of the distribution's
// packages, all sorted by name in the file manager's order (stable). Synchronous; reads the folders and
// the package database's files, and asks `rpm` through `runner` where RPM keeps the packages.
QList<InstalledApp> scanInstalledApps(ProcessRunner &runner = ProcessRunner::platform());

// The roots searched for bundles, in order.
QList<Location> uninstallerApplicationRoots();
