/*
 * Builds the wording and buttons of the question asked before a selection is moved, and reports
 * one answer. The static functions only compose text, so they work without a dialog. The apps and
 * the note are fixed at construction, while setSelection() rewrites title and message around them.
 * Each button stores its choice and closes the dialog, and done() then emits that choice.
 */
#include "CleanConfirmation.h"

#include "platform/Formatters.h"
#include "scanners/SystemJunkScanner.h"
#include "ui/widgets/Tints.h"

#include <QPushButton>
#include <utility>

QString CleanConfirmation::title(int count, qint64 bytes)
{
    return tr("Move %n items (%1) to the Trash?", nullptr, count).arg(Format::byteCount(bytes));
}

QString CleanConfirmation::message(const QList<RunningApplication> &openApps, int hidden)
{
    // The title counts what is out of view too; the message says so before anything else.
    const QString lead =
        hidden <= 0 ? QString() : tr("%n of them are hidden by the filter.", nullptr, hidden) + u' ';
    const QString trashSentence =
        tr("You can put them back from the Trash. They keep using space until you empty it.");
    if (openApps.isEmpty())
        return lead + trashSentence;
    QStringList names;
    for (const RunningApplication &app : openApps)
        names.append(app.localizedName.value_or(tr("An app")));
    // The app count only picks the plural form; the names fill %1, already joined into one list.
    return lead +
           tr("%1 are open and use some of these files. Quit first, so nothing is written back or lost; each "
              "app can ask to save.",
              nullptr, static_cast<int>(openApps.size()))
               .arg(Format::list(names)) +
           u' ' + trashSentence;
}

QString CleanConfirmation::systemNote(const QList<CleanItem> &selected)
{
    bool files = false;
    bool runtimes = false;
    bool snaps = false;
    for (const CleanItem &item : selected) {
        runtimes = runtimes || item.groupID == QLatin1String(SystemJunk::kRuntimesGroup);
        snaps = snaps || item.groupID == QLatin1String(SystemJunk::kSnapsGroup);
        // One item that packageManagerRemoval() does not cover is enough to announce the password.
        // A selection made up only of covered items leaves that sentence out.
        files = files || !SystemJunk::packageManagerRemoval(item);
    }
    QStringList sentences;
    if (files)
        sentences.append(
            tr("The system’s files are moved with administrator rights, so your password will be "
               "asked once."));
    if (runtimes)
        sentences.append(tr("Unused runtimes are removed by Flatpak and can’t be put back."));
    if (snaps)
        sentences.append(tr("Old snap revisions are removed by snapd and can’t be put back."));
    return sentences.join(u' ');
}

CleanConfirmation::CleanConfirmation(const QList<RunningApplication> &openApps, int count, qint64 bytes,
                                     int hidden, QWidget *parent, QString note)
    : ConfirmationDialog(QStringLiteral("trash.fill"), Tints::color(Tints::Named::Red), parent),
      m_openApps(openApps), m_note(std::move(note))
{
    if (!openApps.isEmpty()) {
        addChoice(tr("Quit and Move to Trash"), Choice::QuitAndMove);
        addChoice(tr("Move to Trash Without Quitting"), Choice::MoveWithoutQuitting);
    } else {
        addChoice(tr("Move to Trash"), Choice::Move);
    }
    addChoice(tr("Cancel"), Choice::Cancel);
    // Fills in title and message through the same path that later selection changes take.
    setSelection(count, bytes, hidden);
}

void CleanConfirmation::addChoice(const QString &text, Choice choice)
{
    QPushButton *button = ConfirmationDialog::addChoice(text);
    connect(button, &QPushButton::clicked, this, [this, choice] {
        // Must be stored before accept() or reject(), because both run done(), which reads it.
        m_choice = choice;
        if (choice == Choice::Cancel)
            reject();
        else
            accept();
    });
}

void CleanConfirmation::setSelection(int count, qint64 bytes, int hidden)
{
    setTitle(title(count, bytes));
    setMessage(m_note.isEmpty() ? message(m_openApps, hidden) : message(m_openApps, hidden) + u' ' + m_note);
}

void CleanConfirmation::done(int result)
{
    // Escape and closing the window are the Cancel button.
    if (result == QDialog::Rejected)
        m_choice = Choice::Cancel;
    QDialog::done(result);
    // QDialog::done() has already hidden the dialog and emitted its own signals, so receivers of
    // chosen() run after those. The flag is set before emitting, so a second done(), even one
    // started by a receiver, reports nothing more.
    if (!m_reported) {
        m_reported = true;
        Q_EMIT chosen(m_choice);
    }
}
