/*
 * Treats the stored preference as the source of a folder list: an edit parses the stored text,
 * changes that list, writes it back whole and reloads the model. The model announces a reset only
 * when its contents differ, and that reset rebuilds the remove buttons and the list's height.
 * Changes made elsewhere enter at the same reload through the preferences' change signal. The
 * static helpers give other lists the same card and tree setup.
 */
#include "FolderList.h"

#include "core/ScanSettings.h"
#include "fs/FileSystem.h"
#include "platform/Preferences.h"
#include "ui/settings/FolderListModel.h"
#include "ui/widgets/CardFrame.h"
#include "ui/widgets/StyledLabel.h"
#include "ui/widgets/Symbols.h"
#include "ui/widgets/Tints.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>

namespace {

// Rows of the grouped form: a fixed height, the 18-point icon, the path shortened in the middle.
class FolderRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The height has to be this constant because rebuildRemoveButtons computes the list's
        // height from rowHeight without asking the view.
        return {QStyledItemDelegate::sizeHint(option, index).width(), FolderList::rowHeight};
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base class fills the option from the index, so it runs first; called later, it could
        // overwrite the values set here.
        QStyledItemDelegate::initStyleOption(option, index);
        option->decorationSize = QSize(FolderList::iconSize, FolderList::iconSize);
        option->textElideMode = Qt::ElideMiddle;
        // Rows are not selectable; a focused row must not look chosen either.
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    }
};

} // namespace

