#pragma once

#include "applications/InstalledApp.h"
#include "fs/CleanItem.h"
#include "platform/Cancellation.h"
#include "platform/Location.h"
#include "platform/ProcessRunner.h"
#include "platform/RunningApplication.h"
#include "trash/BatchPutBack.h"
#include "trash/PutBack.h"
#include "trash/TrashOutcome.h"
#include "uninstaller/UninstallResult.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <chrono>
#include <functional>
#include <optional>

class QThreadPool;

// What the Uninstaller screen shows and changes: the installed applications with their sizes, the
// chosen one's footprint with a selection, and the uninstall with its result. Lives on the main
// thread; every change of published state happens there and emits the matching signal, then
// `changed()`. The list load and the footprint run on a pool of the store's own and hand their
// results back only while they are still wanted.
class UninstallerStore : public QObject
{
    Q_OBJECT
public:
    // What an uninstall acts on outside the store: the running applications, launchctl and flatpak
    // (through the runner) and the Trash.
    // The defaults are the platform's; tests stand in for an application that survives a kill, which
    // no real process can, and record the launchctl calls.
    struct Services
    {
        std::function<QList<RunningApplication>(const QSet<QString> &, const QList<Location> &)> instances;
        std::function<QCoro::Task<QList<RunningApplication>>(QList<RunningApplication>,
                                                             std::chrono::milliseconds)>
            quit;
        std::function<QCoro::Task<QList<RunningApplication>>(QList<RunningApplication>)> forceQuit;
        // Must outlive every uninstall started with it.
        ProcessRunner *runner = nullptr;
        // Blocking; runs on a thread of its own. Leaves alone what no longer matches its listed identity.
        using MoveToTrash = std::function<Trash::Outcome(const QList<Location> &, const Trash::Identities &)>;
        MoveToTrash moveToTrash;

        static Services platform();
    };

    explicit UninstallerStore(QObject *parent = nullptr);
    explicit UninstallerStore(Services services, QObject *parent = nullptr);
    // Put Back shared with the clean flow; without one the store makes its own.
    UninstallerStore(Services services, BatchPutBack *putBack, QObject *parent = nullptr);
    ~UninstallerStore() override;

