/*
 * Removes an app by running the flatpak command through the given runner. Both functions return no
 * value on success and a translated message on failure; the check only finds out whether the
 * command can be started and changes nothing.
 */
#include "FlatpakRemoval.h"

#include <QCoreApplication>

namespace {

QString cannotRemove(const InstalledApp &app, const QString &reason)
{
    // Both values go into one arg() call, so a "%2" inside the app's name is not taken for a
    // placeholder.
    return QCoreApplication::translate("Uninstaller", "%1 couldn’t be removed: %2").arg(app.name, reason);
}

} // namespace

std::optional<QString> checkFlatpak(const InstalledApp &app, ProcessRunner &runner)
{
    // Only starting counts; the exit code is not looked at.
    if (runner.run(QStringLiteral("flatpak"), {QByteArrayLiteral("--version")}).started)
        return std::nullopt;
    return cannotRemove(app, QCoreApplication::translate("Uninstaller", "Flatpak isn’t installed."));
}

std::optional<QString> removeWithFlatpak(const InstalledApp &app, ProcessRunner &runner)
{
    const QByteArray installation = app.flatpakInstallation == FlatpakInstallation::System
                                        ? QByteArrayLiteral("--system")
                                        : QByteArrayLiteral("--user");
    // The two flags keep Flatpak from waiting for an answer nobody could give.
    const ProcessResult result =
        runner.run(QStringLiteral("flatpak"),
                   {QByteArrayLiteral("uninstall"), installation, QByteArrayLiteral("--noninteractive"),
                    QByteArrayLiteral("-y"), app.bundleID.value_or(QString()).toUtf8()});
    if (result.succeeded())
        return std::nullopt;
    return cannotRemove(app, result.failureReason(QStringLiteral("Flatpak")));
}
