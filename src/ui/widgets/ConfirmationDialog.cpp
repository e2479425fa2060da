/*
 * Stacks an icon tile, two labels and a growing row of buttons in one vertical layout. The
 * constructor builds everything but the buttons and leaves both texts empty; the labels hold the
 * only copy of them, which the getters read back. Buttons are appended below in the order of the
 * addChoice calls.
 */
#include "ConfirmationDialog.h"

#include "ui/widgets/IconTile.h"
#include "ui/widgets/StyledLabel.h"

#include <QPushButton>
#include <QVBoxLayout>

ConfirmationDialog::ConfirmationDialog(const QString &symbol, const QColor &tint, QWidget *parent)
    : QDialog(parent)
{
    setWindowModality(Qt::WindowModal);
    setFixedWidth(fixedWidth);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(20, 20, 20, 16);
    m_layout->setSpacing(10);
    m_layout->addWidget(new IconTile(symbol, tint, 48, this), 0, Qt::AlignHCenter);
    m_title = new StyledLabel(QString(), Fonts::TextStyle::Headline, StyledLabel::Tone::Primary, this);
    m_title->setAlignment(Qt::AlignHCenter);
    m_title->setWordWrap(true);
    m_layout->addWidget(m_title);
    m_message = new StyledLabel(QString(), Fonts::TextStyle::Callout, StyledLabel::Tone::Primary, this);
    m_message->setAlignment(Qt::AlignHCenter);
    m_message->setWordWrap(true);
    m_layout->addWidget(m_message);
    m_layout->addSpacing(6);
}

void ConfirmationDialog::setTitle(const QString &title)
{
    m_title->setText(title);
    setWindowTitle(title);
}

void ConfirmationDialog::setMessage(const QString &message)
{
    m_message->setText(message);
}

QString ConfirmationDialog::titleText() const
{
    return m_title->text();
}

QString ConfirmationDialog::messageText() const
{
    return m_message->text();
}

// The dialog owns the button. No signal is connected here, so the caller connects the returned
// button to whatever the choice does, including closing the dialog.
QPushButton *ConfirmationDialog::addChoice(const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setMinimumHeight(28);
    // A dialog's auto-default button becomes the default when focused; without this, tabbing would
    // move the default away from the first choice.
    button->setAutoDefault(false);
    m_layout->addWidget(button);
    if (m_buttons.isEmpty()) {
        button->setDefault(true);
        button->setFocus();
    }
    m_buttons.append(button);
    return button;
}
