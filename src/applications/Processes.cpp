/*
 * Lists this user's running applications from /proc and sends them signals. One shared walk yields
 * the live processes with executable and start time; runningApplications() assigns each to a
 * bundle, a Flatpak app or an AppImage, and processesRunning() picks those that run given
 * programs. The start time travels with the process ID in each record, because the kernel reuses
 * IDs. Before a signal goes out, isTerminated() compares it with the current one, so a record that
 * has gone stale doesn't hit a stranger.
 */
#include "Processes.h"

#include "applications/FlatpakInfo.h"
#include "applications/LinuxApps.h"
#include "platform/Bundle.h"
#include "platform/SmallFile.h"
#include "trashcore/UniqueFd.h"

#include <QHash>

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct ProcessStat
{
    // "?" is neither of the states treated as ended, so a process whose state can't be read from
    // the line counts as alive.
    char state = '?';
    quint64 startTime = 0;
};

// An empty `entry` gives "/proc/PID/", the process's folder itself, which callers use to find its
// owner.
QByteArray procPath(pid_t pid, const char *entry)
{
    return QByteArrayLiteral("/proc/") + QByteArray::number(pid) + '/' + entry;
}

std::optional<ProcessStat> readStat(pid_t pid)
{
    const UniqueFd fd(::open(procPath(pid, "stat").constData(), O_RDONLY | O_CLOEXEC));
    if (!fd)
        return std::nullopt;
    char buffer[1024];
    ssize_t n;
    // A read interrupted by a signal has failed without the process being gone, so it is repeated.
    do {
        n = ::read(fd.get(), buffer, sizeof buffer - 1);
    } while (n < 0 && errno == EINTR);
    if (n <= 0)
        return std::nullopt;
    const QByteArray text(buffer, n);
    // The command name in parentheses may itself hold spaces and parentheses: the fields after
    // it start after the last ')'.
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    // For "42 (a) b) S 1 ..." the part after the last ")" splits into "S", "1" and so on, which
    // puts the state at index 0.
    const QList<QByteArray> fields = text.mid(close + 1).simplified().split(' ');
    ProcessStat stat;
    if (!fields.isEmpty() && !fields.first().isEmpty())
        stat.state = fields.first().at(0);
    // Field 22 of the file, "starttime", is the 20th after the command name.
    if (fields.size() > 19)
        stat.startTime = fields.at(19).toULongLong();
    return stat;
}

