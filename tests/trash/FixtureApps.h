#pragma once

#include "platform/Location.h"
#include "support/TestDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <memory>

// Application bundles whose executable is a copy of /bin/sleep, started as real processes so the
// workspace finds them in /proc.
namespace FixtureApps {

// A bundle at `relative` (see TestDir::path) with Info.plist and Contents/MacOS/<name>.
inline Location make(const TestDir &dir, const QString &relative, const QString &identifier,
                     const QVariantMap &info = {})
{
    const Location bundle = dir.makeBundle(relative, identifier, info);
    const QString macOS = bundle.path() + QStringLiteral("/Contents/MacOS");
    QDir().mkpath(macOS);
    const QString executable = macOS + u'/' + bundle.baseName();
    QFile::copy(QStringLiteral("/bin/sleep"), executable);
    QFile::setPermissions(executable, QFile::permissions(executable) | QFile::ExeOwner | QFile::ExeGroup);
    return bundle;
}

// Kills and reaps what is still running when the test lets go of it.
struct Stop
{
    void operator()(QProcess *process) const
    {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
        delete process;
    }
};
using Process = std::unique_ptr<QProcess, Stop>;

// Starts the bundle's executable for a long sleep. With `ignoreQuit` it ignores SIGTERM, as an app
// that shows a save dialog would.
inline Process start(const Location &bundle, bool ignoreQuit = false)
{
    Process process(new QProcess);
    if (ignoreQuit)
        process->setChildProcessModifier([] { ::signal(SIGTERM, SIG_IGN); });
    process->start(bundle.path() + QStringLiteral("/Contents/MacOS/") + bundle.baseName(),
                   {QStringLiteral("300")});
    if (!process->waitForStarted(10000))
        qWarning("fixture app did not start");
    return process;
}

} // namespace FixtureApps
