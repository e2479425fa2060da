#include "FlatpakRemoval.h"

namespace {

QString firstLine(const QString &text)
{
    for (const QString &line : text.split(u'\n'))
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    return {};
}

QString cannotRemove(const InstalledApp &app, const QString &reason)
{
    return app.name + QStringLiteral(" couldn’t be removed: ") + reason;
}

const QString kNotInstalled = QStringLiteral("Flatpak isn’t installed.");

} // namespace

std::optional<QString> checkFlatpak(const InstalledApp &app, ProcessRunner &runner)
{
    if (runner.run(QStringLiteral("flatpak"), {QByteArrayLiteral("--version")}).started)
        return std::nullopt;
    return cannotRemove(app, kNotInstalled);
}

std::optional<QString> removeWithFlatpak(const InstalledApp &app, ProcessRunner &runner)
{
    const QByteArray installation = app.flatpakInstallation == FlatpakInstallation::System
                                        ? QByteArrayLiteral("--system")
                                        : QByteArrayLiteral("--user");
    const ProcessResult result =
        runner.run(QStringLiteral("flatpak"),
                   {QByteArrayLiteral("uninstall"), installation, QByteArrayLiteral("--noninteractive"),
                    QByteArrayLiteral("-y"), app.bundleID.value_or(QString()).toUtf8()});
    if (result.started && result.exitStatus == 0)
        return std::nullopt;
    QString reason;
    if (!result.started)
        reason = kNotInstalled;
    else if (reason = firstLine(result.standardError); reason.isEmpty())
        // Flatpak always explains a failure; an empty error output still must not read as nothing.
        reason = QStringLiteral("Flatpak ended with status %1.").arg(result.exitStatus);
    return cannotRemove(app, reason);
}
