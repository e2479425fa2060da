#include "UninstallConfirmation.h"

#include "platform/Formatters.h"

#include "ui/widgets/ConfirmationDialog.h"
#include "ui/widgets/Tints.h"

#include <QCoreApplication>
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
    // Flatpak removes its own apps; only their files go to the Trash, and the texts say so.
    const bool flatpakRemoves = bundleSelected && app.kind == AppKind::Flatpak;
    const bool packageRemoves = bundleSelected && app.kind == AppKind::Package;
    if (flatpakRemoves || packageRemoves)
        confirmation.confirmTitle = appIsRunning ? tr("Quit and Uninstall") : tr("Uninstall");
    else
        confirmation.confirmTitle = appIsRunning ? tr("Quit and Move to Trash") : tr("Move to Trash");

    QString message;
    if (appIsRunning)
        message += app.name +
                   tr(" is open. Save your work in it: Quelm Revav quits it first, and force-quits it if it "
                      "doesn’t close within a few seconds. ");
    if (flatpakRemoves || packageRemoves) {
        const QString remover = flatpakRemoves ? tr("Flatpak") : tr("The package manager");
        const QString again = flatpakRemoves ? tr("again.") : tr("again with the package manager.");
        const qsizetype m = std::max<qsizetype>(0, n - 1);
        message +=
            m > 0
                ? remover + tr(" removes the app, and the ") + QString::number(m) + u' ' +
                      (m == 1 ? tr("file it made goes") : tr("files it made go")) + tr(" to the Trash (") +
                      Format::byteCount(selectedBytes) +
                      tr(" in all). You can put the files back from there; the app can be installed ") + again
                : remover + tr(" removes the app (") + Format::byteCount(selectedBytes) +
                      tr("). It can be installed ") + again;
        confirmation.message = message;
        return confirmation;
    }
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

UninstallConfirmation UninstallConfirmation::makeForPackages(const InstalledApp &app,
                                                             const QStringList &packages)
{
    UninstallConfirmation confirmation;
    confirmation.title = tr("Removing ") + app.name + tr(" also removes other packages");
    confirmation.message =
        tr("The package manager would remove these packages: ") + packages.join(QStringLiteral(", ")) +
        tr(". Apps and tools of those packages stop working until they are installed again.");
    confirmation.confirmTitle = tr("Remove All");
    return confirmation;
}

ConfirmationDialog *UninstallConfirmation::createDialog(QWidget *parent) const
{
    auto *dialog =
        new ConfirmationDialog(QStringLiteral("trash.fill"), Tints::color(Tints::Named::Red), parent);
    dialog->setTitle(title);
    dialog->setMessage(message);
    QObject::connect(dialog->addChoice(confirmTitle), &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(dialog->addChoice(tr("Cancel")), &QPushButton::clicked, dialog, &QDialog::reject);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}