    // Published state.
    const QList<InstalledApp> &apps() const { return m_apps; }
    const QHash<Location, qint64> &sizes() const { return m_sizes; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<Location> &selectedID() const { return m_selectedID; }
    const QList<CleanItem> &files() const { return m_files; }
    bool isLoadingFiles() const { return m_isLoadingFiles; }
    const QSet<Location> &selection() const { return m_selection; }
    bool isUninstalling() const { return m_isUninstalling; }
    const std::optional<UninstallResult> &lastResult() const { return m_lastResult; }
    // Every package the removal of the chosen package app would take, set when an uninstall stopped
    // before quitting anything because that is more than the app's own package and the user had not
    // confirmed those; empty otherwise.
    const QStringList &packagesToConfirm() const { return m_packagesToConfirm; }

    // Derived values.
    std::optional<InstalledApp> selectedApp() const;
    QList<CleanItem> selectedFiles() const;
    qint64 selectedBytes() const;
    bool isSelected(const CleanItem &item) const { return m_selection.contains(item.id); }
    // The processes of the chosen application, its helpers included; empty when none is chosen.
    // Found by bundle identifier only once the footprint has shown the identifier to be the
    // application's own; by the bundle's location always.
    QList<RunningApplication> runningInstances() const;

    // Starts, or starts again, loading `apps`; the sizes follow one by one once the list is out.
    void load();
    // Choosing an application; a new value computes its footprint, the same value does nothing.
    void setSelectedID(const std::optional<Location> &id);
    void setSelected(const QList<CleanItem> &items, bool selected);
    // Always keeps `locations`: the chosen app's rows that are, lie in or hold one of them leave the
    // list and the selection at once, and no footprint lists them again.
    void keep(const QList<Location> &locations);
    // Quits the chosen application (force-quitting what stays), unloads its launch agents among the
    // selected files, has Flatpak remove a Flatpak app whose own row is selected (a failure there
    // leaves every file alone) and moves the other selected files to the Trash; ends with
    // `lastResult`. A package app whose own row is selected is first asked of the package manager:
    // an essential package is refused, and a removal that would take packages other than its own and
    // `confirmedPackages` stops there with `packagesToConfirm`; after the quit the package manager
    // removes it (a failure there leaves every file alone). Does nothing without an application,
    // without selected files, or while an uninstall runs.
    void uninstall(const QStringList &confirmedPackages = {});
    void dismissResult();

    // Put Back: the last uninstall's moves, kept on disk, can be undone in one step (also after a
    // restart, when it is the newest uninstall kept) until another uninstall replaces them here. Loads
    // the application list again.
    bool canPutBack() const { return m_putBack->canPutBack(kOrigin); }
    bool isPuttingBack() const { return m_putBack->isPuttingBack(kOrigin); }
    const std::optional<PutBackResult> &lastPutBack() const { return m_putBack->lastPutBack(kOrigin); }
    void putBack();

Q_SIGNALS:
    void appsChanged();
    void sizesChanged();
    void isLoadingChanged();
    void selectedIDChanged();
    void filesChanged();
    void isLoadingFilesChanged();
    void selectionChanged();
    void isUninstallingChanged();
    void lastResultChanged();
    void packagesToConfirmChanged();
    // canPutBack, isPuttingBack or lastPutBack.
    void putBackChanged();
    // After any of the above.
    void changed();

private:
    static QCoro::Task<> runUninstall(QPointer<UninstallerStore> store, Services services, InstalledApp app,
                                      QSet<QString> identifiers, QList<CleanItem> chosen,
                                      QList<RunningApplication> running, QStringList confirmedPackages);
    void askToConfirm(const QStringList &packages);
    void setPackagesToConfirm(const QStringList &packages);
    void finishUninstall(const InstalledApp &app, const QList<CleanItem> &moved, const QStringList &failures,
                         const QByteArray &batchID = {});
    static constexpr TrashBatch::Origin kOrigin = TrashBatch::Origin::Uninstall;
    void finishPutBack(const PutBackResult &result);
    void applyApps(const CancellationFlag &flag, QList<InstalledApp> apps);
    void applySize(const CancellationFlag &flag, const Location &url, qint64 size);
    // Choosing another app puts the last result away; an app that leaves the list by itself does not.
    enum class LastResult
    {
        Dismissed,
        Kept
    };
    void loadFiles(LastResult lastResult = LastResult::Dismissed);
    void forgetUnlistedApp();
    void applyFiles(const CancellationFlag &flag, const Location &url,
                    const std::optional<QString> &identifier, QList<CleanItem> items);
    QSet<QString> processIdentifiers() const;
    void setLastResult(const std::optional<UninstallResult> &result);
    void setLoadingFiles(bool loading);
    bool isListed(const Location &url) const;

    Services m_services;
    QList<InstalledApp> m_apps;
    QHash<Location, qint64> m_sizes;
    bool m_isLoading = false;
    std::optional<Location> m_selectedID;
    QList<CleanItem> m_files;
    // The identifier the footprint was found by, which also finds the application's processes.
    std::optional<QString> m_filesIdentifier;
    bool m_isLoadingFiles = false;
    QSet<Location> m_selection;
    bool m_isUninstalling = false;
    std::optional<UninstallResult> m_lastResult;
    QStringList m_packagesToConfirm;

    BatchPutBack *m_putBack = nullptr;
    // Set by a put back that brought files back: the next list finds the chosen app's files again.
    bool m_filesStale = false;

    std::optional<CancellationFlag> m_sizeTask;
    std::optional<CancellationFlag> m_filesTask;
    QThreadPool *m_pool = nullptr;
};
