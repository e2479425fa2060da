#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The one look of the program's questions before something goes to the Trash: a tinted symbol
// tile, the question as a headline, the explanation under it and the choices stacked across the
// whole width, the first one the default. Window-modal, `fixedWidth` points wide, texts in plain text.
class ConfirmationDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int fixedWidth = 320;

    ConfirmationDialog(const QString &symbol, const QColor &tint, QWidget *parent = nullptr);

    // The question, also the window title.
    void setTitle(const QString &title);
    void setMessage(const QString &message);
    QString titleText() const;
    QString messageText() const;

    // A choice under the ones before it; the first one added is the default.
    QPushButton *addChoice(const QString &text);
    // In the order shown.
    QList<QPushButton *> choiceButtons() const { return m_buttons; }
    QPushButton *defaultChoice() const { return m_buttons.value(0); }

private:
    QVBoxLayout *m_layout;
    QLabel *m_title;
    QLabel *m_message;
    QList<QPushButton *> m_buttons;
};
