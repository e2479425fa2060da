#pragma once

#include "platform/ProcessResult.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The program's own administrator helper (revav-trash-helper): run as root through pkexec, it moves
// into the user's Trash what the user may not move, and puts it back from there.
namespace AdministratorHelper {

// Runs the helper with a request on its standard input and collects its answers.
using Run = std::function<ProcessResult(const QByteArray &request)>;

// pkexec's exit status when the user dismissed its authentication dialog.
constexpr int kDismissed = 126;

// The helper executable: in the build tree, the one built there; otherwise the one installed in
// libexec beside the program's bin folder.
QString executable();

// The helper through pkexec, after one password dialog.
ProcessResult runWithPkexec(const QByteArray &request);

// What an item that waited for the password dialog fails with when it was dismissed.
QString cancelledReason();

} // namespace AdministratorHelper
