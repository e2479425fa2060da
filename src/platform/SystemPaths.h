#pragma once

#include "platform/Location.h"

// Every location the program reads outside the user's home folder. Each one lies under the system
// root: "/" normally, or the folder named by REVAV_SYSTEM_ROOT, so tests and demos can lay out a
// fake machine and nothing ever touches the real /Applications or /Library.
namespace SystemPaths {

Location root();
// `absolutePath` (starting with "/") resolved under the system root.
Location resolve(const QString &absolutePath);

Location applications();         // /Applications
Location systemApplications();   // /System/Applications
Location library();              // /Library
Location libraryApplicationSupport(); // /Library/Application Support
Location libraryLaunchAgents();  // /Library/LaunchAgents
Location libraryLaunchDaemons(); // /Library/LaunchDaemons
Location libraryPrivilegedHelperTools(); // /Library/PrivilegedHelperTools
Location libraryPreferences();   // /Library/Preferences
Location libraryCaches();        // /Library/Caches
Location libraryLogs();          // /Library/Logs

} // namespace SystemPaths

// The current user's folders.
namespace UserPaths {

Location home();
Location library();
Location userApplications(); // ~/Applications
Location downloads();        // ~/Downloads

} // namespace UserPaths
