#pragma once

#include "platform/Location.h"

// Whether a package manager is at work, judged by the lock it takes while it changes the system.
namespace PackageLock {

// A record lock (fcntl, as dpkg and rpm take theirs) or a flock(2) lock held by any process on
// `lockFile`. The file itself is usually readable by root only, so the kernel's list of held locks
// (/proc/locks) is asked as well as the file; a missing file holds no lock.
bool isLocked(const Location &lockFile);

// pacman's kind of lock: the file exists while pacman runs.
bool exists(const Location &lockFile);

// zypper's kind of lock: a file naming the process that holds it, which is still running.
bool namesLiveProcess(const Location &pidFile);

} // namespace PackageLock
