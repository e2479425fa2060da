/*
 * Turns the store's disk figures and selection size into the bar, the legend and the capacity
 * text. refresh() reads the store, showState() fills the widgets, and figures() splits the used
 * space for both bar and legend. refresh() runs at the end of the constructor and on the store's
 * changed signal; showState() can also be called directly with other figures. The button asks the
 * store for a scan and changes its own look when showState() next runs.
 */
#include "StorageCard.h"

#include "core/CleanerStore.h"
#include "platform/Formatters.h"
#include "platform/Wording.h"
#include "ui/overview/LegendDot.h"
#include "ui/overview/StorageBar.h"
#include "ui/widgets/ProminentButton.h"
#include "ui/widgets/StyledLabel.h"
#include "ui/widgets/SymbolView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

StorageCard::Figures StorageCard::figures(const DiskInfo &disk, qint64 selected)
{
    Figures f;
    f.total = disk.total;
    f.available = disk.available;
    // With total 500 and available 200, used is 300: selecting 50 gives 50 cleanable and 250
    // remaining, selecting 350 gives 300 and 0. The floor of 0 also keeps the clamp below valid,
    // as std::clamp needs an upper limit no lower than its lower one.
    const qint64 used = std::max<qint64>(disk.total - disk.available, 0);
    f.cleanable = std::clamp<qint64>(selected, 0, used);
    f.usedRemaining = used - f.cleanable;
    return f;
}

StorageCard::StorageCard(CleanerStore *store, QWidget *parent) : CardFrame(parent), m_store(store)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8 + 8, 8 + 8, 8 + 8, 8 + 8);
    layout->setSpacing(14);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new SymbolView(QStringLiteral("internaldrive.fill"), 30, QColor(), this), 0,
                      Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_name = new StyledLabel(QString(), Fonts::TextStyle::Headline, StyledLabel::Tone::Primary, this);
    m_capacity = new StyledLabel(QString(), Fonts::TextStyle::Body, StyledLabel::Tone::Secondary, this);
    titles->addWidget(m_name);
    titles->addWidget(m_capacity);
    header->addLayout(titles);
    header->addStretch(1);
    m_scanButton = new ProminentButton(tr("Scan Everything"), this);
    m_scanButton->setMinimumWidth(120);
    m_scanButton->setMinimumHeight(32);
    header->addWidget(m_scanButton, 0, Qt::AlignVCenter);
    layout->addLayout(header);

    // Bar and legend share one parent so that showState() can hide them together.
    m_usage = new QWidget(this);
    auto *usage = new QVBoxLayout(m_usage);
    usage->setContentsMargins(0, 0, 0, 0);
    usage->setSpacing(8);
    m_bar = new StorageBar(m_usage);
    usage->addWidget(m_bar);
    auto *legend = new QHBoxLayout;
    legend->setSpacing(16);
    m_usedDot = new LegendDot(LegendDot::Swatch::Secondary, tr("Used"), m_usage);
    m_cleanableDot = new LegendDot(LegendDot::Swatch::Accent, tr("Ready to clean"), m_usage);
    m_availableDot = new LegendDot(LegendDot::Swatch::Quaternary, tr("Available"), m_usage);
    legend->addWidget(m_usedDot);
    legend->addWidget(m_cleanableDot);
    legend->addWidget(m_availableDot);
    legend->addStretch(1);
    usage->addLayout(legend);
    layout->addWidget(m_usage);

    if (store) {
        connect(m_scanButton, &QPushButton::clicked, store, &CleanerStore::scanEverything);
        connect(store, &CleanerStore::changed, this, &StorageCard::refresh);
    }
    refresh();
}

void StorageCard::refresh()
{
    if (!m_store)
        return;
    showState(m_store->disk(), m_store->totalSelectedSize(), m_store->isBusy());
}

void StorageCard::showState(const std::optional<DiskInfo> &disk, qint64 selected, bool busy)
{
    m_scanButton->setText(busy ? tr("Scanning…") : tr("Scan Everything"));
    m_scanButton->setEnabled(!busy);

    m_name->setText(disk ? disk->name : Wording::text(Wording::Text::StartupDiskName));
    m_capacity->setVisible(disk.has_value());
    if (disk)
        m_capacity->setText(
            tr("%1 available of %2").arg(Format::byteCount(disk->available), Format::byteCount(disk->total)));

    // A known disk with a total of 0 still shows its name and capacity, but no bar, since there is
    // no whole to take shares of.
    const bool showsUsage = disk && disk->total > 0;
    m_usage->setVisible(showsUsage);
    if (!showsUsage) {
        m_bar->setValues(0, 0, 0);
        return;
    }
    const Figures f = figures(*disk, selected);
    m_bar->setValues(f.total, f.usedRemaining, f.cleanable);
    m_usedDot->setValue(Format::byteCount(f.usedRemaining));
    m_cleanableDot->setValue(Format::byteCount(f.cleanable));
    // With nothing selected this entry drops out, leaving Used and Available.
    m_cleanableDot->setVisible(f.cleanable >= 1);
    m_availableDot->setValue(Format::byteCount(f.available));
}

QList<LegendDot *> StorageCard::visibleLegend() const
{
    QList<LegendDot *> shown;
    // isHidden() tells what was set on the widget itself, whereas isVisible() would also be false
    // while the window isn't shown. Hiding m_usage leaves the dots' own flags as they were, so the
    // group is checked first.
    if (!m_usage->isHidden()) {
        for (LegendDot *dot : {m_usedDot, m_cleanableDot, m_availableDot})
            if (!dot->isHidden())
                shown.append(dot);
    }
    return shown;
}