std::optional<QByteArray> executablePath(pid_t pid)
{
    const QByteArray link = procPath(pid, "exe");
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t n = ::readlink(link.constData(), target.data(), size_t(target.size()));
    // readlink() cuts off a target that is too long without an error. A completely filled buffer
    // may therefore hold half a path and is refused.
    if (n <= 0 || n >= target.size())
        return std::nullopt;
    target.truncate(n);
    // An executable replaced or removed while it runs: the process still belongs to its bundle.
    static const QByteArray deleted = QByteArrayLiteral(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}

// The innermost bundle holding the executable, so a helper application nested in another
// bundle is listed as itself.
std::optional<Location> bundleOfExecutable(const QByteArray &executable)
{
    static const QByteArray marker = QByteArrayLiteral(".app/Contents/MacOS/");
    const qsizetype at = executable.lastIndexOf(marker);
    // In "/Applications/Foo.app/Contents/MacOS/Foo" the marker is found at 17 and the slash before
    // "Foo" at 13; the first 21 characters, "/Applications/Foo.app", are the bundle. A folder
    // called just ".app" has nothing between slash and marker and doesn't count.
    if (at <= 0)
        return std::nullopt;
    const qsizetype slash = executable.lastIndexOf('/', at);
    if (slash < 0 || slash + 1 >= at)
        return std::nullopt;
    return Location::fromNative(executable.left(at + 4));
}

// The AppImage a process belongs to: APPIMAGE= in its environment (the AppImage runtime sets it for
// everything the app starts), else its executable when that is an AppImage file itself.
std::optional<Location> appImageOf(pid_t pid, const QByteArray &executable)
{
    if (const std::optional<QByteArray> environment =
            readSmallFile(Location::fromNative(procPath(pid, "environ")), qint64(4) * 1024 * 1024)) {
        static const QByteArray variable = QByteArrayLiteral("APPIMAGE=");
        // Entries in environ are separated by zero bytes. The value must be an absolute path with
        // something after the slash, so an empty value or a bare "/" falls through to the
        // executable's name.
        for (const QByteArray &entry : environment->split('\0'))
            if (entry.startsWith(variable) && entry.size() > variable.size() + 1 &&
                entry.at(variable.size()) == '/')
                return Location::fromNative(entry.mid(variable.size()));
    }
    if (executable.toLower().endsWith(".appimage"))
        return Location::fromNative(executable);
    return std::nullopt;
}

// The names the desktop shows for Flatpak apps and AppImages, read once per listing and only when a
// process needs one.
class LinuxAppNames
{
public:
    QString flatpakName(const FlatpakInfo &info)
    {
        // The optional tells "not read yet" from "read, but none installed", so an empty list
        // isn't read again for each process.
        if (!m_flatpaks)
            m_flatpaks = installedFlatpakApps();
        const FlatpakApp *byID = nullptr;
        for (const FlatpakApp &app : std::as_const(*m_flatpaks)) {
            if (app.id != info.id)
                continue;
            // The same ID can be installed for the user and for the system, perhaps under
            // different names; the deployed path tells which copy is running.
            if (info.appPath && info.appPath->isInside(app.location))
                return app.name;
            // Without a matching path the first copy is used, which is the user's, as that
            // installation is listed first.
            if (!byID)
                byID = &app;
        }
        // An app removed while it still runs is no longer in the list and is shown by its ID.
        return byID ? byID->name : info.id;
    }
    QString appImageName(const Location &file)
    {
        if (!m_appImages)
            m_appImages = installedAppImages();
        for (const AppImage &image : std::as_const(*m_appImages))
            if (image.file == file)
                return image.name;
        // An AppImage that runs from a folder not searched for AppImages gets its name from the
        // file name.
        return appImageDisplayName(file.nativeFileName());
    }

private:
    std::optional<QList<FlatpakApp>> m_flatpaks;
    std::optional<QList<AppImage>> m_appImages;
};

// When the machine started, from the "btime" line of /proc/stat (whole seconds).
std::optional<QDateTime> bootTime()
{
    const std::optional<QByteArray> text =
        readSmallFile(Location::fromNative("/proc/stat"), qint64(1024) * 1024);
    if (!text)
        return std::nullopt;
    for (const QByteArray &line : text->split('\n')) {
        if (!line.startsWith("btime "))
            continue;
        bool ok = false;
        const qint64 seconds = line.mid(6).trimmed().toLongLong(&ok);
        if (ok)
            return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    }
    return std::nullopt;
}

bool signalProcess(const RunningApplication &application, int signal)
{
    // kill() treats 0 and negative numbers as process groups or as every process it may reach, so
    // these must not get through. This program's own process is refused as well.
    if (application.processIdentifier <= 0 || application.processIdentifier == ::getpid())
        return false;
    // Checked right before the signal, since the record may have been made long ago and its ID
    // given to another process.
    if (Processes::isTerminated(application))
        return false;
    // True means that the signal was sent, not that the process has ended; isTerminated() tells
    // that.
    return ::kill(application.processIdentifier, signal) == 0;
}

// A live process of this user, as /proc shows it.
struct UserProcess
{
    pid_t pid = 0;
    QByteArray executable;
    quint64 startTime = 0;
};

// Calls `visit` for each process of this user, in /proc order, that hasn't ended and whose executable
// can be read.
template <typename Visit> void forEachUserProcess(Visit visit)
{
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return;
    const uid_t user = ::geteuid();
    while (const dirent *entry = ::readdir(proc)) {
        bool numeric = false;
        const pid_t pid = QByteArray(entry->d_name).toInt(&numeric);
        // /proc also holds entries such as "meminfo"; a process's folder has a purely numeric
        // name.
        if (!numeric || pid <= 0)
            continue;
        struct stat st;
        // A process can end between any two of these steps. Its files then can't be read and it is
        // skipped, without ending the walk.
        if (::stat(procPath(pid, "").constData(), &st) != 0 || st.st_uid != user)
            continue;
        const std::optional<QByteArray> executable = executablePath(pid);
        if (!executable)
            continue;
        const std::optional<ProcessStat> stat = readStat(pid);
        if (!stat || stat->state == 'Z' || stat->state == 'X')
            continue;
        visit(UserProcess{pid, *executable, stat->startTime});
    }
    ::closedir(proc);
}

} // namespace

