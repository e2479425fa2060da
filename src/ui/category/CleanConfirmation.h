#pragma once

#include "fs/CleanItem.h"
#include "platform/RunningApplication.h"

#include "ui/widgets/ConfirmationDialog.h"

// The question before a category's selection goes to the Trash. It names the running apps that use
// selected files and offers to quit them first; its buttons come in a fixed order, top to bottom,
// the first being the default. The choice is reported once, when the dialog closes.
class CleanConfirmation : public ConfirmationDialog
{
    Q_OBJECT
public:
    enum class Choice
    {
        Cancel,
        QuitAndMove,
        MoveWithoutQuitting,
        Move
    };
    Q_ENUM(Choice)

    // `note` follows the message (what the administrator password is for, what can't come back).
    CleanConfirmation(const QList<RunningApplication> &openApps, int count, qint64 bytes, int hidden = 0,
                      QWidget *parent = nullptr, QString note = {});

    // "Move 2 items (12 KB) to the Trash?"
    static QString title(int count, qint64 bytes);
    // Led by "3 of them are hidden by the filter. " when the screen's filter hides `hidden` of them.
    static QString message(const QList<RunningApplication> &openApps, int hidden = 0);
    // For a System Junk selection: the administrator password its files need, and what a package
    // manager removes for good.
    static QString systemNote(const QList<CleanItem> &selected);

    // The selection may change while the dialog is up; the title and the message follow it.
    void setSelection(int count, qint64 bytes, int hidden = 0);

    Choice choice() const { return m_choice; }

Q_SIGNALS:
    void chosen(CleanConfirmation::Choice choice);

protected:
    void done(int result) override;

private:
    void addChoice(const QString &text, Choice choice);

    QList<RunningApplication> m_openApps;
    QString m_note;
    Choice m_choice = Choice::Cancel;
    bool m_reported = false;
};
