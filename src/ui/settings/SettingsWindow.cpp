#include "SettingsWindow.h"

#include "app/Updater.h"
#include "core/CleanerStore.h"
#include "platform/Identity.h"
#include "ui/settings/SettingsView.h"

#include <QVBoxLayout>

SettingsWindow::SettingsWindow(CleanerStore *store, Updater *updater, QWidget *parent)
    : QWidget(parent, Qt::Window), m_store(store), m_updater(updater)
{
    setObjectName(QStringLiteral("settings"));
    setWindowTitle(tr("Settings"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SettingsView(store, updater, QString::fromUtf8(Identity::version), this));
    setFixedWidth(SettingsView::width);
    resize(SettingsView::width, 460);
}
