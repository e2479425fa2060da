#include "RunningApps.h"

#include "fs/FileSystem.h"
#include "platform/BundleIdentifier.h"
#include "platform/Processes.h"
#include "platform/SystemPaths.h"

#include <QCoroTimer>

#include <algorithm>

namespace {

using namespace std::chrono_literals;

constexpr auto kPollInterval = 250ms;
constexpr auto kForceQuitWait = 3s;

bool isListedByWorkspace(const RunningApplication &application)
{
    return application.activationPolicy != Bundle::ActivationPolicy::Prohibited &&
           application.processIdentifier != Processes::currentProcessIdentifier() &&
           application.bundleIdentifier &&
           !application.bundleIdentifier->toLower().startsWith(QLatin1String("com.apple."));
}

// The folders in which a file is matched to an application by its path components: the user's
// Library, Flatpak's per-app data (~/.var/app) and the four XDG folders, each followed by "/".
QByteArrayList appDataPrefixes()
{
    QByteArrayList prefixes;
    for (const Location &folder :
         {FileSystem::libraryDirectory(), UserPaths::home().child(QByteArrayLiteral(".var/app")),
          UserPaths::configHome(), UserPaths::dataHome(), UserPaths::cacheHome(), UserPaths::stateHome()})
        prefixes.append(folder.native() + '/');
    return prefixes;
}

QList<Location> filesUsedBy(const RunningApplication &application, const QList<Location> &files,
                            const QByteArrayList &prefixes)
{
    // An application calling itself "com" would otherwise claim every file named like an identifier.
    const std::optional<QString> identifier =
        application.bundleIdentifier && hasBundleIdentifierShape(*application.bundleIdentifier)
            ? std::optional<QString>(application.bundleIdentifier->toLower())
            : std::nullopt;
    const std::optional<QString> name = application.localizedName
                                            ? std::optional<QString>(application.localizedName->toLower())
                                            : std::nullopt;
    const QString identifierDot = identifier ? *identifier + u'.' : QString();

    QList<Location> used;
    for (const Location &file : files) {
        const QByteArray &path = file.native();
        const auto prefix = std::find_if(prefixes.cbegin(), prefixes.cend(),
                                         [&](const QByteArray &p) { return path.startsWith(p); });
        if (prefix == prefixes.cend())
            continue;
        for (const QByteArray &rawComponent : path.mid(prefix->size()).split('/')) {
            if (rawComponent.isEmpty())
                continue;
            const QString component = QString::fromUtf8(rawComponent).toLower();
            if ((identifier && (component == *identifier || component.startsWith(identifierDot))) ||
                (name && component == *name)) {
                used.append(file);
                break;
            }
        }
    }
    return used;
}

QList<RunningApplication> stillRunning(const QList<RunningApplication> &applications)
{
    QList<RunningApplication> running;
    for (const RunningApplication &application : applications)
        if (!Processes::isTerminated(application))
            running.append(application);
    return running;
}

} // namespace

namespace RunningApps {

QList<AppUsage> appsUsing(const QList<Location> &files, const std::optional<QList<RunningApplication>> &among)
{
    const QByteArrayList prefixes = appDataPrefixes();
    QList<RunningApplication> candidates;
    if (among) {
        candidates = *among;
    } else {
        for (const RunningApplication &application : Processes::runningApplications())
            if (isListedByWorkspace(application))
                candidates.append(application);
    }
    QList<AppUsage> usages;
    for (const RunningApplication &application : std::as_const(candidates)) {
        QList<Location> used = filesUsedBy(application, files, prefixes);
        if (!used.isEmpty())
            usages.append({application, std::move(used)});
    }
    return usages;
}

QList<RunningApplication> instances(const QSet<QString> &bundleIDs, const QList<Location> &appURLs)
{
    QSet<QString> identifiers;
    for (const QString &identifier : bundleIDs)
        if (hasBundleIdentifierShape(identifier))
            identifiers.insert(identifier.toLower());
    QSet<QByteArray> bundlePaths;
    for (const Location &url : appURLs)
        bundlePaths.insert(url.standardized().native());

    QList<RunningApplication> found;
    for (const RunningApplication &application : Processes::runningApplications()) {
        if (application.processIdentifier == Processes::currentProcessIdentifier())
            continue;
        bool matches =
            application.bundleIdentifier && identifiers.contains(application.bundleIdentifier->toLower());
        if (!matches && application.bundleURL) {
            const QByteArray path = application.bundleURL->standardized().native();
            matches = bundlePaths.contains(path);
            for (auto it = bundlePaths.cbegin(); !matches && it != bundlePaths.cend(); ++it)
                matches = path.startsWith(*it + '/');
        }
        if (matches)
            found.append(application);
    }
    return found;
}

QCoro::Task<QList<RunningApplication>> quit(QList<RunningApplication> applications,
                                            std::chrono::milliseconds timeout)
{
    if (applications.isEmpty())
        co_return QList<RunningApplication>();
    for (const RunningApplication &application : std::as_const(applications))
        Processes::terminate(application);
    // Awaited values are named first: GCC 12 mishandles some temporaries inside co_await expressions.
    QCoro::Task<> waiting = waitForExit(applications, timeout);
    co_await waiting;
    co_return stillRunning(applications);
}

QCoro::Task<QList<RunningApplication>> forceQuit(QList<RunningApplication> applications)
{
    if (applications.isEmpty())
        co_return QList<RunningApplication>();
    for (const RunningApplication &application : std::as_const(applications))
        Processes::forceTerminate(application);
    QCoro::Task<> waiting = waitForExit(applications, kForceQuitWait);
    co_await waiting;
    co_return stillRunning(applications);
}

QCoro::Task<> waitForExit(QList<RunningApplication> applications, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline && !stillRunning(applications).isEmpty()) {
        QCoro::Task<> pause = QCoro::sleepFor(kPollInterval);
        co_await pause;
    }
}

} // namespace RunningApps
