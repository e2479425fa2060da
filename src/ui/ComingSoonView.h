#pragma once

#include <QColor>
#include <QWidget>

// The detail pane of a destination whose screen has not been built into the program yet.
class ComingSoonView : public QWidget
{
    Q_OBJECT
public:
    ComingSoonView(const QString &title, const QString &symbol, const QColor &tint,
                   QWidget *parent = nullptr);
};
