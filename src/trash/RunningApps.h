#pragma once

#include "platform/Location.h"
#include "platform/RunningApplication.h"
#include "trash/AppUsage.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <chrono>
#include <optional>

// Finding the running applications that hold files, and quitting them. Holds no state.
namespace RunningApps {

// The applications that use any of `files` under the user's Library folder, ~/.var/app or the four
// XDG folders: a path component below that folder equal to the bundle identifier (or beginning with
// it and a dot) or to the application's name, without regard to case; a running Flatpak app's
// identifier is its Flatpak ID. An identifier without the shape of one finds nothing. Without
// `among`, the workspace's regular and accessory applications other than
// this program and the platform vendor's own ("com.apple."); given candidates are used as they are.
// Pairs follow the candidates' order. Any thread.
QList<AppUsage> appsUsing(const QList<Location> &files,
                          const std::optional<QList<RunningApplication>> &among = std::nullopt);

// Every running application other than this program whose identifier is one of `bundleIDs`
// (without regard to case; those without the shape of an identifier are passed over) or whose
// bundle is one of `appURLs` or lies inside one (a helper), or whose executable is one of `appURLs`
// (a program the system installed). Any thread.
QList<RunningApplication> instances(const QSet<QString> &bundleIDs, const QList<Location> &appURLs);

// Asks each application to quit, waits up to `timeout` and answers those still running, in order.
// Main thread; suspends instead of blocking the event loop.
QCoro::Task<QList<RunningApplication>> quit(QList<RunningApplication> applications,
                                            std::chrono::milliseconds timeout);
// Kills each application, waits up to 3 seconds and answers those still running.
QCoro::Task<QList<RunningApplication>> forceQuit(QList<RunningApplication> applications);
// Checks every 0.25 s until every application has exited or `timeout` has passed.
QCoro::Task<> waitForExit(QList<RunningApplication> applications, std::chrono::milliseconds timeout);

} // namespace RunningApps
