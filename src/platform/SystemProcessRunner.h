#pragma once

#include "platform/ProcessRunner.h"

// Runs executables that exist as they are. Where /usr/bin/osascript is missing (every Linux
// machine) it stands in for Finder's delete command, moving the items it names with the platform
// Trash. Any other missing executable (such as /bin/launchctl, or osascript asked to run a shell
// script with administrator rights, which the Trash mover does through its own helper there) is a
// start failure.
class SystemProcessRunner : public ProcessRunner
{
public:
    ProcessResult run(const QString &executable, const QByteArrayList &arguments) override;
    ProcessResult runForOutput(const QString &executable, const QByteArrayList &arguments) override;

    // Starts `executable` directly, without the stand-ins: an absolute path, or a bare name looked up
    // in PATH as a shell would (such as "flatpak").
    static ProcessResult spawn(const QByteArray &executable, const QByteArrayList &arguments);
    // The same with `input` on the child's standard input, and its standard output collected.
    static ProcessResult spawn(const QByteArray &executable, const QByteArrayList &arguments,
                               const QByteArray &input);

private:
    static ProcessResult spawn(const QByteArray &executable, const QByteArrayList &arguments,
                               const QByteArray *input);
};
