/*
 * Keeps two pages in a stacked widget, one for the selection and one for the outcome of a move,
 * and switches between them when a subclass reports new state. showSelection fills the first page;
 * showResult and showPutBackResult only word their texts and hand them to showOutcome, which fills
 * the second. The failure list and title stored there are read later, when the failures link opens
 * the alert. Clicks leave as signals, and no file is touched here. Qt passes the keyboard on when
 * a focused control is hidden or disabled, so focus is parked on the bar before such a change and
 * given to a fitting control after it.
 */
#include "ActionBar.h"

#include "platform/Formatters.h"
#include "ui/widgets/LinkButton.h"
#include "ui/widgets/ProgressSpinner.h"
#include "ui/widgets/ProminentButton.h"
#include "ui/widgets/StyledLabel.h"
#include "ui/widgets/SymbolView.h"
#include "ui/widgets/TabularLabel.h"
#include "ui/widgets/Tints.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStackedWidget>
#include <QTextEdit>

namespace {

// Both pages share these margins and this spacing, so their contents line up when the stack
// switches. The layout is installed on the page, which then owns it.
QHBoxLayout *barLayout(QWidget *page)
{
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(12);
    return layout;
}

// Return in a text field confirms the field's own input; it must never start a move.
bool textFieldHasFocus()
{
    // Null while no widget of this application has the focus; Return then counts as not typed into
    // a field.
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return false;
    // An editable combo box keeps the focus itself instead of its inner line edit, so the
    // QLineEdit test below would miss it. A spin box does the same, hence its own cast.
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        return combo->isEditable();
    return qobject_cast<QLineEdit *>(focus) || qobject_cast<QAbstractSpinBox *>(focus) ||
           qobject_cast<QTextEdit *>(focus) || qobject_cast<QPlainTextEdit *>(focus);
}

} // namespace

// Builds both pages up front, so the setters can fill either one whichever is showing. The
// selection page is added first and is therefore the current one at the start.
ActionBar::ActionBar(const QString &actionTitle, const QString &accessibleName, QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(accessibleName);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *outer = new QVBoxLayout(this);
    // One pixel on top for the divider line the bar paints.
    outer->setContentsMargins(0, 1, 0, 0);
    outer->setSpacing(0);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages);

    m_selectionPage = new QWidget(m_pages);
    QHBoxLayout *selection = barLayout(m_selectionPage);
    m_selection =
        new StyledLabel(QString(), Fonts::TextStyle::Body, StyledLabel::Tone::Secondary, m_selectionPage);
    selection->addWidget(m_selection);
    selection->addStretch(1);
    m_spinner = new ProgressSpinner(14, m_selectionPage);
    selection->addWidget(m_spinner);
    m_size = new TabularLabel(Fonts::font(Fonts::TextStyle::Headline), TabularLabel::Tone::Primary,
                              m_selectionPage);
    selection->addWidget(m_size);
    m_action = new ProminentButton(actionTitle, m_selectionPage);
    // In a dialog an auto-default button would answer Return by itself; switched off, the key is
    // left to the shortcuts below and their text field check.
    m_action->setAutoDefault(false);
    m_action->setAccessibleName(actionTitle);
    selection->addWidget(m_action);
    m_pages->addWidget(m_selectionPage);

    m_resultPage = new QWidget(m_pages);
    m_resultLayout = barLayout(m_resultPage);
    // The symbol and the empty colour are placeholders: showOutcome sets both before it brings
    // this page up.
    m_resultIcon = new SymbolView(QStringLiteral("checkmark.circle.fill"), 18, QColor(), m_resultPage);
    m_resultLayout->addWidget(m_resultIcon);
    m_result = new StyledLabel(QString(), Fonts::TextStyle::Body, StyledLabel::Tone::Primary, m_resultPage);
    m_resultLayout->addWidget(m_result);
    m_failures = new LinkButton(QString(), m_resultPage);
    m_resultLayout->addWidget(m_failures);
    m_resultLayout->addStretch(1);
    m_putBack = new QPushButton(tr("Put Back"), m_resultPage);
    m_putBack->setAutoDefault(false);
    m_putBack->setAccessibleName(tr("Put Back"));
    m_putBack->hide();
    m_resultLayout->addWidget(m_putBack);
    m_done = new QPushButton(tr("Done"), m_resultPage);
    m_done->setAutoDefault(false);
    m_done->setAccessibleName(tr("Done"));
    m_resultLayout->addWidget(m_done);
    m_pages->addWidget(m_resultPage);
    // Comes after both pages are filled, because it measures their size hints.
    fixHeight();

    connect(m_action, &QPushButton::clicked, this, &ActionBar::actionRequested);
    // The default action of the window: Return presses the action button while it can be pressed.
    const auto pressAction = [this] {
        // The button isn't visible while the result page is current, so Return can't start another
        // move from there.
        if (!textFieldHasFocus() && m_action->isVisible() && m_action->isEnabled())
            m_action->click();
    };
    // Qt tells the main Return key from Enter on the keypad, so each needs its own shortcut.
    new QShortcut(QKeySequence(Qt::Key_Return), this, pressAction, Qt::WindowShortcut);
    new QShortcut(QKeySequence(Qt::Key_Enter), this, pressAction, Qt::WindowShortcut);
    connect(m_failures, &QPushButton::clicked, this, &ActionBar::showFailures);
    connect(m_putBack, &QPushButton::clicked, this, &ActionBar::putBackRequested);
    connect(m_done, &QPushButton::clicked, this, &ActionBar::doneRequested);
}

