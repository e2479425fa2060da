/*
 * Keeps the action bar in step with the store. Each changed signal leads to refresh(), which shows
 * one of three states: the selection, the result of an uninstall, or the result of putting it
 * back. Put Back and Done go directly to the store, whose next change updates the bar.
 */
#include "UninstallBar.h"

#include "platform/Formatters.h"
#include "uninstaller/UninstallerStore.h"

UninstallBar::UninstallBar(UninstallerStore *store, QWidget *parent)
    : ActionBar(tr("Uninstall…"), tr("Uninstall bar"), parent), m_store(store)
{
    connect(this, &ActionBar::putBackRequested, this, [this] {
        if (m_store)
            m_store->putBack();
    });
    connect(this, &ActionBar::doneRequested, this, [this] {
        if (m_store)
            m_store->dismissResult();
    });
    if (store)
        connect(store, &UninstallerStore::changed, this, &UninstallBar::refresh);
    refresh();
}

void UninstallBar::refresh()
{
    if (!m_store)
        return;
    const UninstallerStore &store = *m_store;
    // A result takes precedence over the selection for as long as the store holds it, and a put
    // back is looked at only within a result.
    if (const std::optional<UninstallResult> &last = store.lastResult()) {
        if (const std::optional<PutBackResult> &back = store.lastPutBack())
            showPutBackResult(back->restoredCount, back->restoredBytes, back->failures,
                              reinstallText(back->reinstall));
        else
            showResult(last->trashedCount(), last->trashedBytes(), last->failures,
                       removedByFlatpakText(*last));
        // While a put back runs the first value stays true, whatever canPutBack() says, and the
        // second turns false.
        setPutBackState(store.canPutBack() || store.isPuttingBack(), !store.isPuttingBack());
    } else {
        showSelection(int(store.selectedFiles().size()), store.selectedBytes(), store.isUninstalling());
    }
}

QString UninstallBar::removedByFlatpakText(const UninstallResult &result)
{
    if (!result.removedByFlatpak)
        return {};
    return tr("Flatpak removed %1 (%2).")
        .arg(result.appName, Format::byteCount(result.removedByFlatpakBytes));
}

QString UninstallBar::reinstallText(const QStringList &names)
{
    // Each name gets a full sentence of its own; no names give an empty string.
    QStringList sentences;
    for (const QString &name : names)
        sentences.append(tr("%1 itself can be installed again from its source.").arg(name));
    return sentences.join(u' ');
}
