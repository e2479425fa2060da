#pragma once

#include "core/CleanItem.h"
#include "uninstaller/InstalledApp.h"

#include <QList>
#include <QString>

class QMessageBox;
class QWidget;

// What the Uninstaller asks before it moves anything: "Uninstall Writer?" when the bundle itself is
// chosen, else "Move 3 items of Writer to the Trash?"; the button says it quits the app first when
// the app is open, and the message tells what goes to the Trash and how much.
struct UninstallConfirmation
{
    QString title;
    QString message;
    QString confirmTitle;

    // `selectedFiles` are the chosen items (the bundle among them when `bundleSelected`).
    static UninstallConfirmation make(const InstalledApp &app, const QList<CleanItem> &selectedFiles,
                                      bool bundleSelected, qint64 selectedBytes, bool appIsRunning);

    // A window-modal dialog over `parent` with the texts as plain text, the confirming button and
    // "Cancel" (the confirming one first, and the default); deletes itself when closed.
    QMessageBox *createDialog(QWidget *parent) const;
};
