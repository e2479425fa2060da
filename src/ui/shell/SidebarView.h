#pragma once

#include "core/Destination.h"

#include <QBasicTimer>
#include <QWidget>

#include <optional>

class CleanerStore;
class QListView;
class SidebarDelegate;
class SidebarModel;
class UpdateFooter;
class Updater;

// The main window's sidebar: the destinations list and, pinned under it, the update footer. The
// selection mirrors the window's destination both ways: `setDestination` marks a row (or none), and
// picking a row reports `destinationChosen`; so does a selection the user leaves empty (Ctrl-click on
// the selected row), with no destination.
class SidebarView : public QWidget
{
    Q_OBJECT
public:
    SidebarView(CleanerStore *store, Updater *updater, const QString &version, QWidget *parent = nullptr);

    void setDestination(const std::optional<Destination> &destination);
    std::optional<Destination> selectedDestination() const;

    // The width at which every row shows its whole title beside the widest size a row can show.
    int preferredWidth() const;

    SidebarModel *model() const { return m_model; }
    QListView *list() const { return m_list; }
    UpdateFooter *footer() const { return m_footer; }

Q_SIGNALS:
    void destinationChosen(const std::optional<Destination> &destination);

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void updateSpinnerTimer();

    SidebarModel *m_model;
    SidebarDelegate *m_delegate;
    QListView *m_list;
    UpdateFooter *m_footer;
    QBasicTimer m_spinnerTimer;
    int m_spinnerFrame = 0;
    bool m_updatingSelection = false;
};
