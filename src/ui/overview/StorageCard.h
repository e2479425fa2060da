#pragma once

#include "fs/DiskInfo.h"
#include "ui/widgets/CardFrame.h"

#include <QPointer>

#include <optional>

class CleanerStore;
class LegendDot;
class QPushButton;
class StorageBar;
class StyledLabel;

// The startup disk on the Overview: its name and capacity, "Scan Everything", and the bar with its
// legend showing how much of the used space the current selection would free.
class StorageCard : public CardFrame
{
    Q_OBJECT
public:
    struct Figures
    {
        qint64 total = 0;
        qint64 available = 0;
        // Used space the selection would not free, and what it would.
        qint64 usedRemaining = 0;
        qint64 cleanable = 0;
        friend bool operator==(const Figures &, const Figures &) = default;
    };
    // The selection never counts for more than the used space, so stale disk figures cannot push
    // the accent segment past it.
    static Figures figures(const DiskInfo &disk, qint64 selected);

    explicit StorageCard(CleanerStore *store, QWidget *parent = nullptr);

    // Re-reads the store.
    void refresh();
    // Shows the given disk and selection; `refresh` passes the store's.
    void showState(const std::optional<DiskInfo> &disk, qint64 selected, bool busy);

    StyledLabel *nameLabel() const { return m_name; }
    StyledLabel *capacityLabel() const { return m_capacity; }
    QPushButton *scanButton() const { return m_scanButton; }
    StorageBar *bar() const { return m_bar; }
    QWidget *usageGroup() const { return m_usage; }
    // The legend entries shown now, in order.
    QList<LegendDot *> visibleLegend() const;

private:
    QPointer<CleanerStore> m_store;
    StyledLabel *m_name;
    StyledLabel *m_capacity;
    QPushButton *m_scanButton;
    QWidget *m_usage;
    StorageBar *m_bar;
    LegendDot *m_usedDot;
    LegendDot *m_cleanableDot;
    LegendDot *m_availableDot;
};