FolderList::FolderList(const QString &title, const QString &footer, QString preferenceKey, QWidget *parent)
    : QWidget(parent), m_title(title), m_key(std::move(preferenceKey)), m_chooser(&FolderList::chooseFolders),
      m_model(new FolderListModel(this))
{
    setAccessibleName(title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    QVBoxLayout *cardLayout = addTitledCard(layout, title);
    QWidget *card = cardLayout->parentWidget();

    m_list = new QTreeView(card);
    configureList(m_list, title, m_model);
    m_list->setItemDelegate(new FolderRowDelegate(m_list));
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    // These two calls address a header section by index, so they need the model that configureList
    // has set.
    m_list->header()->setSectionResizeMode(FolderListModel::RemoveColumn, QHeaderView::Fixed);
    m_list->header()->resizeSection(FolderListModel::RemoveColumn, rowHeight);
    cardLayout->addWidget(m_list);

    m_add = new QPushButton(tr("Add Folder…"), card);
    m_add->setAccessibleName(
        tr("Add Folder… %1", "the accessible name of a list's Add Folder… button").arg(title));
    cardLayout->addWidget(m_add, 0, Qt::AlignLeft);

    m_footer = new StyledLabel(footer, Fonts::TextStyle::Callout, StyledLabel::Tone::Secondary, this);
    m_footer->setContentsMargins(4, 0, 4, 0);
    m_footer->setWordWrap(true);
    layout->addWidget(m_footer);

    // Slots run in the order they were connected. The view connected its own reset handling when
    // configureList set the model, so it drops the old buttons before this slot places new ones.
    // Connected the other way round, the view would clear the fresh buttons.
    connect(m_model, &QAbstractItemModel::modelReset, this, &FolderList::rebuildRemoveButtons);
    connect(m_add, &QPushButton::clicked, this, &FolderList::chooseAndAdd);
    connect(&Preferences::instance(), &Preferences::changed, this, [this](const QString &key) {
        if (key == m_key)
            reload();
    });
    reload();
    // An empty list resets nothing, yet has to be laid out as empty.
    rebuildRemoveButtons();
}

QVBoxLayout *FolderList::addTitledCard(QVBoxLayout *layout, const QString &title)
{
    // The layout must already be installed on a widget, which becomes the parent of the title and
    // the card. Callers reach the card itself through parentWidget() of the returned layout.
    QWidget *owner = layout->parentWidget();
    auto *header = new StyledLabel(title, Fonts::font(Fonts::TextStyle::Body, QFont::DemiBold),
                                   StyledLabel::Tone::Primary, owner);
    header->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(header);
    auto *card = new CardFrame(owner);
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(6, 6, 6, 8);
    cardLayout->setSpacing(6);
    layout->addWidget(card);
    return cardLayout;
}

void FolderList::configureList(QTreeView *list, const QString &title, QAbstractItemModel *model)
{
    list->setAccessibleName(title);
    // Comes before the header calls below, since the path column's section exists only once a
    // model supplies it.
    list->setModel(model);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setFrameShape(QFrame::NoFrame);
    list->setIconSize(QSize(iconSize, iconSize));
    list->setTextElideMode(Qt::ElideMiddle);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->viewport()->setAutoFillBackground(false);
    // The last section is the narrow remove column. With stretching left on it would compete with
    // the path column for the spare width.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(FolderListModel::PathColumn, QHeaderView::Stretch);
}

QList<Location> FolderList::folders() const
{
    return m_model->folders();
}

// Starts from the stored list and tests each folder against the growing result, so repeats within
// `chosen` are dropped too. With A, B stored and B, C, C chosen, the list becomes A, B, C. Entries
// are only appended, so an unchanged size means nothing new and nothing is written.
void FolderList::addFolders(const QList<Location> &chosen)
{
    QList<Location> list = parseFolderList(Preferences::instance().string(m_key));
    const qsizetype before = list.size();
    for (const Location &folder : chosen)
        if (!folder.isEmpty() && !list.contains(folder))
            list.append(folder);
    if (list.size() != before)
        store(list);
}

// Works by value, not by row, and writes the list back even when no entry matched.
void FolderList::removeFolder(const Location &folder)
{
    QList<Location> list = parseFolderList(Preferences::instance().string(m_key));
    list.removeAll(folder);
    store(list);
}

std::optional<QList<Location>> FolderList::chooseFolders(QWidget *parent, const Location &start)
{
    QFileDialog dialog(parent, tr("Add Folder"), start.path());
    dialog.setFileMode(QFileDialog::Directory);
    // Only Qt's own dialog lets several folders be chosen at once: its views take an extended
    // selection, and the dialog then returns every chosen folder.
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // Runs after the file mode and options are set: Qt's own views must exist to be found, and
    // setting the file mode later would return them to single selection. Matching by object name
    // leaves the dialog's other item views, such as its sidebar, alone.
    for (auto *view : dialog.findChildren<QAbstractItemView *>())
        if (view->objectName() == QLatin1String("listView") ||
            view->objectName() == QLatin1String("treeView"))
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QList<Location> chosen;
    for (const QString &path : dialog.selectedFiles())
        chosen.append(Location::fromPath(path));
    return chosen;
}

// Returns null for a row out of range: the model then gives an invalid index, for which the view
// has no widget.
QAbstractButton *FolderList::removeButton(int row) const
{
    return qobject_cast<QAbstractButton *>(
        m_list->indexWidget(m_model->index(row, FolderListModel::RemoveColumn)));
}

// Cheap to call repeatedly, because the model ignores a list equal to the one it holds.
void FolderList::reload()
{
    m_model->setFolders(parseFolderList(Preferences::instance().string(m_key)));
}

void FolderList::store(const QList<Location> &folders)
{
    // An empty list is stored as the empty string, not removed: removing would bring the default
    // folders back.
    Preferences::instance().setValue(m_key, joinFolderList(folders));
    // Brings the model up to date before store returns, whether or not the change signal has
    // already done so; a second reload with the same list resets nothing.
    reload();
}

// Gives each row a fresh button and then fits the list to its rows. It runs after each model reset
// and once from the constructor.
void FolderList::rebuildRemoveButtons()
{
    const QList<Location> &shown = m_model->folders();
    for (int row = 0; row < shown.size(); ++row) {
        const Location folder = shown.at(row);
        auto *button = new QToolButton(m_list);
        button->setAutoRaise(true);
        button->setIcon(Symbols::icon(QStringLiteral("minus.circle.fill"), Tints::secondary(palette())));
        button->setIconSize(QSize(16, 16));
        button->setCursor(Qt::ArrowCursor);
        const QString help = tr("Remove %1").arg(folder.fileName());
        button->setToolTip(help);
        button->setAccessibleName(help);
        // Captures a copy of the folder instead of its row number, so the click removes the right
        // entry whatever its position in the stored list by then.
        connect(button, &QToolButton::clicked, this, [this, folder] { removeFolder(folder); });
        // The view takes ownership of the button and deletes the one it replaces, so the
        // constructor's extra call leaves no duplicates.
        m_list->setIndexWidget(m_model->index(row, FolderListModel::RemoveColumn), button);
    }
    const int rows = int(shown.size());
    m_list->setVisible(rows > 0);
    // Three rows give 3 * 28 + 2 = 86 pixels; eight or more stop at 226, and from the ninth row on
    // the scroll bar may appear.
    m_list->setFixedHeight(std::min(rows, visibleRowLimit) * rowHeight + 2);
    m_list->setVerticalScrollBarPolicy(rows > visibleRowLimit ? Qt::ScrollBarAsNeeded
                                                              : Qt::ScrollBarAlwaysOff);
}

void FolderList::chooseAndAdd()
{
    // Cancelling yields no value and skips the edit; an accepted but empty choice reaches
    // addFolders, which then stores nothing.
    if (const std::optional<QList<Location>> chosen = m_chooser(window(), FileSystem::homeDirectory()))
        addFolders(*chosen);
}
