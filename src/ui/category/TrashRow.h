#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The row at the top of the Downloads list that tells how much the Trash holds and opens it. The
// list's only row that is a widget: there is at most one.
class TrashRow : public QWidget
{
    Q_OBJECT
public:
    explicit TrashRow(qint64 size, QWidget *parent = nullptr);

    qint64 size() const { return m_size; }
    QString text() const;
    QPushButton *openTrashButton() const { return m_open; }

private:
    qint64 m_size;
    QLabel *m_text;
    QPushButton *m_open;
};
