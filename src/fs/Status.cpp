/*
 * Answers questions about the Trash and Full Disk Access by trying the file system itself, and
 * opens the matching system views. Nothing is cached but the fixed list of probe paths, so each
 * call reflects the disk at that moment. Access is inferred: one protected path that opens is
 * enough.
 */
#include "Status.h"

#include "fs/FileSystem.h"
#include "platform/Trash.h"
#include "platform/Workspace.h"
#include "trashcore/UniqueFd.h"

#include <QUrl>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace Status {

Location trashDirectory()
{
    return PlatformTrash::filesDirectory();
}

std::optional<qint64> measureTrash()
{
    const Location trash = trashDirectory();
    // Opened only to tell an unreadable Trash (no value) from an empty one (0), since the
    // measuring below counts unreadable folders as empty.
    DIR *dir = ::opendir(trash.c_str());
    if (!dir) {
        // The freedesktop.org Trash is created by the first move into it: a Trash that does not
        // exist yet holds nothing.
        return errno == ENOENT ? std::optional<qint64>(0) : std::nullopt;
    }
    ::closedir(dir);
    return FileSystem::totalAllocatedSize(trash);
}

bool openTrash(ProcessRunner &runner)
{
#ifdef Q_OS_MACOS
    Q_UNUSED(runner);
    return Workspace::openUrl(PlatformTrash::browseUrl());
#else
    const QUrl trash(QStringLiteral("trash:///"));
    if (Workspace::showFolder(trash))
        return true;
    // Reached only when showFolder fails; a gio that cannot start or exits nonzero gives false.
    const ProcessResult opened =
        runner.run(QStringLiteral("gio"), {QByteArrayLiteral("open"), trash.toEncoded()});
    return opened.started && opened.exitStatus == 0;
#endif
}

const QStringList &protectedProbePaths()
{
    static const QStringList paths = {
        QStringLiteral("Safari"),
        QStringLiteral("Mail"),
        QStringLiteral("Messages"),
        QStringLiteral("Cookies"),
        QStringLiteral("Suggestions"),
        QStringLiteral("Metadata/CoreSpotlight"),
        QStringLiteral("Containers/com.apple.stocks"),
        QStringLiteral("Application Support/AddressBook"),
        QStringLiteral("Application Support/com.apple.TCC/TCC.db"),
    };
    return paths;
}

bool probeFullDiskAccess()
{
    // Where the permission does not exist, the answer is true without touching any path.
    return !fullDiskAccessExists() || probeProtectedPaths();
}

bool probeProtectedPaths()
{
    const Location library = FileSystem::libraryDirectory();
    // A missing path and a refused one both just move on to the next, so false does not prove that
    // access was denied.
    for (const QString &relative : protectedProbePaths()) {
        const Location location = library.child(relative);
        // Handles folders; a plain file such as TCC.db fails here and is tried with open below.
        if (DIR *dir = ::opendir(location.c_str())) {
            ::closedir(dir);
            return true;
        }
        // O_NONBLOCK: a FIFO planted at a probe path must not hang the probe.
        if (UniqueFd(::open(location.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)))
            return true;
    }
    return false;
}

void openFullDiskAccessSettings()
{
    Workspace::openUrl(Workspace::fullDiskAccessSettingsUrl());
}

} // namespace Status
