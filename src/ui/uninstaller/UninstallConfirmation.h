#pragma once

#include "applications/InstalledApp.h"
#include "fs/CleanItem.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class ConfirmationDialog;
class QWidget;

// What the Uninstaller asks before it moves anything: "Uninstall Writer?" when the bundle itself is
// chosen, else "Move 3 items of Writer to the Trash?"; the button says it quits the app first when
// the app is open, and the message tells what goes to the Trash and how much. For a Flatpak whose app
// row is chosen they say that Flatpak removes the app and only its files go to the Trash.
struct UninstallConfirmation
{
    Q_DECLARE_TR_FUNCTIONS(UninstallConfirmation)

public:
    QString title;
    QString message;
    QString confirmTitle;

    // `selectedFiles` are the chosen items (the bundle among them when `bundleSelected`).
    static UninstallConfirmation make(const InstalledApp &app, const QList<CleanItem> &selectedFiles,
                                      bool bundleSelected, qint64 selectedBytes, bool appIsRunning);
    // Asked when removing a package app's package would take `packages` (its own among them): the
    // uninstall goes on only once the user has confirmed every one of them.
    static UninstallConfirmation makeForPackages(const InstalledApp &app, const QStringList &packages);

    // A window-modal dialog over `parent` in the look of every confirmation, with the confirming
    // button and "Cancel" (the confirming one first, and the default); deletes itself when closed.
    ConfirmationDialog *createDialog(QWidget *parent) const;
};
