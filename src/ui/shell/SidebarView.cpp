/*
 * Puts the destination list above the update footer, keeps the list's selection in line with the
 * window and animates the spinners. A user's pick travels out through destinationChosen, and the
 * window answers through setDestination, where m_updatingSelection stops the signal from being
 * sent again. Model changes start or stop one timer, whose ticks advance a frame number shared by
 * the delegate for all rows.
 */
#include "SidebarView.h"

#include "core/CleanerStore.h"
#include "platform/Formatters.h"
#include "ui/shell/SidebarDelegate.h"
#include "ui/shell/SidebarModel.h"
#include "ui/shell/UpdateFooter.h"
#include "ui/widgets/ProgressSpinner.h"
#include "ui/widgets/Tints.h"

#include <QListView>
#include <QPainter>
#include <QTimerEvent>
#include <QVBoxLayout>

SidebarView::SidebarView(CleanerStore *store, Updater *updater, const QString &version, QWidget *parent)
    : QWidget(parent), m_model(new SidebarModel(store, this)), m_delegate(new SidebarDelegate(this))
{
    setAccessibleName(tr("Sidebar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_list = new QListView(this);
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setUniformItemSizes(false);
    m_list->setAttribute(Qt::WA_MacShowFocusRect, false);
    // List and viewport stay unfilled so that the background drawn by paintEvent shows through.
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setAutoFillBackground(false);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; padding: 4px 8px; }"));
    m_list->setAccessibleName(tr("Destinations"));
    layout->addWidget(m_list, 1);

    m_footer = new UpdateFooter(updater, version, this);
    layout->addWidget(m_footer);

    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_updatingSelection)
            Q_EMIT destinationChosen(selectedDestination());
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this, &SidebarView::updateSpinnerTimer);
    // Covers a scan or cleaning already under way when the sidebar is built, for which no change
    // signal may follow soon.
    updateSpinnerTimer();
}

// The flag must be up around every selection change here; otherwise marking a row would report it
// as a user's choice and call back into the window.
void SidebarView::setDestination(const std::optional<Destination> &destination)
{
    m_updatingSelection = true;
    const int row = destination ? m_model->rowOf(*destination) : -1;
    if (row < 0) {
        // Drops the current index as well as the selection, so no row remains marked in either
        // way.
        m_list->selectionModel()->clear();
    } else {
        const QModelIndex index = m_model->index(row);
        m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        m_list->scrollTo(index);
    }
    m_updatingSelection = false;
}

// Swaps each row's present trailing element for two sample sizes and keeps the widest result. The
// answer therefore does not depend on what the store holds now, which matters because MainWindow
// asks only once, while it is being built.
int SidebarView::preferredWidth() const
{
    const QStringList widestSizes = {Format::byteCount(888'800'000), Format::byteCount(888'800'000'000)};
    int widest = 0;
    for (int i = 0; i < m_model->rowCount(); ++i) {
        if (m_model->isHeader(i))
            continue;
        SidebarRow row = m_model->row(i);
        for (const QString &size : widestSizes) {
            row.trailing = SidebarRow::Trailing::textValue(size);
            widest = std::max(widest, row.preferredWidth());
        }
    }
    // The style sheet's padding becomes the list's contents margins once it is polished.
    m_list->ensurePolished();
    const QMargins margins = m_list->contentsMargins();
    // Adds back what lies outside the row content: 2 on each side from the delegate, plus the
    // list's own margins.
    return widest + 2 * SidebarDelegate::rowMargin + margins.left() + margins.right();
}

// Single selection leaves at most one row to look at; an empty selection gives no destination.
std::optional<Destination> SidebarView::selectedDestination() const
{
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return std::nullopt;
    return m_model->destination(selected.first().row());
}

void SidebarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Tints::sidebarBackground(palette()));
    painter.setPen(Tints::separator(palette()));
    painter.drawLine(rect().topRight(), rect().bottomRight());
}

void SidebarView::timerEvent(QTimerEvent *event)
{
    // Timers other than the spinner's belong to the base class.
    if (event->timerId() != m_spinnerTimer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    m_spinnerFrame = (m_spinnerFrame + 1) % ProgressSpinner::frameCount;
    m_delegate->setSpinnerFrame(m_spinnerFrame);
    // A repaint is enough, since only the frame changed and not the model's data.
    m_list->viewport()->update();
}

void SidebarView::updateSpinnerTimer()
{
    if (m_model->hasProgress()) {
        // A running timer is left alone: restarting it on each store change would put off the next
        // tick, and frequent changes during a scan could freeze the spinner.
        if (!m_spinnerTimer.isActive())
            m_spinnerTimer.start(ProgressSpinner::frameIntervalMs, this);
    } else {
        m_spinnerTimer.stop();
    }
}
