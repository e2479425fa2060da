#pragma once

#include "platform/Location.h"
#include "platform/ProcessRunner.h"

#include <QByteArrayList>
#include <QList>

#include <optional>

// Stops the user launch agents among files about to be moved, so launchd does not start the
// application again from a property list that is already in the Trash. System daemons are left to
// the Trash mover, which unloads them with administrator rights.
namespace LaunchAgentUnloader {

// The arguments of `/bin/launchctl` that unload the agent whose property list is `file`: nothing
// unless the file's folder is named "LaunchAgents" and it is a dictionary with a string "Label".
std::optional<QByteArrayList> bootoutArguments(const Location &file);

// Runs launchctl for each such file, in order, and waits for each; failures and a missing launchctl
// are ignored. Blocking: call it from a background thread.
void unload(const QList<Location> &files, ProcessRunner &runner);

} // namespace LaunchAgentUnloader
