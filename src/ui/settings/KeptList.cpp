/*
 * Shows the kept items in a tree view and lets the selected ones be forgotten. Forgetting only
 * asks KeepList to remove them; the display is refreshed by the preferences' change signal, which
 * leads back to reload. Selection changes and reloads both update the button.
 */
#include "KeptList.h"

#include "core/KeepList.h"
#include "core/ScanSettings.h"
#include "platform/Preferences.h"
#include "ui/settings/FolderList.h"
#include "ui/settings/FolderListModel.h"
#include "ui/widgets/StyledLabel.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

KeptList::KeptList(QWidget *parent) : QWidget(parent), m_model(new FolderListModel(this))
{
    const QString title = tr("Always Kept");
    setAccessibleName(title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    QVBoxLayout *cardLayout = FolderList::addTitledCard(layout, title);

    m_list = new QTreeView(cardLayout->parentWidget());
    FolderList::configureList(m_list, title, m_model);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The shared model has this column for FolderList's buttons; rows here are removed through the
    // selection instead.
    m_list->setColumnHidden(FolderListModel::RemoveColumn, true);
    cardLayout->addWidget(m_list);

    m_forget = new QPushButton(tr("Forget Selected"), cardLayout->parentWidget());
    m_forget->setAccessibleName(tr("Forget Selected"));
    cardLayout->addWidget(m_forget, 0, Qt::AlignLeft);

    m_footer =
        new StyledLabel(tr("Items you chose “Always Keep” for. No scan lists them, nor anything inside "
                           "them; forgotten items are listed again from the next scan."),
                        Fonts::TextStyle::Callout, StyledLabel::Tone::Secondary, this);
    m_footer->setContentsMargins(4, 0, 4, 0);
    m_footer->setWordWrap(true);
    layout->addWidget(m_footer);

    connect(m_forget, &QPushButton::clicked, this, &KeptList::forgetChosen);
    // The selection model is created when configureList sets the model, so this must follow it.
    // Setting another model later would replace it and leave this connection behind.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &KeptList::refreshButton);
    connect(&Preferences::instance(), &Preferences::changed, this, [this](const QString &key) {
        if (key == PreferenceKeys::keptItems)
            reload();
    });
    reload();
}

void KeptList::reload()
{
    m_model->setFolders(KeepList::load());
    const int rows = m_model->rowCount();
    m_list->setVisible(rows > 0);
    m_list->setFixedHeight(std::min(rows, FolderList::visibleRowLimit) * FolderList::rowHeight + 2);
    // Needed explicitly: a model reset clears the selection without emitting selectionChanged,
    // which would leave the button enabled with nothing selected.
    refreshButton();
}

void KeptList::forgetChosen()
{
    QList<Location> chosen;
    // Whole-row selection makes selectedRows return one index per chosen row. The locations are
    // copied out before the removal, as that can reset the model and invalidate the indexes.
    for (const QModelIndex &index : m_list->selectionModel()->selectedRows(FolderListModel::PathColumn))
        chosen.append(index.data(FolderListModel::LocationRole).value<Location>());
    KeepList::remove(chosen);
}

void KeptList::refreshButton()
{
    m_forget->setEnabled(m_list->selectionModel()->hasSelection());
}
