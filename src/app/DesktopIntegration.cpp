#include "DesktopIntegration.h"

#include "platform/Workspace.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QThread>
#include <QUrl>

namespace {

const QString fileManagerService = QStringLiteral("org.freedesktop.FileManager1");

bool onMainThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

bool openUrl(const QUrl &url)
{
    if (onMainThread())
        return QDesktopServices::openUrl(url);
    // QDesktopServices belongs to the GUI thread; a request from a worker is handed over.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [url] { QDesktopServices::openUrl(url); }, Qt::QueuedConnection);
    return true;
}

bool fileManagerAvailable(const QDBusConnection &bus)
{
    QDBusConnectionInterface *interface = bus.interface();
    if (!interface)
        return false;
    if (interface->isServiceRegistered(fileManagerService))
        return true;
    const QDBusReply<QStringList> activatable = interface->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(fileManagerService);
}

bool reveal(const Location &location)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !fileManagerAvailable(bus))
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(fileManagerService, QStringLiteral("/org/freedesktop/FileManager1"),
                                       fileManagerService, QStringLiteral("ShowItems"));
    call << QStringList{QString::fromLatin1(DesktopIntegration::fileUri(location))} << QString();
    // Not awaited: the file manager may take a moment to start and the window must not freeze.
    return bus.send(call);
}

bool showFolder(const QUrl &folder)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !fileManagerAvailable(bus))
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(fileManagerService, QStringLiteral("/org/freedesktop/FileManager1"),
                                       fileManagerService, QStringLiteral("ShowFolders"));
    call << QStringList{QString::fromLatin1(folder.toEncoded())} << QString();
    // Asked from a worker thread, so the answer can be awaited: a file manager that can't show this
    // kind of folder says so, and the caller tries the next way. One that is still starting after
    // the time-out is taken at its word.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ErrorMessage)
        return true;
    return reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.NoReply");
}

} // namespace

namespace DesktopIntegration {

QByteArray fileUri(const Location &location)
{
    return QByteArrayLiteral("file://") + location.native().toPercentEncoding("/");
}

void install()
{
    Workspace::setUrlOpener(openUrl);
    Workspace::setRevealer(reveal);
    Workspace::setFolderShower(showFolder);
}

} // namespace DesktopIntegration
