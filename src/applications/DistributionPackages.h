#pragma once

#include "applications/DesktopEntry.h"
#include "platform/Location.h"
#include "platform/ProcessRunner.h"

#include <QList>
#include <QSet>
#include <QString>

// The applications the distribution's package manager installed, read from the package database's
// own files under the system root (dpkg's var/lib/dpkg, pacman's var/lib/pacman/local): running the
// package manager is slow, may need a lock and could be missing from a laid-out root. RPM's database
// has no such files, so it is asked through `rpm`, where the system has one.

enum class PackageManager
{
    Dpkg,
    Pacman,
    Rpm
};

struct DistributionPackage
{
    QString name;
    PackageManager manager = PackageManager::Dpkg;
    qint64 installedSize = 0; // bytes
    // The system can't do without it: dpkg's Essential: yes or Priority: required, pacman's base group,
    // DNF's protected packages.
    bool essential = false;
    // The package's list of files: dpkg's info/<name>.list, pacman's local/<name>-<version>/files;
    // none for RPM, whose lists only `rpm` reads.
    Location fileList;

    friend bool operator==(const DistributionPackage &, const DistributionPackage &) = default;
};

struct PackagedApp
{
    DesktopEntry entry;
    DistributionPackage package;
};

// One app per installed package that owns a desktop entry the launchers show, from the applications
// folders of XDG_DATA_DIRS: the entry whose ID is the package's name, else its first by ID. An ID
// found earlier hides the same ID later, as the launchers do.
// `runner` answers the questions to `rpm`.
QList<PackagedApp> installedPackagedApps(ProcessRunner &runner = ProcessRunner::platform());

// "APT package", "pacman package" or "RPM package".
QString packageKindName(PackageManager manager);
// The same with the package's name: "APT package inkscape".
QString packageName(PackageManager manager, const QString &name);

// The names of the programs the package installs in the bin folders (/usr/bin, /bin, /usr/games,
// /usr/local/bin and the sbin ones): an executable name counts as the app's own only when its
// package installs it.
QSet<QString> packagePrograms(const DistributionPackage &package,
                              ProcessRunner &runner = ProcessRunner::platform());

// The package's regular files that can be run (under the system root): a process running one of them,
// or a script among them, is the app running.
QList<Location> packageExecutables(const DistributionPackage &package,
                                   ProcessRunner &runner = ProcessRunner::platform());
