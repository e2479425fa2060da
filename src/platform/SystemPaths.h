#pragma once

#include "platform/Location.h"

#include <QList>

// Every location the program reads outside the user's home folder. Each one lies under the system
// root: "/" normally, or the folder named by REVAV_SYSTEM_ROOT, so tests and demos can lay out a
// fake machine and nothing ever touches the real /Applications or /Library.
namespace SystemPaths {

Location root();
// `absolutePath` (starting with "/") resolved under the system root.
Location resolve(const QString &absolutePath);

Location applications();                 // /Applications
Location systemApplications();           // /System/Applications
Location library();                      // /Library
Location libraryApplicationSupport();    // /Library/Application Support
Location libraryLaunchAgents();          // /Library/LaunchAgents
Location libraryLaunchDaemons();         // /Library/LaunchDaemons
Location libraryPrivilegedHelperTools(); // /Library/PrivilegedHelperTools
Location libraryPreferences();           // /Library/Preferences
Location libraryCaches();                // /Library/Caches
Location libraryLogs();                  // /Library/Logs

Location flatpakSystemInstallation(); // /var/lib/flatpak
Location crashReports();              // /var/crash

// What System Junk reads: the package managers' caches and locks, the system's logs and crash dumps,
// snapd's state.
Location aptArchives();      // /var/cache/apt/archives
Location dpkgLockFrontend(); // /var/lib/dpkg/lock-frontend
Location dnfCache();         // /var/cache/dnf
Location yumCache();         // /var/cache/yum
Location rpmLock();          // /var/lib/rpm/.rpm.lock
Location pacmanPackages();   // /var/cache/pacman/pkg
Location pacmanInstalled();  // /var/lib/pacman/local
Location pacmanLock();       // /var/lib/pacman/db.lck
Location zypperPackages();   // /var/cache/zypp/packages
Location zypperLock();       // /run/zypp.pid
Location systemLogs();       // /var/log
Location coredumps();        // /var/lib/systemd/coredump
Location snapdState();       // /var/lib/snapd/state.json
Location snapdSnaps();       // /var/lib/snapd/snaps
Location snapMounts();       // /snap
// XDG_DATA_DIRS (default /usr/local/share:/usr/share), each resolved under the system root; relative
// entries are ignored.
QList<Location> dataDirectories();

} // namespace SystemPaths

// The current user's folders.
namespace UserPaths {

Location home();
Location library();
Location userApplications(); // ~/Applications
// XDG_DOWNLOAD_DIR of $XDG_CONFIG_HOME/user-dirs.dirs ("$HOME/..." or an absolute path, so a
// localised name such as ~/Téléchargements), else ~/Downloads.
Location downloads();

// The XDG base directories: the variable when it holds an absolute path, else the default below
// the home folder (a relative value is ignored, as the XDG Base Directory specification says).
Location cacheHome();  // XDG_CACHE_HOME, ~/.cache
Location configHome(); // XDG_CONFIG_HOME, ~/.config
Location dataHome();   // XDG_DATA_HOME, ~/.local/share
Location stateHome();  // XDG_STATE_HOME, ~/.local/state

} // namespace UserPaths
