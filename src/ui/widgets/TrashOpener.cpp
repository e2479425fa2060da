/*
 * Opens the Trash on a worker thread and reports failure back on the thread that asked. A future
 * watcher carries the boolean result over, and a guarded pointer to the alert keeps a second
 * failure from stacking another box.
 */
#include "TrashOpener.h"

#include "fs/FileSystem.h"
#include "fs/Status.h"
#include "platform/BackgroundThread.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QMessageBox>

namespace {

QPointer<QMessageBox> s_alert;

void sayNothingOpensIt(QWidget *from)
{
    if (s_alert)
        return;
    const QString title = QCoreApplication::translate("TrashOpener", "The Trash couldn’t be opened");
    auto *alert = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::NoButton, from->window());
    alert->setTextFormat(Qt::PlainText);
    alert->setInformativeText(
        QCoreApplication::translate("TrashOpener",
                                    "Nothing on this computer can show the Trash. What was moved is in %1.")
            .arg(FileSystem::displayPath(Status::trashDirectory())));
    alert->addButton(QCoreApplication::translate("TrashOpener", "OK"), QMessageBox::RejectRole);
    // Closing deletes the box, which also nulls s_alert and lets a later failure show a new one.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    s_alert = alert;
    alert->open();
}

} // namespace

namespace TrashOpener {

void open(QWidget *from)
{
    // Without a parent it outlives the widget and frees itself in the handler; `origin` turns null
    // if the widget goes first.
    auto *watcher = new QFutureWatcher<bool>();
    const QPointer<QWidget> origin(from);
    QObject::connect(watcher, &QFutureWatcher<bool>::finished, watcher, [watcher, origin] {
        const bool opened = watcher->result();
        watcher->deleteLater();
        if (!opened && origin)
            sayNothingOpensIt(origin);
    });
    // Set after connecting, so the finished signal can't be missed.
    watcher->setFuture(runOnOwnThread([] { return Status::openTrash(); }));
}

QMessageBox *alert()
{
    return s_alert;
}

} // namespace TrashOpener
