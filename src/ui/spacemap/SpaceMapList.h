#pragma once

#include <QTreeView>

// The list beside the map. Return and Enter open the current row and Backspace goes up: they are
// the list's own keys here, never the window's shortcuts.
class SpaceMapList : public QTreeView
{
    Q_OBJECT
public:
    explicit SpaceMapList(QWidget *parent = nullptr);

Q_SIGNALS:
    void openRequested(const QModelIndex &index);
    void upRequested();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
