/*
 * Builds the texts of the questions asked before an uninstall and the dialog that asks them. The
 * make functions only compose strings from what they are given and touch neither the store nor any
 * file. createDialog() turns such a set of texts into a dialog; the caller connects to accepted,
 * opens it and does the work.
 */
#include "UninstallConfirmation.h"

#include "platform/Formatters.h"

#include "ui/widgets/ConfirmationDialog.h"
#include "ui/widgets/Tints.h"

#include <QCoreApplication>
#include <QPushButton>

UninstallConfirmation UninstallConfirmation::make(const InstalledApp &app,
                                                  const QList<CleanItem> &selectedFiles, bool bundleSelected,
                                                  qint64 selectedBytes, bool appIsRunning)
{
    // The count includes the app itself when bundleSelected is set. It also picks the plural form
    // of the title.
    const int n = static_cast<int>(selectedFiles.size());
    UninstallConfirmation confirmation;
    confirmation.title = bundleSelected ? tr("Uninstall %1?").arg(app.name)
                                        : tr("Move %n items of %1 to the Trash?", nullptr, n).arg(app.name);
    // Flatpak removes its own apps; only their files go to the Trash, and the texts say so.
    const bool flatpakRemoves = bundleSelected && app.kind == AppKind::Flatpak;
    // Both conditions need the app's own row to be chosen: with only its files chosen, a Flatpak
    // or package app is worded like any other, as everything named then goes to the Trash.
    const bool packageRemoves = bundleSelected && app.kind == AppKind::Package;
    if (flatpakRemoves || packageRemoves)
        confirmation.confirmTitle = appIsRunning ? tr("Quit and Uninstall") : tr("Uninstall");
    else
        confirmation.confirmTitle = appIsRunning ? tr("Quit and Move to Trash") : tr("Move to Trash");

    QString message;
    // This warning comes before whichever message follows, and its trailing space separates the
    // two.
    if (appIsRunning)
        message +=
            tr("%1 is open. Save your work in it: Quelm Revav quits it first, and force-quits it if it "
               "doesn’t close within a few seconds.")
                .arg(app.name) +
            u' ';
    const QString size = Format::byteCount(selectedBytes);
    // The files it made beside the app itself.
    const int m = std::max(0, n - 1);
    // With four items chosen and the app among them, m is 3; with the app alone it is 0 and the
    // sentence about files is dropped. The size is the total of the selection, app included, in
    // each of these texts.
    if (flatpakRemoves) {
        message +=
            m > 0 ? tr("Flatpak removes the app, and the %n files it made go to the Trash (%1 in all). You "
                       "can put the files back from there; the app can be installed again.",
                       nullptr, m)
                        .arg(size)
                  : tr("Flatpak removes the app (%1). It can be installed again.").arg(size);
    } else if (packageRemoves) {
        message +=
            m > 0 ? tr("The package manager removes the app, and the %n files it made go to the Trash (%1 "
                       "in all). You can put the files back from there; the app can be installed again "
                       "with the package manager.",
                       nullptr, m)
                        .arg(size)
                  : tr("The package manager removes the app (%1). It can be installed again with the "
                       "package manager.")
                        .arg(size);
    } else if (bundleSelected) {
        message +=
            m > 0 ? tr("The app and %n files it made go to the Trash (%1). You can put them back from there.",
                       nullptr, m)
                        .arg(size)
                  : tr("The app goes to the Trash (%1). You can put them back from there.").arg(size);
    } else {
        // The app stays, so the text speaks only of the items counted in the title.
        message += tr("They go to the Trash (%1). You can put them back from there.").arg(size);
    }
    confirmation.message = message;
    return confirmation;
}

// This is a second question, put when the package manager would take more than was asked for. It
// has no quit warning, and the names are listed in the order given.
UninstallConfirmation UninstallConfirmation::makeForPackages(const InstalledApp &app,
                                                             const QStringList &packages)
{
    UninstallConfirmation confirmation;
    confirmation.title = tr("Removing %1 also removes other packages").arg(app.name);
    confirmation.message = tr("The package manager would remove these packages: %1. Apps and tools of those "
                              "packages stop working until they are installed again.")
                               .arg(packages.join(QStringLiteral(", ")));
    confirmation.confirmTitle = tr("Remove All");
    return confirmation;
}

ConfirmationDialog *UninstallConfirmation::createDialog(QWidget *parent) const
{
    // The dialog is not opened here, which leaves the caller time to connect to it and remember it
    // first.
    auto *dialog =
        new ConfirmationDialog(QStringLiteral("trash.fill"), Tints::color(Tints::Named::Red), parent);
    dialog->setTitle(title);
    dialog->setMessage(message);
    // The buttons only end the dialog as accepted or rejected; what accepting sets off is up to
    // the caller.
    QObject::connect(dialog->addChoice(confirmTitle), &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(dialog->addChoice(tr("Cancel")), &QPushButton::clicked, dialog, &QDialog::reject);
    // A caller must not use the plain pointer once the dialog has closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}
