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

} // namespace

namespace Workspace {

void setUrlOpener(UrlOpener opener)
{
    QMutexLocker lock(&s_mutex);
    s_opener = std::move(opener);
}

bool openUrl(const QUrl &url)
{
    UrlOpener opener;
    {
        QMutexLocker lock(&s_mutex);
        opener = s_opener;
    }
    return opener ? opener(url) : openWithXdgOpen(url);
}

void setFolderShower(FolderShower shower)
{
    QMutexLocker lock(&s_mutex);
    s_folderShower = std::move(shower);
}

bool showFolder(const QUrl &folder)
{
    FolderShower shower;
    {
        QMutexLocker lock(&s_mutex);
        shower = s_folderShower;
    }
    return shower && shower(folder);
}

void setRevealer(Revealer revealer)
{
    QMutexLocker lock(&s_mutex);
    s_revealer = std::move(revealer);
}

void revealInFileManager(const Location &location)
{
    Revealer revealer;
    {
        QMutexLocker lock(&s_mutex);
        revealer = s_revealer;
    }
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
