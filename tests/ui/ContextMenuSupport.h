#pragma once

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <memory>

namespace ContextMenuSupport {

// Asks for the context menu of `row` in `list` and triggers its action named `text`; false when no
// menu opened or it had no such action.
inline bool trigger(QAbstractItemView *list, int row, const QString &text)
{
    // Shared, as the timer may fire after this returns when no menu opened.
    const auto triggered = std::make_shared<bool>(false);
    QTimer::singleShot(0, list, [triggered, text] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->text() == text) {
                menu->close();
                action->trigger();
                *triggered = true;
                return;
            }
        }
        menu->close();
    });
    Q_EMIT list->customContextMenuRequested(list->visualRect(list->model()->index(row, 0)).center());
    return *triggered;
}

} // namespace ContextMenuSupport
