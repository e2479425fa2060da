#include "UninstallConfirmation.h"

#include "platform/Formatters.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("UninstallConfirmation", text);
}

} // namespace

UninstallConfirmation UninstallConfirmation::make(const InstalledApp &app,
                                                  const QList<CleanItem> &selectedFiles, bool bundleSelected,
                                                  qint64 selectedBytes, bool appIsRunning)
{
    const qsizetype n = selectedFiles.size();
    UninstallConfirmation confirmation;
    confirmation.title = bundleSelected
                             ? tr("Uninstall ") + app.name + u'?'
                             : tr("Move ") + QString::number(n) + u' ' + (n == 1 ? tr("item") : tr("items")) +
                                   tr(" of ") + app.name + tr(" to the Trash?");
    confirmation.confirmTitle = appIsRunning ? tr("Quit and Move to Trash") : tr("Move to Trash");

    QString message;
    if (appIsRunning)
        message += app.name +
                   tr(" is open. Save your work in it: Quelm Revav quits it first, and force-quits it if it "
                      "doesn’t close within a few seconds. ");
    if (bundleSelected) {
        const qsizetype m = std::max<qsizetype>(0, n - 1);
        message += m > 0 ? tr("The app and ") + QString::number(m) + u' ' +
                               (m == 1 ? tr("file") : tr("files")) + tr(" it made go to the Trash")
                         : tr("The app goes to the Trash");
    } else {
        message += tr("They go to the Trash");
    }
    message += tr(" (") + Format::byteCount(selectedBytes) + tr("). You can put them back from there.");
    confirmation.message = message;
    return confirmation;
}

QMessageBox *UninstallConfirmation::createDialog(QWidget *parent) const
{
    auto *dialog = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::NoButton, parent);
    // Names come from the file system: never let one be read as markup.
    dialog->setTextFormat(Qt::PlainText);
    dialog->setInformativeText(message);
    if (auto *informative = dialog->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
    QPushButton *confirm = dialog->addButton(confirmTitle, QMessageBox::AcceptRole);
    dialog->addButton(tr("Cancel"), QMessageBox::RejectRole);
    dialog->setDefaultButton(confirm);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    return dialog;
}
