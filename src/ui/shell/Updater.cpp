/*
 * Stands between the update checker and the interface: it mirrors the checker's state as
 * properties that signal their changes, and turns a finished check into a message box. A check
 * starts through checkForUpdates() or checkIfDue(), and its result comes back through the
 * checker's checkFinished signal. The result is shown if the user asked for it or an update
 * exists, and is passed on to listeners either way. One box is tracked at a time, so a new one
 * closes the last.
 */
#include "Updater.h"

#include "platform/Identity.h"
#include "platform/Workspace.h"
#include "update/UpdateChecker.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

Updater::Updater(QObject *parent)
    : Updater(QUrl(QString::fromUtf8(Identity::updateFeedUrl)), QString::fromUtf8(Identity::version), parent)
{
}

Updater::Updater(const QUrl &feedUrl, const QString &currentVersion, QObject *parent) : QObject(parent)
{
    m_canCheck = false;
    m_controller = new UpdateChecker(feedUrl, currentVersion, this);
    m_checksAutomatically = m_controller->automaticallyChecksForUpdates();
    // Connected before the present value is read, so no change falls between the two;
    // setCanCheck() drops a value that repeats.
    connect(m_controller, &UpdateChecker::canCheckForUpdatesChanged, this, &Updater::setCanCheck);
    setCanCheck(m_controller->canCheckForUpdates());
    // A background check that fails or finds nothing new opens no box. The signal goes out after
    // present(), so a listener can already reach the new box through resultDialog().
    connect(m_controller, &UpdateChecker::checkFinished, this,
            [this](const UpdateCheckResult &result, bool userInitiated) {
                if (userInitiated || result.kind == UpdateCheckResult::Kind::UpdateAvailable)
                    present(result);
                Q_EMIT checkFinished(result);
            });
}

void Updater::setCanCheck(bool canCheck)
{
    if (m_canCheck == canCheck)
        return;
    m_canCheck = canCheck;
    Q_EMIT canCheckChanged(canCheck);
}

void Updater::setChecksAutomatically(bool enabled)
{
    // Compared before the member is overwritten; after it the two would always be equal and the
    // signal would never go out.
    const bool changed = m_checksAutomatically != enabled;
    m_checksAutomatically = enabled;
    m_controller->setAutomaticallyChecksForUpdates(enabled);
    if (changed)
        Q_EMIT checksAutomaticallyChanged(enabled);
}

void Updater::checkForUpdates()
{
    m_controller->checkForUpdates();
}

void Updater::checkIfDue()
{
    if (m_controller->isScheduledCheckDue())
        m_controller->checkInBackground();
}

void Updater::present(const UpdateCheckResult &result)
{
    // The box deletes itself on closing and m_dialog is a QPointer, so a box the user has already
    // closed reads as null here.
    if (m_dialog)
        m_dialog->close();
    const QString name = QString::fromUtf8(Identity::displayName);
    // Without an active window the parent is null and the box stands alone.
    auto *box = new QMessageBox(QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(tr("Software Update"));
    box->setWindowModality(Qt::NonModal);
    switch (result.kind) {
    case UpdateCheckResult::Kind::UpToDate:
        box->setIcon(QMessageBox::Information);
        box->setText(tr("You’re up to date!"));
        box->setInformativeText(
            tr("%1 %2 is currently the newest version available.").arg(name, result.currentVersion));
        box->addButton(QMessageBox::Ok);
        break;
    case UpdateCheckResult::Kind::UpdateAvailable: {
        box->setIcon(QMessageBox::Information);
        box->setText(tr("A new version of %1 is available!").arg(name));
        QString info = tr("%1 %2 is now available — you have %3.")
                           .arg(name, result.latestVersion, result.currentVersion);
        if (!result.notes.isEmpty())
            info += QStringLiteral("\n\n") + result.notes;
        box->setInformativeText(info);
        // Without a valid download address there is no such button and no default is set, but
        // "Later" is still added below.
        if (result.downloadUrl.isValid()) {
            QPushButton *download = box->addButton(tr("Download…"), QMessageBox::AcceptRole);
            // The lambda keeps its own copy, since `result` is a reference and the box stays open
            // after this call returns.
            const QUrl url = result.downloadUrl;
            connect(download, &QPushButton::clicked, this, [url] { Workspace::openUrl(url); });
            box->setDefaultButton(download);
        }
        if (result.releaseNotesUrl.isValid()) {
            QPushButton *notes = box->addButton(tr("Release Notes"), QMessageBox::HelpRole);
            const QUrl url = result.releaseNotesUrl;
            connect(notes, &QPushButton::clicked, this, [url] { Workspace::openUrl(url); });
        }
        box->addButton(tr("Later"), QMessageBox::RejectRole);
        break;
    }
    case UpdateCheckResult::Kind::Failed:
        box->setIcon(QMessageBox::Warning);
        box->setText(tr("Update Error"));
        box->setInformativeText(result.error);
        box->addButton(QMessageBox::Ok);
        break;
    }
    // The version, the notes and a server's error come from outside: markup in them must not
    // become links, images or styled text.
    box->setTextFormat(Qt::PlainText);
    // The format set above is that of the main text. The informative text has its own label,
    // created by setInformativeText(), so it can be looked up only after the switch.
    if (auto *informative = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
    m_dialog = box;
    box->show();
}
