#pragma once

#include "platform/ProcessRunner.h"

// Runs executables that exist as they are. Where /usr/bin/osascript is missing (every Linux
// machine) it stands in for the two scripts the program sends it:
// - the administrator shell script ("do shell script ... with administrator privileges") runs as
//   `pkexec /bin/sh -c SCRIPT`; a dismissed password dialog is reported the way osascript reports a
//   cancelled one ("User canceled. (-128)");
// - Finder's delete command moves the items it names with the platform Trash.
// Any other missing executable (such as /bin/launchctl) is a start failure.
class SystemProcessRunner : public ProcessRunner
{
public:
    ProcessResult run(const QString &executable, const QByteArrayList &arguments) override;

    // Starts `executable` directly, without the stand-ins: an absolute path, or a bare name looked up
    // in PATH as a shell would (such as "flatpak").
    static ProcessResult spawn(const QByteArray &executable, const QByteArrayList &arguments);
};
