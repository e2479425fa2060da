#pragma once

#include "ui/widgets/ActionBar.h"

#include <QPointer>

class UninstallerStore;
struct UninstallResult;

// The bar at the bottom of the chosen application: how many files are selected and their size with
// "Uninstall…", or, after an uninstall and until "Done", what it moved and what it could not.
// "Uninstall…" (or Return) asks the screen for its confirmation through actionRequested().
class UninstallBar : public ActionBar
{
    Q_OBJECT
public:
    explicit UninstallBar(UninstallerStore *store, QWidget *parent = nullptr);

    ProminentButton *uninstallButton() const { return actionButton(); }

    // "Flatpak removed Sketchpad (14 MB)." when Flatpak removed the app itself, else empty.
    static QString removedByFlatpakText(const UninstallResult &result);
    // "Sketchpad itself can be installed again from its source." for each app a put back can't bring back.
    static QString reinstallText(const QStringList &names);

private:
    void refresh();

    QPointer<UninstallerStore> m_store;
};