namespace Processes {

QList<RunningApplication> runningApplications()
{
    QList<RunningApplication> applications;
    // Several processes may run from one bundle. Failed opens are cached too, as an empty
    // optional, so a broken bundle is tried once per listing.
    QHash<Location, std::optional<Bundle>> bundles;
    LinuxAppNames names;
    forEachUserProcess([&](const UserProcess &process) {
        const pid_t pid = process.pid;
        RunningApplication application;
        application.processIdentifier = pid;
        application.startTime = process.startTime;

        // The kinds are tried in a fixed order and the first match decides. The bundle test comes
        // first and needs nothing but the path; the other two read files of the process.
        if (const std::optional<Location> bundleLocation = bundleOfExecutable(process.executable)) {
            auto cached = bundles.find(*bundleLocation);
            if (cached == bundles.end())
                cached = bundles.insert(*bundleLocation, Bundle::open(*bundleLocation));
            application.bundleURL = *bundleLocation;
            if (const std::optional<Bundle> &bundle = *cached) {
                if (const QString identifier = bundle->identifier(); !identifier.isEmpty())
                    application.bundleIdentifier = identifier;
                application.localizedName = bundle->displayName();
                application.activationPolicy = bundle->activationPolicy();
            } else {
                QString name = bundleLocation->fileName();
                // Drops ".app", which bundleOfExecutable() guarantees at the end of the path.
                name.chop(4);
                application.localizedName = name;
            }
        } else if (const std::optional<FlatpakInfo> flatpak = FlatpakInfo::ofProcess(pid)) {
            application.bundleIdentifier = flatpak->id;
            application.localizedName = names.flatpakName(*flatpak);
            // May be unset, when the sandbox's file gives no absolute app path.
            application.bundleURL = flatpak->appPath;
        } else if (const std::optional<Location> appImage = appImageOf(pid, process.executable)) {
            application.bundleURL = *appImage;
            application.localizedName = names.appImageName(*appImage);
        } else {
            // Leaves the visitor for this process alone; an ordinary program is not listed and the
            // walk goes on.
            return;
        }
        // Records are per process, so an app with several processes appears several times.
        applications.append(application);
    });
    return applications;
}

pid_t currentProcessIdentifier()
{
    return ::getpid();
}

// SIGTERM lets the application clean up, but it can also ignore the request.
bool terminate(const RunningApplication &application)
{
    return signalProcess(application, SIGTERM);
}

// SIGKILL can't be caught or ignored, so the application gets no chance to save anything.
bool forceTerminate(const RunningApplication &application)
{
    return signalProcess(application, SIGKILL);
}

bool isTerminated(const RunningApplication &application)
{
    const std::optional<ProcessStat> stat = readStat(application.processIdentifier);
    // A zombie has finished and merely waits for its parent to collect it, so it counts as ended.
    if (!stat || stat->state == 'Z' || stat->state == 'X')
        return true;
    // A different start time means the ID now belongs to a newer process. A record with 0 has no
    // known start time, and the ID alone must do.
    return application.startTime != 0 && stat->startTime != application.startTime;
}

// Makes a record for a process known just by its ID, such as one noted down earlier. It must
// belong to this user, be alive and have started no later than `startedBy`; a later start means
// the ID has been reused.
std::optional<RunningApplication> plainProcess(pid_t pid, const QString &name, const QDateTime &startedBy)
{
    if (pid <= 0 || pid == ::getpid())
        return std::nullopt;
    struct stat st;
    if (::stat(procPath(pid, "").constData(), &st) != 0 || st.st_uid != ::geteuid())
        return std::nullopt;
    const std::optional<ProcessStat> stat = readStat(pid);
    const std::optional<QDateTime> boot = bootTime();
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (!stat || stat->state == 'Z' || stat->state == 'X' || !boot || ticksPerSecond <= 0)
        return std::nullopt;
    // The boot time is kept in whole seconds: a second of slack keeps the rounding from refusing a
    // process that started just before.
    const QDateTime started = boot->addMSecs(qint64(stat->startTime) * 1000 / ticksPerSecond);
    if (started > startedBy.addSecs(1))
        return std::nullopt;
    RunningApplication application;
    application.processIdentifier = pid;
    application.startTime = stat->startTime;
    application.localizedName = name;
    return application;
}

// Finds this user's processes whose executable, or whose script when an interpreter runs it, is in
// `executables`. Paths are compared byte for byte, so a script started by a relative path doesn't
// match an absolute one.
QList<RunningApplication> processesRunning(const QSet<QByteArray> &executables)
{
    QList<RunningApplication> found;
    if (executables.isEmpty())
        return found;
    forEachUserProcess([&](const UserProcess &process) {
        if (process.pid == ::getpid())
            return;
        std::optional<QByteArray> program = process.executable;
        if (!executables.contains(*program)) {
            // An interpreter: the script is its first argument that isn't an option.
            const std::optional<QByteArray> commandLine =
                readSmallFile(Location::fromNative(procPath(process.pid, "cmdline")), qint64(64) * 1024);
            const QByteArrayList arguments = commandLine ? commandLine->split('\0') : QByteArrayList();
            program.reset();
            // Argument 0 is the interpreter itself. "python3", "-u", "/opt/tool.py" gives
            // "/opt/tool.py".
            for (qsizetype i = 1; i < arguments.size() && !program; ++i)
                if (!arguments.at(i).startsWith('-'))
                    program = arguments.at(i);
            if (!program || !executables.contains(*program))
                return;
        }
        RunningApplication application;
        application.processIdentifier = process.pid;
        application.startTime = process.startTime;
        // For a script this is the script's path, not the interpreter's, so the name shown is the
        // one the user knows.
        application.bundleURL = Location::fromNative(*program);
        application.localizedName = application.bundleURL->fileName();
        found.append(application);
    });
    return found;
}

} // namespace Processes
