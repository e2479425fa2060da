/*
 * Stacks the storage card, the access banner, a grid of category cards and a footer inside a
 * vertically scrolling area. Clicks on the storage bar and open() from a card both end in
 * openDestination(), whose argument says where to go; the view does no navigation itself. The
 * cards and the storage card follow the store on their own, so refresh() deals only with the
 * toolbar action and the banner.
 */
#include "OverviewView.h"

#include "core/CleanerStore.h"
#include "fs/Status.h"
#include "ui/overview/AdaptiveGrid.h"
#include "ui/overview/CategoryCard.h"
#include "ui/overview/FullDiskAccessBanner.h"
#include "ui/overview/StorageBar.h"
#include "ui/overview/StorageCard.h"
#include "ui/widgets/ItemList.h"
#include "ui/widgets/StyledLabel.h"
#include "ui/widgets/SymbolView.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>

OverviewView::OverviewView(CleanerStore *store, QWidget *parent) : QScrollArea(parent), m_store(store)
{
    setWindowTitle(tr("Overview"));
    setFrameShape(QFrame::NoFrame);
    // The cards' buttons take the keyboard and the area scrolls to them; the area itself, which
    // can show no focus, is not a stop of its own.
    setFocusPolicy(Qt::NoFocus);
    // The content is resized along with the viewport, which lets the grid choose its column count
    // anew.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto *content = new QWidget;
    content->setBackgroundRole(QPalette::Base);
    content->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(16);

    m_storage = new StorageCard(store, content);
    layout->addWidget(m_storage);
    connect(m_storage->bar(), &StorageBar::clicked, this,
            [this] { Q_EMIT openDestination(Destination::spaceMap()); });
    m_banner = new FullDiskAccessBanner(content);
    layout->addWidget(m_banner);

    // Three columns need 3 × 250 + 2 × 12 = 774 pixels; one pixel less gives two columns of 380.
    m_grid = new AdaptiveGrid(250, 12, content);
    for (Category c : Categories::allCases()) {
        auto *card = new CategoryCard(store, c, m_grid);
        // The category is captured by value, as the lambda outlives the loop.
        connect(card, &CategoryCard::open, this,
                [this, c] { Q_EMIT openDestination(Destination::category(c)); });
        m_grid->addWidget(card);
        m_cards.append(card);
    }
    layout->addWidget(m_grid);

    layout->addSpacing(4);
    auto *footer = new QHBoxLayout;
    footer->setSpacing(6);
    footer->addStretch(1);
    footer->addWidget(new SymbolView(QStringLiteral("arrow.uturn.backward.circle"), 14, QColor(), content), 0,
                      Qt::AlignVCenter);
    footer->addWidget(
        new StyledLabel(tr("Nothing is removed until you press Revav, and everything goes to the Trash."),
                        Fonts::TextStyle::Callout, StyledLabel::Tone::Secondary, content));
    footer->addStretch(1);
    layout->addLayout(footer);
    layout->addStretch(1);
    // The content was created without a parent; the scroll area takes ownership of it here.
    setWidget(content);

    m_scanEverything = ItemList::addToolbarAction(this, QStringLiteral("arrow.clockwise"),
                                                  tr("Scan Everything"), tr("Scan every category again"));
    if (store) {
        connect(m_scanEverything, &QAction::triggered, store, &CleanerStore::scanEverything);
        connect(store, &CleanerStore::changed, this, &OverviewView::refresh);
    }
    // Comes after the action and the banner are created, because refresh() uses both without a
    // null check.
    refresh();
}

void OverviewView::refresh()
{
    if (!m_store)
        return;
    m_scanEverything->setEnabled(!m_store->isBusy());
    // Both must hold: the access exists here at all, and the store doesn't have it.
    m_banner->setVisible(Status::fullDiskAccessExists() && !m_store->hasFullDiskAccess());
}
