#pragma once

#include <QColor>
#include <QWidget>

class IconTile;
class ProgressSpinner;
class QLabel;

// The centred message a screen shows instead of a list: a 56-point icon tile, a title, a message
// of at most 360 points' width and, while work is going on, a spinner under it.
class EmptyState : public QWidget
{
    Q_OBJECT
public:
    explicit EmptyState(QWidget *parent = nullptr);

    void set(const QString &symbol, const QColor &tint, const QString &title, const QString &message,
             bool showsProgress);

    QString symbol() const;
    QString title() const;
    QString message() const;
    bool showsProgress() const;
    QLabel *messageLabel() const { return m_message; }

private:
    IconTile *m_tile;
    QLabel *m_title;
    QLabel *m_message;
    ProgressSpinner *m_spinner;
};
