#include "RunningApps.h"

#include "applications/Processes.h"
#include "fs/FileSystem.h"
#include "platform/BundleIdentifier.h"
#include "platform/SystemPaths.h"

#include <QCoroTimer>

#include <algorithm>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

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

// Chromium-family browsers and Electron apps mark the folder they keep their data in with a link
// named SingletonLock to "<host name>-<process ID>" of the process running on it, whatever its
// executable is called: that is how an app installed by the system is found using its caches. The
// folders that may hold one above `file`: its app's folder in XDG_CONFIG_HOME and the one below it,
// as a vendor's folder holds a browser's (BraveSoftware/Brave-Browser). Flatpak apps are left out:
// the identifier in their lock counts inside their sandbox, and their ID finds them anyway.
QList<Location> lockFolders(const Location &file, const QByteArray &configPrefix)
{
    if (!file.native().startsWith(configPrefix))
        return {};
    const QList<QByteArray> below = file.native().mid(configPrefix.size()).split('/');
    QList<Location> folders;
    Location folder = Location::fromNative(configPrefix.chopped(1));
    for (qsizetype i = 0; i < 2 && i + 1 < below.size(); ++i) {
        folder = folder.child(below[i]);
        folders.append(folder);
    }
    return folders;
}

struct ProfileLock
{
    pid_t processIdentifier;
    QDateTime made;
};

std::optional<ProfileLock> profileLock(const Location &folder)
{
    const Location lock = folder.child(QByteArrayLiteral("SingletonLock"));
    struct stat st;
    char target[512];
    if (::lstat(lock.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return std::nullopt;
    const ssize_t length = ::readlink(lock.c_str(), target, sizeof target);
    if (length <= 0 || length >= ssize_t(sizeof target))
        return std::nullopt;
    const QByteArray text(target, length);
    // A home shared between machines holds locks of processes that run elsewhere.
    char host[256] = {};
    const qsizetype dash = text.lastIndexOf('-');
    if (dash <= 0 || ::gethostname(host, sizeof host - 1) != 0 || text.left(dash) != QByteArray(host))
        return std::nullopt;
    bool ok = false;
    const pid_t pid = text.mid(dash + 1).toInt(&ok);
    if (!ok || pid <= 0)
        return std::nullopt;
    return ProfileLock{pid, QDateTime::fromMSecsSinceEpoch(
                                qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000, Qt::UTC)};
}

// Adds the files whose app folder is locked by a running process to that process's usage: one of
// `candidates` when given (`among`), else the workspace's or a plain process.
void addLockHolders(const QList<Location> &files, const QList<RunningApplication> &candidates,
                    bool onlyCandidates, QList<AppUsage> &usages)
{
    const QByteArray configPrefix = UserPaths::configHome().native() + '/';
    for (const Location &file : files) {
        for (const Location &folder : lockFolders(file, configPrefix)) {
            const std::optional<ProfileLock> lock = profileLock(folder);
            if (!lock)
                continue;
            const auto holds = [&lock](const RunningApplication &a) {
                return a.processIdentifier == lock->processIdentifier;
            };
            std::optional<RunningApplication> holder;
            if (const auto known = std::find_if(candidates.cbegin(), candidates.cend(), holds);
                known != candidates.cend())
                holder = *known;
            else if (!onlyCandidates)
                holder = Processes::plainProcess(lock->processIdentifier, folder.fileName(), lock->made);
            if (!holder)
                break;
            const auto usage = std::find_if(usages.begin(), usages.end(),
                                            [&](const AppUsage &u) { return holds(u.application); });
            if (usage == usages.end())
                usages.append({*holder, {file}});
            else if (!usage->locations.contains(file))
                usage->locations.append(file);
            break;
        }
    }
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
    addLockHolders(files, candidates, among.has_value(), usages);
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
    // Programs the system installed run from no bundle: they are found by their executables.
    for (const RunningApplication &application : Processes::processesRunning(bundlePaths))
        if (!found.contains(application))
            found.append(application);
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
