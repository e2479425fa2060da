/*
 * Gives file lists their shared behaviour: a view that repaints cheaply and places keyboard focus
 * usefully, and free functions that set up a list, open its context menu and fill a screen's
 * toolbar. The toolbar functions add actions to the screen widget itself, so the order of the
 * calls is the order of the actions. The screen owns those actions and carries the subtitle as a
 * property.
 */
#include "ItemList.h"

#include "platform/Wording.h"
#include "platform/Workspace.h"
#include "ui/widgets/Symbols.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QWidgetAction>

void ItemListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                               const QList<int> &roles)
{
    // The row difference is one less than the number of rows: rows 0 to 511 still go to the base
    // class, rows 0 to 512 take the shortcut. The shortcut repaints and does nothing else, so it
    // suits changes to how rows look, not to their height.
    if (bottomRight.row() - topLeft.row() < manyRows) {
        QListView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    viewport()->update();
}

void ItemListView::focusInEvent(QFocusEvent *event)
{
    QListView::focusInEvent(event);
    // The base class picks the first row, which may be a section title or a widget of its own (the
    // Trash row): neither shows the ring nor answers Space. The first row with a checkbox does.
    const auto answersSpace = [this](const QModelIndex &index) {
        return index.isValid() && !indexWidget(index) && (index.flags() & Qt::ItemIsUserCheckable);
    };
    // A current row that already answers Space is kept, so returning to the list does not lose the
    // user's place.
    if (!model() || answersSpace(currentIndex()))
        return;
    for (int row = 0; row < model()->rowCount(rootIndex()); ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        if (answersSpace(index)) {
            // Moves the current row without touching the selection. If no row qualifies, the base
            // class's choice stands.
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            return;
        }
    }
}

namespace ItemList {

void configure(QListView *list)
{
    list->setFrameShape(QFrame::NoFrame);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows can be section titles or widgets as well as items, so the view must not take one row's
    // size for all of them.
    list->setUniformItemSizes(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->verticalScrollBar()->setSingleStep(24);
    list->setBackgroundRole(QPalette::Base);
    list->viewport()->setBackgroundRole(QPalette::Base);
    list->setAttribute(Qt::WA_MacShowFocusRect, false);
}

void showContextMenu(QWidget *parent, const Location &location, const QPoint &globalPosition,
                     const std::function<void()> &alwaysKeep)
{
    QMenu menu(parent);
    QObject::connect(menu.addAction(Wording::text(Wording::Text::ShowInFileManager)), &QAction::triggered,
                     parent, [location] { Workspace::revealInFileManager(location); });
    // The path is copied from a captured Location rather than from the reference, since exec below
    // runs an event loop in which the caller's data may change.
    QObject::connect(menu.addAction(QCoreApplication::translate("ItemList", "Copy Path")),
                     &QAction::triggered, parent, [location] {
                         QClipboard *clipboard = QGuiApplication::clipboard();
                         clipboard->clear();
                         clipboard->setText(location.path());
                     });
    // An empty function tests as false and leaves the entry out.
    if (alwaysKeep) {
        menu.addSeparator();
        QObject::connect(menu.addAction(QCoreApplication::translate("ItemList", "Always Keep")),
                         &QAction::triggered, parent, alwaysKeep);
    }
    menu.exec(globalPosition);
}

QAction *addToolbarAction(QWidget *screen, const QString &symbol, const QString &text, const QString &toolTip)
{
    auto *action = new QAction(Symbols::icon(symbol), text, screen);
    action->setToolTip(toolTip);
    screen->addAction(action);
    return action;
}

QLineEdit *addFilterField(QWidget *screen, const QString &prompt)
{
    auto *field = new QLineEdit;
    field->setPlaceholderText(prompt);
    field->setAccessibleName(prompt);
    field->setClearButtonEnabled(true);
    QAction *search =
        field->addAction(Symbols::icon(QStringLiteral("magnifyingglass")), QLineEdit::LeadingPosition);
    // The field's icon buttons are Qt's own, without names for assistive technology.
    for (QToolButton *button : field->findChildren<QToolButton *>())
        button->setAccessibleName(button->defaultAction() == search
                                      ? prompt
                                      : QCoreApplication::translate("ItemList", "Clear %1").arg(prompt));
    field->setFixedWidth(200);
    auto *action = new QWidgetAction(screen);
    action->setText(prompt);
    // The action takes ownership of the field, which was created without a parent, so the returned
    // pointer is valid only as long as the action.
    action->setDefaultWidget(field);
    screen->addAction(action);
    // Ctrl+F from anywhere in the window goes to the filter; Escape in it clears it.
    new QShortcut(QKeySequence::Find, screen, [field] {
        field->setFocus(Qt::ShortcutFocusReason);
        field->selectAll();
    });
    // The widget context limits Escape to the field while it has the focus; elsewhere in the
    // window the key keeps its usual meaning.
    new QShortcut(
        QKeySequence(Qt::Key_Escape), field, [field] { field->clear(); }, Qt::WidgetShortcut);
    return field;
}

void setSubtitle(QWidget *screen, const QString &subtitle)
{
    if (screen->property("windowSubtitle").toString() != subtitle)
        screen->setProperty("windowSubtitle", subtitle);
}

} // namespace ItemList
