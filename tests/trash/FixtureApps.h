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

// Starts the bundle's executable for a long sleep. With `ignoreQuit` it ignores SIGTERM, as an app
// that shows a save dialog would.
inline std::unique_ptr<QProcess> start(const Location &bundle, bool ignoreQuit = false)
{
    auto process = std::make_unique<QProcess>();
    if (ignoreQuit)
        process->setChildProcessModifier([] { ::signal(SIGTERM, SIG_IGN); });
    process->start(bundle.path() + QStringLiteral("/Contents/MacOS/") + bundle.baseName(),
                   {QStringLiteral("300")});
    if (!process->waitForStarted(10000))
        qWarning("fixture app did not start");
    return process;
}

} // namespace FixtureApps
