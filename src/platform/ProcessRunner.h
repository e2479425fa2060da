#pragma once

#include "platform/ProcessResult.h"

#include <QByteArrayList>
#include <QString>

// Starts a child process with an argument vector, sends its standard output to the null device,
// collects its standard error and waits for it to exit. Blocking: call it from a background thread.
// Arguments are bytes because the scripts handed to system tools carry paths that need not be UTF-8.
// The Trash mover and the uninstaller take a runner so that tests can record what would be run.
class ProcessRunner
{
public:
    virtual ~ProcessRunner() = default;
    virtual ProcessResult run(const QString &executable, const QByteArrayList &arguments) = 0;
    // The same with the standard output collected in the result, for tools whose answer is printed.
    virtual ProcessResult runForOutput(const QString &executable, const QByteArrayList &arguments)
    {
        return run(executable, arguments);
    }

    // The runner that starts real processes (SystemProcessRunner); it lives for the whole process.
    static ProcessRunner &platform();
};
