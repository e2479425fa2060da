/*
 * Asks the distribution's package manager what a removal would take, and carries the removal out.
 * plan() runs the tool in a mode that changes nothing and reads the package names from its output,
 * in a format that differs for each manager. remove() tries PackageKit first and falls back to the
 * manager itself under pkexec. Neither remembers the other's call: the caller shows the plan, gets
 * it confirmed and only then calls remove().
 */
#include "PackageRemoval.h"

#include <QCoreApplication>

namespace PackageRemoval {

namespace {

QString notAPackage(const InstalledApp &app)
{
    return QCoreApplication::translate("Uninstaller", "%1 couldn’t be removed: it isn’t a package.")
        .arg(app.name);
}

QString failure(const InstalledApp &app, const QString &tool, const ProcessResult &result)
{
    // Both values go in with one arg() call, so a "%2" inside the application's name is not taken
    // for a placeholder.
    return QCoreApplication::translate("Uninstaller", "%1 couldn’t be removed: %2")
        .arg(app.name, result.failureReason(tool));
}

// The packages of DNF's transaction table: the rows under each "Removing…:" heading ("Removing:",
// "Removing dependent packages:", "Removing unused dependencies:"), each row indented and led by the
// package's name, up to the summary.
QStringList dnfRemovals(const QByteArray &output)
{
    QStringList packages;
    bool inRemoval = false;
    // Each line that doesn't start with a space either opens a removal section or closes the
    // current one, empty lines included. After "Removing:" the row " inkscape x86_64 1.2" gives
    // "inkscape"; the indented column titles above the first heading are passed over because no
    // section is open yet.
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("Transaction Summary"))
            break;
        if (!line.startsWith(' ')) {
            inRemoval = line.startsWith("Removing") && line.trimmed().endsWith(':');
            continue;
        }
        const QByteArray name = line.simplified().split(' ').value(0);
        if (inRemoval && !name.isEmpty() && !packages.contains(QString::fromUtf8(name)))
            packages.append(QString::fromUtf8(name));
    }
    return packages;
}

// The daemon is started on demand by the bus: a ping answers once it runs, and fails where
// PackageKit isn't installed or the system bus isn't there.
bool packageKitAnswers(ProcessRunner &runner)
{
    // --print-reply makes dbus-send wait for the answer, without which its exit status would say
    // nothing about the daemon. The wait ends after 10000 ms.
    return runner
        .run(QStringLiteral("dbus-send"), {QByteArrayLiteral("--system"), QByteArrayLiteral("--print-reply"),
                                           QByteArrayLiteral("--reply-timeout=10000"),
                                           QByteArrayLiteral("--dest=org.freedesktop.PackageKit"),
                                           QByteArrayLiteral("/org/freedesktop/PackageKit"),
                                           QByteArrayLiteral("org.freedesktop.DBus.Peer.Ping")})
        .succeeded();
}

} // namespace

