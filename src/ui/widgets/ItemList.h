#pragma once

#include "platform/Location.h"

#include <QListView>

#include <functional>

class QLineEdit;
class QPoint;
class QWidget;

// The list view of those screens. A change of many rows at once ("Select All" on a category of
// hundreds of thousands of items) repaints what is visible instead of letting the base class unite
// the rectangles of every changed row, which took most of a second.
class ItemListView : public QListView
{
    Q_OBJECT
public:
    using QListView::QListView;

    static constexpr int manyRows = 512;

protected:
    // Tab into the list lands on its first row with a checkbox, so the keyboard's place shows at once.
    void focusInEvent(QFocusEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
};

// What the screens that list files (a category's items, an application's files) share: the look of
// their inset lists, the rows' context menu, and the toolbar's filter field.
namespace ItemList {

// No frame, the content's background, rows laid out by their delegates, scrolled by pixel.
void configure(QListView *list);
// "Show in Finder" and "Copy Path" for the item at `location`, at `globalPosition`, and "Always Keep"
// when `alwaysKeep` is given.
void showContextMenu(QWidget *parent, const Location &location, const QPoint &globalPosition,
                     const std::function<void()> &alwaysKeep = {});
// A toolbar action of the screen with its symbol, text and tooltip, after those added before it.
QAction *addToolbarAction(QWidget *screen, const QString &symbol, const QString &text,
                          const QString &toolTip);
// A filter field with its prompt, added as the last of the screen's toolbar actions.
QLineEdit *addFilterField(QWidget *screen, const QString &prompt);
// The subtitle the main window shows under the screen's title (the "windowSubtitle" property).
void setSubtitle(QWidget *screen, const QString &subtitle);

} // namespace ItemList