// A list shorter than the limit is taken whole; of 10 failures the first 8 make 8 lines and the
// other 2 are left out.
QString ActionBar::failuresText(const QStringList &failures)
{
    return failures.mid(0, shownFailures).join(QLatin1Char('\n'));
}

QMessageBox *ActionBar::failuresAlert() const
{
    return m_alert;
}

// The stack's current page is the only record of the state; there is no separate flag to keep in
// step.
bool ActionBar::showsResult() const
{
    return m_pages->currentWidget() == m_resultPage;
}

QString ActionBar::selectionText() const
{
    return m_selection->text();
}

QString ActionBar::sizeText() const
{
    return m_size->text();
}

QString ActionBar::resultText() const
{
    return m_result->text();
}

QString ActionBar::resultSymbol() const
{
    return m_resultIcon->symbol();
}

// The result page becomes the parent and so the owner. With the six items of the constructor the
// index is 6 - 3 = 3, right after the failures link; a second widget lands at 4, so widgets stand
// in the order they were added. The height is measured again in case the new one is taller.
void ActionBar::addResultWidget(QWidget *widget)
{
    widget->setParent(m_resultPage);
    // Before the stretch, "Put Back" and "Done".
    m_resultLayout->insertWidget(m_resultLayout->count() - 3, widget);
    fixHeight();
}

void ActionBar::fixHeight()
{
    // Both states keep the height of the taller one, so the list above does not jump.
    m_pages->setFixedHeight(
        std::max(m_selectionPage->sizeHint().height(), m_resultPage->sizeHint().height()));
}

// Only a guarded pointer is kept: the bar doesn't own the widget, and the pointer turns null if it
// is destroyed.
void ActionBar::setFocusHome(QWidget *home)
{
    m_focusHome = home;
}

// The bar itself takes the focus, which setFocus allows whatever the focus policy. showOutcome
// recognises this state and moves the focus on to "Done".
void ActionBar::holdFocus()
{
    setFocus(Qt::OtherFocusReason);
}

void ActionBar::showSelection(int count, qint64 bytes, bool busy, int hidden)
{
    // "Done" or "Put Back" had the keyboard: it moves on to what the user acts on next, not to
    // whatever widget follows the bar.
    const bool resultHadFocus = showsResult() && m_resultPage->isAncestorOf(window()->focusWidget());
    // Must precede the page switch below, which hides the focused button.
    if (resultHadFocus)
        holdFocus();
    // The alert lists failures of the result that is being left, so it closes along with it.
    if (m_alert)
        m_alert->reject();
    m_failureList.clear();
    // The hidden items are part of the count: 5 selected with 2 filtered out reads "5 selected · 2
    // hidden by the filter".
    QString text = count > 0 ? tr("%n selected", nullptr, count) : tr("Nothing selected");
    if (count > 0 && hidden > 0)
        text += QStringLiteral(" · ") + tr("%n hidden by the filter", nullptr, hidden);
    m_selection->setText(text);
    m_selection->setAccessibleName(text);
    m_spinner->setVisible(busy);
    m_size->setText(Format::byteCount(bytes));
    m_size->setAccessibleName(m_size->text());
    m_size->updateGeometry();
    // Disabled with the keyboard on it, the button would hand it on to the filter field.
    if (window()->focusWidget() == m_action && !(count > 0 && !busy))
        holdFocus();
    // Stays after the focus check above, since disabling the button is what would send the
    // keyboard away.
    m_action->setEnabled(count > 0 && !busy);
    m_pages->setCurrentWidget(m_selectionPage);
    // Done last, because a disabled button refuses the focus and its state is settled only now. If
    // neither the button nor the home widget can take the keyboard, it stays on the bar.
    if (resultHadFocus) {
        if (m_action->isEnabled())
            m_action->setFocus(Qt::OtherFocusReason);
        else if (m_focusHome && m_focusHome->isVisible() && m_focusHome->isEnabled())
            m_focusHome->setFocus(Qt::OtherFocusReason);
    }
}

// With nothing moved but a sentence in `elsewhere`, the count part stays empty and that sentence
// stands alone; "Nothing was moved to the Trash" appears only when both are missing.
void ActionBar::showResult(int movedCount, qint64 movedBytes, const QStringList &failures,
                           const QString &elsewhere)
{
    QString text;
    if (movedCount > 0)
        text = tr("Moved %1 to the Trash").arg(Format::byteCount(movedBytes));
    else if (elsewhere.isEmpty())
        text = tr("Nothing was moved to the Trash");
    showOutcome(joinSentences(text, elsewhere), tr("%n couldn’t be moved", nullptr, int(failures.size())),
                tr("Some items couldn’t be moved"), tr("Moved"), failures);
}

