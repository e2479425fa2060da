#include "PackageRemoval.h"

namespace PackageRemoval {

namespace {

QString firstLine(const QString &text)
{
    for (const QString &line : text.split(u'\n'))
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    return {};
}

QString failure(const InstalledApp &app, const QString &tool, const ProcessResult &result)
{
    QString reason;
    if (!result.started)
        reason = tool + QStringLiteral(" isn’t installed.");
    else if (reason = firstLine(result.standardError); reason.isEmpty())
        reason = tool + QStringLiteral(" ended with status %1.").arg(result.exitStatus);
    return app.name + QStringLiteral(" couldn’t be removed: ") + reason;
}

bool succeeded(const ProcessResult &result)
{
    return result.started && result.exitStatus == 0;
}

// The daemon is started on demand by the bus: a ping answers once it runs, and fails where
// PackageKit isn't installed or the system bus isn't there.
bool packageKitAnswers(ProcessRunner &runner)
{
    return succeeded(runner.run(QStringLiteral("dbus-send"),
                                {QByteArrayLiteral("--system"), QByteArrayLiteral("--print-reply"),
                                 QByteArrayLiteral("--reply-timeout=10000"),
                                 QByteArrayLiteral("--dest=org.freedesktop.PackageKit"),
                                 QByteArrayLiteral("/org/freedesktop/PackageKit"),
                                 QByteArrayLiteral("org.freedesktop.DBus.Peer.Ping")}));
}

} // namespace

Plan plan(const InstalledApp &app, ProcessRunner &runner)
{
    if (!app.package)
        return {{}, app.name + QStringLiteral(" couldn’t be removed: it isn’t a package.")};
    const DistributionPackage &package = *app.package;
    // "--" keeps a package name from ever being read as an option.
    Plan result;
    if (package.manager == PackageManager::Pacman) {
        const ProcessResult run =
            runner.runForOutput(QStringLiteral("pacman"),
                                {QByteArrayLiteral("-Rp"), QByteArrayLiteral("--print-format"),
                                 QByteArrayLiteral("%n"), QByteArrayLiteral("--"), package.name.toUtf8()});
        if (!succeeded(run))
            return {{}, failure(app, QStringLiteral("pacman"), run)};
        for (const QByteArray &line : run.standardOutput.split('\n'))
            if (!line.trimmed().isEmpty())
                result.packages.append(QString::fromUtf8(line.trimmed()));
    } else {
        const ProcessResult run = runner.runForOutput(QStringLiteral("apt-get"),
                                                      {QByteArrayLiteral("-s"), QByteArrayLiteral("remove"),
                                                       QByteArrayLiteral("--"), package.name.toUtf8()});
        if (!succeeded(run))
            return {{}, failure(app, QStringLiteral("apt-get"), run)};
        // "Remv inkscape [1.2.2-2+b1]": one line per package the removal takes.
        for (const QByteArray &line : run.standardOutput.split('\n'))
            if (line.startsWith("Remv "))
                result.packages.append(
                    QString::fromUtf8(line.mid(5).split(' ').value(0)).section(u':', 0, 0));
    }
    if (!result.packages.contains(package.name))
        result.packages.prepend(package.name);
    return result;
}

std::optional<QString> remove(const InstalledApp &app, ProcessRunner &runner)
{
    if (!app.package)
        return app.name + QStringLiteral(" couldn’t be removed: it isn’t a package.");
    const QByteArray name = app.package->name.toUtf8();
    ProcessResult result;
    QString tool;
    if (packageKitAnswers(runner)) {
        tool = QStringLiteral("PackageKit");
        result = runner.run(QStringLiteral("pkcon"),
                            {QByteArrayLiteral("remove"), QByteArrayLiteral("--noninteractive"),
                             QByteArrayLiteral("-y"), name});
        if (result.started)
            return succeeded(result) ? std::nullopt : std::optional<QString>(failure(app, tool, result));
    }
    if (app.package->manager == PackageManager::Pacman) {
        tool = QStringLiteral("pacman");
        result = runner.run(QStringLiteral("pkexec"),
                            {QByteArrayLiteral("pacman"), QByteArrayLiteral("-R"),
                             QByteArrayLiteral("--noconfirm"), QByteArrayLiteral("--"), name});
    } else {
        tool = QStringLiteral("apt-get");
        result =
            runner.run(QStringLiteral("pkexec"), {QByteArrayLiteral("apt-get"), QByteArrayLiteral("remove"),
                                                  QByteArrayLiteral("-y"), QByteArrayLiteral("--"), name});
    }
    if (succeeded(result))
        return std::nullopt;
    return failure(app, result.started ? tool : QStringLiteral("pkexec"), result);
}

QString essentialRefusal(const InstalledApp &app)
{
    return app.name + QStringLiteral(" is part of the system and can’t be removed here.");
}

} // namespace PackageRemoval
