/*
 * Wraps the settings view in a top-level window of fixed width that closes on the platform's Close
 * keys or Escape.
 */
#include "SettingsWindow.h"

#include "core/CleanerStore.h"
#include "platform/Identity.h"
#include "ui/settings/SettingsView.h"
#include "ui/shell/Updater.h"

#include <QShortcut>
#include <QVBoxLayout>

// The Qt::Window flag keeps this a separate window even when it has a parent.
SettingsWindow::SettingsWindow(CleanerStore *store, Updater *updater, QWidget *parent)
    : QWidget(parent, Qt::Window), m_store(store), m_updater(updater)
{
    setObjectName(QStringLiteral("settings"));
    setWindowTitle(tr("Settings"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SettingsView(store, updater, QString::fromUtf8(Identity::version), this));
    // The main window's menus don't reach this window: it closes with its own keys.
    new QShortcut(QKeySequence::Close, this, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    setFixedWidth(SettingsView::width);
    // Only the height is a starting value; the user can change it, and longer tabs scroll.
    resize(SettingsView::width, 460);
}
