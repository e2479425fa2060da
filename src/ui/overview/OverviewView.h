#pragma once

#include "core/Destination.h"

#include <QPointer>
#include <QScrollArea>

class AdaptiveGrid;
class CategoryCard;
class CleanerStore;
class FullDiskAccessBanner;
class QAction;
class StorageCard;

// The first screen: the startup disk, the Full Disk Access prompt while access is missing, one card
// per category and the promise that nothing is removed before the user says so. Its window title is
// "Overview" and its toolbar item "Scan Everything" (the widget's actions()).
class OverviewView : public QScrollArea
{
    Q_OBJECT
public:
    explicit OverviewView(CleanerStore *store, QWidget *parent = nullptr);

    StorageCard *storageCard() const { return m_storage; }
    FullDiskAccessBanner *banner() const { return m_banner; }
    AdaptiveGrid *grid() const { return m_grid; }
    QList<CategoryCard *> cards() const { return m_cards; }
    QAction *scanEverythingAction() const { return m_scanEverything; }

Q_SIGNALS:
    void openDestination(const Destination &destination);

private:
    void refresh();

    QPointer<CleanerStore> m_store;
    StorageCard *m_storage;
    FullDiskAccessBanner *m_banner;
    AdaptiveGrid *m_grid;
    QList<CategoryCard *> m_cards;
    QAction *m_scanEverything;
};
