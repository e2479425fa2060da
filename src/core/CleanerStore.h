#pragma once

#include "core/Category.h"
#include "core/CleanResult.h"
#include "core/ItemGroup.h"
#include "core/SystemClean.h"
#include "fs/CleanItem.h"
#include "fs/DiskInfo.h"
#include "platform/Cancellation.h"
#include "platform/Location.h"
#include "platform/RunningApplication.h"
#include "trash/BatchPutBack.h"
#include "trash/PutBack.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

#include <functional>
#include <optional>

class QThreadPool;

// The single owner of what the cleaning side knows: each category's items and phase, the shared
// selection, the last clean's result, the Trash size, the disk and the access state. Lives on the
// main thread; every change of published state happens there and emits the matching signal plus
// `changed()`. Scans run on a pool of the store's own, one task per category.
class CleanerStore : public QObject
{
    Q_OBJECT
public:
    enum class Phase
    {
        Idle,
        Scanning,
        Cleaning,
        Done
    };
    Q_ENUM(Phase)

    explicit CleanerStore(QObject *parent = nullptr);
    // Put Back shared with the uninstall flow; without one the store makes its own.
    explicit CleanerStore(BatchPutBack *putBack, QObject *parent = nullptr);
    ~CleanerStore() override;

    // Published state.
    const QHash<Category, QList<CleanItem>> &items() const { return m_items; }
    QList<CleanItem> items(Category category) const { return m_items.value(category); }
    const QHash<Category, Phase> &phases() const { return m_phases; }
    const QSet<Location> &selection() const { return m_selection; }
    const std::optional<CleanResult> &lastResult() const { return m_lastResult; }
    std::optional<qint64> trashSize() const { return m_trashSize; }
    const std::optional<DiskInfo> &disk() const { return m_disk; }
    bool hasFullDiskAccess() const { return m_hasFullDiskAccess; }

    // Operations and derived values.
    Phase phase(Category category) const;
    void scan(Category category);
    // Scans every category in their listed order.
    void scanEverything();
    QList<ItemGroup> groups(Category category, const QString &filter) const;
    qint64 foundSize(Category category) const;
    QList<CleanItem> selectedItems(Category category) const;
    // Counted once per change of the selection or the items, however often a screen asks.
    int selectedCount(Category category) const;
    qint64 selectedSize(Category category) const;
    qint64 totalSelectedSize() const;
    bool isBusy() const;
    bool isSelected(const CleanItem &item) const { return m_selection.contains(item.id); }
    void setSelected(const QList<CleanItem> &items, bool selected);
    void selectAll(Category category);
    void selectNone(Category category);
    void selectSuggested(Category category);
    void refreshStatus();
    // Always keeps `locations`: they, what lies inside them and what holds them leave every
    // category's list and the selection at once, and no scan lists them again.
    void keep(const QList<Location> &locations);
    // The only published value a screen sets directly: dismissing the last result.
    void dismissLastResult();

    // The clean: quits `quitting` first (10 s), leaves the files of apps that stay open alone, moves
    // the rest of the category's selection to the Trash one by one, then publishes the result.
    void clean(Category category, const QList<RunningApplication> &quitting);
    QList<RunningApplication> appsUsingSelection(Category category) const;
    // The same flow for items chosen one by one, wherever they are (the space map's): quits
    // `quitting`, leaves the files of apps that stay open alone, moves the rest as one batch that can
    // be put back, and publishes a result without a category. What went with them leaves every
    // category's list and the selection. One such move at a time.
    void trash(const QList<CleanItem> &items, const QList<RunningApplication> &quitting);
    bool isTrashingItems() const { return m_trashingItems; }
    static QList<RunningApplication> appsUsing(const QList<CleanItem> &items);
    // The subject of the batches of chosen items, for telling them from a category's.
    static constexpr const char *kChosenItemsSubject = "items";
    // What the move of a batch did, as the clean flow hands it back.
    struct BatchMove;
    // What System Junk's clean runs and moves with; tests record the package managers and run the
    // administrator helper without pkexec.
    void setSystemCleanServices(SystemClean::Services services) { m_systemServices = std::move(services); }

    // Put Back: the last clean's moves, kept on disk, can be undone in one step (also after a
    // restart, when it is the newest clean kept) until another clean replaces them here. Rescans the
    // category afterwards.
    bool canPutBack() const { return m_putBack->canPutBack(kOrigin); }
    bool isPuttingBack() const { return m_putBack->isPuttingBack(kOrigin); }
    const std::optional<PutBackResult> &lastPutBack() const { return m_putBack->lastPutBack(kOrigin); }
    void putBack() { m_putBack->putBack(kOrigin); }

Q_SIGNALS:
    // The items of `category` were replaced or some of them removed.
    void itemsChanged(Category category);
    void phasesChanged();
    void selectionChanged();
    void lastResultChanged();
    void trashSizeChanged();
    void diskChanged();
    void hasFullDiskAccessChanged();
    // canPutBack, isPuttingBack or lastPutBack.
    void putBackChanged();
    // After any of the above.
    void changed();

private:
    void startClean(std::optional<Category> category, QList<CleanItem> batch,
                    const QList<RunningApplication> &quitting, QStringList notes,
                    std::function<BatchMove(const QList<CleanItem> &)> move);
    void finishClean(std::optional<Category> category, const BatchMove &moves, const QStringList &failures);
    void finishScan(Category category, const CancellationFlag &flag, QList<CleanItem> items,
                    std::optional<qint64> trashSize);
    void setPhase(Category category, Phase phase);
    static constexpr TrashBatch::Origin kOrigin = TrashBatch::Origin::Clean;
    void finishPutBack(const PutBackResult &result, const QString &subject);
    struct Tally
    {
        int count = 0;
        qint64 bytes = 0;
    };
    const Tally &tally(Category category) const;
    void changeSelection(const QList<CleanItem> &items, bool selected);

    QHash<Category, QList<CleanItem>> m_items;
    QHash<Category, Phase> m_phases;
    QSet<Location> m_selection;
    // What is selected of each category; emptied whenever the selection or the items change. A
    // location may be listed in two categories, so one change can touch the tallies of several.
    mutable QHash<Category, Tally> m_tallies;
    std::optional<CleanResult> m_lastResult;
    std::optional<qint64> m_trashSize;
    std::optional<DiskInfo> m_disk;
    bool m_hasFullDiskAccess = false;
    QHash<Category, CancellationFlag> m_tasks;
    // Categories whose next scan keeps the selection of the items it lists again.
    QSet<Category> m_keepChoices;
    QThreadPool *m_pool = nullptr;
    BatchPutBack *m_putBack = nullptr;
    bool m_trashingItems = false;
    // The categories whose lists the last move of chosen items took something from.
    QSet<Category> m_listedChosenItems;
    SystemClean::Services m_systemServices = SystemClean::Services::platform();
};
