#pragma once

#include <QByteArray>
#include <QString>

// What became of one child process.
struct ProcessResult
{
    bool started = false;
    // Why the process could not be started, a sentence for the user; empty once it started.
    QString startError;
    // The exit code; 128 plus the signal number when a signal ended it.
    int exitStatus = -1;
    // Everything the process wrote to standard error, as UTF-8 with invalid bytes replaced.
    QString standardError;
    // Everything it wrote to standard output, when the caller asked for it.
    QByteArray standardOutput;

    bool succeeded() const { return started && exitStatus == 0; }
    // Why a run of `tool` failed, one sentence for the user: the first line of its error output, else
    // that it isn't installed or how it ended.
    QString failureReason(const QString &tool) const;
};
