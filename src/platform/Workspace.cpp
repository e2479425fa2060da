#include "Workspace.h"

#include "platform/SystemPaths.h"

#include <QMutex>
#include <QProcess>
#include <QStandardPaths>

namespace {

QMutex s_mutex;
Workspace::UrlOpener s_opener;
Workspace::FolderShower s_folderShower;
Workspace::Revealer s_revealer;

bool openWithXdgOpen(const QUrl &url)
{
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty())
        return false;
    return QProcess::startDetached(xdgOpen, {url.toString(QUrl::FullyEncoded)});
}

// The hooks are set on the main thread and read from any thread.
template <typename Hook> void setHook(Hook &slot, Hook value)
{
    QMutexLocker lock(&s_mutex);
    slot = std::move(value);
}

template <typename Hook> Hook hook(const Hook &slot)
{
    QMutexLocker lock(&s_mutex);
    return slot;
}

} // namespace

namespace Workspace {

void setUrlOpener(UrlOpener opener)
{
    setHook(s_opener, std::move(opener));
}

bool openUrl(const QUrl &url)
{
    const UrlOpener opener = hook(s_opener);
    return opener ? opener(url) : openWithXdgOpen(url);
}

void setFolderShower(FolderShower shower)
{
    setHook(s_folderShower, std::move(shower));
}

bool showFolder(const QUrl &folder)
{
    const FolderShower shower = hook(s_folderShower);
    return shower && shower(folder);
}

void setRevealer(Revealer revealer)
{
    setHook(s_revealer, std::move(revealer));
}

void revealInFileManager(const Location &location)
{
    const Revealer revealer = hook(s_revealer);
    if (revealer && revealer(location))
        return;
    openUrl(QUrl::fromLocalFile(location.parent().path()));
}

QUrl fullDiskAccessSettingsUrl()
{
#ifdef Q_OS_MACOS
    return QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles"));
#else
    // No privacy pane on Linux: access to the protected folders is a matter of their permissions, so
    // the shortcut opens the Library folder that holds them.
    return QUrl::fromLocalFile(UserPaths::library().path());
#endif
}

} // namespace Workspace
