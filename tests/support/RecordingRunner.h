#pragma once

#include "platform/ProcessRunner.h"

#include <QHash>
#include <QMutex>

// Records each command line instead of running it. A command line listed in `failing` exits 1 with
// that text on standard error; every other one succeeds and prints what `output` holds for it.
class RecordingRunner : public ProcessRunner
{
public:
    QHash<QByteArray, QString> failing;
    QHash<QByteArray, QByteArray> output;

    ProcessResult run(const QString &executable, const QByteArrayList &arguments) override
    {
        const QMutexLocker lock(&m_mutex);
        const QByteArray call = executable.toUtf8() + ' ' + arguments.join(' ');
        m_calls.append(call);
        if (const auto it = failing.constFind(call); it != failing.cend())
            return {true, {}, 1, *it, {}};
        return {true, {}, 0, {}, output.value(call)};
    }

    QByteArrayList calls() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_calls;
    }

private:
    mutable QMutex m_mutex;
    QByteArrayList m_calls;
};