// The result holds either a failure and no packages, or no failure and at least the app's own
// package.
Plan plan(const InstalledApp &app, ProcessRunner &runner)
{
    if (!app.package)
        return {{}, notAPackage(app)};
    const DistributionPackage &package = *app.package;
    // "--" keeps a package name from ever being read as an option.
    Plan result;
    switch (package.manager) {
    case PackageManager::Pacman: {
        // -p prints the targets instead of removing them, and the format %n leaves one bare name
        // per line.
        const ProcessResult run =
            runner.runForOutput(QStringLiteral("pacman"),
                                {QByteArrayLiteral("-Rp"), QByteArrayLiteral("--print-format"),
                                 QByteArrayLiteral("%n"), QByteArrayLiteral("--"), package.name.toUtf8()});
        if (!run.succeeded())
            return {{}, failure(app, QStringLiteral("pacman"), run)};
        for (const QByteArray &line : run.standardOutput.split('\n'))
            if (!line.trimmed().isEmpty())
                result.packages.append(QString::fromUtf8(line.trimmed()));
        break;
    }
    case PackageManager::Rpm: {
        // --assumeno answers the question with no, so DNF exits 1 after printing its transaction.
        const ProcessResult run = runner.runForOutput(
            QStringLiteral("dnf"), {QByteArrayLiteral("remove"), QByteArrayLiteral("--assumeno"),
                                    QByteArrayLiteral("--"), package.name.toUtf8()});
        result.packages = dnfRemovals(run.standardOutput);
        // The exit status can't tell success here, so the table does: when DNF ran but listed no
        // removal, its output is reported as the failure.
        if (!run.started || result.packages.isEmpty())
            return {{}, failure(app, QStringLiteral("DNF"), run)};
        break;
    }
    case PackageManager::Dpkg: {
        // -s only simulates. In a line such as "Remv libfoo:i386 [1.0]", mid(5) drops "Remv ", the
        // split leaves "libfoo:i386" and section() cuts the architecture, giving "libfoo".
        const ProcessResult run = runner.runForOutput(QStringLiteral("apt-get"),
                                                      {QByteArrayLiteral("-s"), QByteArrayLiteral("remove"),
                                                       QByteArrayLiteral("--"), package.name.toUtf8()});
        if (!run.succeeded())
            return {{}, failure(app, QStringLiteral("apt-get"), run)};
        // "Remv inkscape [1.2.2-2+b1]": one line per package the removal takes.
        for (const QByteArray &line : run.standardOutput.split('\n'))
            if (line.startsWith("Remv "))
                result.packages.append(
                    QString::fromUtf8(line.mid(5).split(' ').value(0)).section(u':', 0, 0));
        break;
    }
    }
    // Whatever the output looked like, the app's own package is in the list, so the user is never
    // shown a plan without it.
    if (!result.packages.contains(package.name))
        result.packages.prepend(package.name);
    return result;
}

std::optional<QString> remove(const InstalledApp &app, ProcessRunner &runner)
{
    if (!app.package)
        return notAPackage(app);
    const QByteArray name = app.package->name.toUtf8();
    ProcessResult result;
    QString tool;
    if (packageKitAnswers(runner)) {
        tool = QStringLiteral("PackageKit");
        result = runner.run(QStringLiteral("pkcon"),
                            {QByteArrayLiteral("remove"), QByteArrayLiteral("--noninteractive"),
                             QByteArrayLiteral("-y"), name});
        // Once pkcon has started, its answer is final, even a failure: trying again under pkexec
        // could ask for a password the user has just refused. Only a pkcon that can't be started
        // leads on to the package manager.
        if (result.started)
            return result.succeeded() ? std::nullopt : std::optional<QString>(failure(app, tool, result));
    }
    // pkexec obtains the administrator rights, so it is the program started and the manager is its
    // first argument. `tool` keeps the manager's name for the failure message.
    switch (app.package->manager) {
    case PackageManager::Pacman:
        tool = QStringLiteral("pacman");
        result = runner.run(QStringLiteral("pkexec"),
                            {QByteArrayLiteral("pacman"), QByteArrayLiteral("-R"),
                             QByteArrayLiteral("--noconfirm"), QByteArrayLiteral("--"), name});
        break;
    case PackageManager::Rpm:
        tool = QStringLiteral("DNF");
        result =
            runner.run(QStringLiteral("pkexec"), {QByteArrayLiteral("dnf"), QByteArrayLiteral("remove"),
                                                  QByteArrayLiteral("-y"), QByteArrayLiteral("--"), name});
        break;
    case PackageManager::Dpkg:
        tool = QStringLiteral("apt-get");
        result =
            runner.run(QStringLiteral("pkexec"), {QByteArrayLiteral("apt-get"), QByteArrayLiteral("remove"),
                                                  QByteArrayLiteral("-y"), QByteArrayLiteral("--"), name});
        break;
    }
    if (result.succeeded())
        return std::nullopt;
    // When nothing was started it is pkexec that is missing, not the package manager, so the
    // message has to name pkexec.
    return failure(app, result.started ? tool : QStringLiteral("pkexec"), result);
}

// Builds the message only; UninstallerStore checks the package's `essential` flag, and does so
// before it calls plan().
QString essentialRefusal(const InstalledApp &app)
{
    return QCoreApplication::translate("Uninstaller", "%1 is part of the system and can’t be removed here.")
        .arg(app.name);
}

} // namespace PackageRemoval