// Unlike showResult, a count of zero is still spelled out when `elsewhere` has text, so the result
// reads "Nothing was put back. " followed by that sentence.
void ActionBar::showPutBackResult(int restoredCount, qint64 restoredBytes, const QStringList &failures,
                                  const QString &elsewhere)
{
    showOutcome(joinSentences(restoredCount > 0
                                  ? tr("Put back %1 from the Trash").arg(Format::byteCount(restoredBytes))
                                  : tr("Nothing was put back"),
                              elsewhere),
                tr("%n couldn’t be put back", nullptr, int(failures.size())),
                tr("Some items couldn’t be put back"), tr("Put back"), failures);
}

// Adds the full stop between the two parts only when both are there; closing punctuation is up to
// the caller's sentence.
QString ActionBar::joinSentences(const QString &count, const QString &sentence)
{
    // The count alone reads as a caption; beside a sentence it becomes one too.
    if (sentence.isEmpty())
        return count;
    return count.isEmpty() ? sentence : count + QStringLiteral(". ") + sentence;
}

// The button can be shown yet disabled; the focus leaves it in that case too, and before the
// change takes effect.
void ActionBar::setPutBackState(bool shown, bool enabled)
{
    // A button that goes away with the keyboard on it would hand the focus to the next widget in
    // the window, the filter field; "Done" is where the user is.
    if (window()->focusWidget() == m_putBack && !(shown && enabled))
        m_done->setFocus(Qt::OtherFocusReason);
    m_putBack->setVisible(shown);
    m_putBack->setEnabled(enabled);
}

void ActionBar::showOutcome(const QString &text, const QString &failureLink, const QString &failureTitle,
                            const QString &doneName, const QStringList &failures)
{
    // One failure is enough for the warning symbol, even if other items were moved.
    const bool failed = !failures.isEmpty();
    // Kept because the alert is built only when the link is clicked, after this call has returned.
    m_failureList = failures;
    m_failureTitle = failureTitle;
    m_resultIcon->setSymbol(failed ? QStringLiteral("exclamationmark.triangle.fill")
                                   : QStringLiteral("checkmark.circle.fill"),
                            Tints::color(failed ? Tints::Named::Orange : Tints::Named::Green));
    m_resultIcon->setAccessibleName(failed ? failureTitle : doneName);
    m_result->setText(text);
    m_failures->setText(failureLink);
    m_failures->setAccessibleName(failureLink);
    m_failures->setVisible(failed);
    // An open alert follows the result: with nothing failed any more it would list nothing.
    if (m_alert && !failed) {
        m_alert->reject();
    } else if (m_alert) {
        // An alert that is already open is rewritten in place, so it doesn't show the failures of
        // an earlier result.
        m_alert->setWindowTitle(failureTitle);
        m_alert->setText(failureTitle);
        m_alert->setInformativeText(failuresText(m_failureList));
    }
    // Read before the page switch, which would change the answer. Focus outside the bar, say in
    // the list, is left where it is.
    const bool held =
        window()->focusWidget() == this || m_selectionPage->isAncestorOf(window()->focusWidget());
    if (held)
        holdFocus();
    m_pages->setCurrentWidget(m_resultPage);
    // The move that took the keyboard from the action button ends here: "Done" is what comes next.
    if (held)
        m_done->setFocus(Qt::OtherFocusReason);
}

// One alert at a time. It deletes itself on closing, which clears the guarded pointer and lets the
// link open a new one.
void ActionBar::showFailures()
{
    if (m_alert)
        return;
    auto *alert = new QMessageBox(QMessageBox::Warning, m_failureTitle, m_failureTitle, QMessageBox::NoButton,
                                  window());
    // Failure messages start with file names: a name that looks like markup stays text.
    alert->setTextFormat(Qt::PlainText);
    alert->setInformativeText(failuresText(m_failureList));
    // setTextFormat above covers only the main text. The informative label is reached by the
    // object name Qt gives it and exists only once the informative text is set; if it isn't found,
    // this step is skipped.
    if (auto *informative = alert->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
    alert->addButton(tr("OK"), QMessageBox::RejectRole);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    m_alert = alert;
    // Returns at once instead of waiting for the answer, so showSelection and showOutcome can
    // still close or update the alert while it is up.
    alert->open();
}

// The base colour goes down first so that any transparency in the card colour blends with it. The
// divider comes last, in the row the constructor's top margin keeps free of the pages.
void ActionBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette p = palette();
    painter.fillRect(rect(), p.color(QPalette::Base));
    painter.fillRect(rect(), Tints::cardBackground(p));
    painter.fillRect(QRect(0, 0, width(), 1), Tints::separator(p));
}
