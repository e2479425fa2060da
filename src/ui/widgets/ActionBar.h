#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class LinkButton;
class ProgressSpinner;
class ProminentButton;
class QHBoxLayout;
class QMessageBox;
class QPushButton;
class QStackedWidget;
class StyledLabel;
class SymbolView;
class TabularLabel;

// The bar under a list of things to move to the Trash, in one of two states. Selection: how many
// items are selected and their size, a spinner while the move runs, and the prominent action button,
// which Return and Enter press too (never while a text field has the focus: there Return belongs to
// the field). Result: what the last move took to the Trash, the "… couldn’t be moved" link that opens
// an alert with the first failures, "Put Back" while that move can still be undone, and "Done"; after
// a put back the result tells what came back instead. Subclasses feed it from their store.
class ActionBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int shownFailures = 8;
    // The first failures, one per line.
    static QString failuresText(const QStringList &failures);

    bool showsResult() const;
    QString selectionText() const;
    QString sizeText() const;
    QString resultText() const;
    QString resultSymbol() const;
    ProminentButton *actionButton() const { return m_action; }
    ProgressSpinner *spinner() const { return m_spinner; }
    LinkButton *failuresButton() const { return m_failures; }
    // Beside the last result while its moves can still be put back.
    QPushButton *putBackButton() const { return m_putBack; }
    QPushButton *doneButton() const { return m_done; }
    // The failures alert while it is open, else null.
    QMessageBox *failuresAlert() const;

    // Where the keyboard goes when the bar's control it is on goes away and the action button can't
    // take it (nothing selected): the screen's list. Without it, Qt would hand it to the next
    // widget in the window, the filter field.
    void setFocusHome(QWidget *home);
    // Keeps the keyboard in the bar while the screen disables the control that has it for a move;
    // the result's "Done" takes it when the move ends. Like the rest of the bar's keyboard handling
    // it goes by the window's focus widget, which is kept while a confirmation has the window
    // inactive.
    void holdFocus();

Q_SIGNALS:
    void actionRequested();
    void putBackRequested();
    void doneRequested();

protected:
    ActionBar(const QString &actionTitle, const QString &accessibleName, QWidget *parent);

    // `hidden` of the `count` selected items are not in view (a filter hides them) but are acted on.
    void showSelection(int count, qint64 bytes, bool busy, int hidden = 0);
    // `elsewhere` is a sentence on what left by another way than the Trash, or what came back
    // another way; it follows the count.
    void showResult(int movedCount, qint64 movedBytes, const QStringList &failures,
                    const QString &elsewhere = QString());
    void showPutBackResult(int restoredCount, qint64 restoredBytes, const QStringList &failures,
                           const QString &elsewhere = QString());
    void setPutBackState(bool shown, bool enabled);
    // Room for more of the result state's controls, between the failures link and "Done".
    void addResultWidget(QWidget *widget);

    void paintEvent(QPaintEvent *event) override;

private:
    static QString joinSentences(const QString &count, const QString &sentence);
    void fixHeight();
    void showFailures();
    void showOutcome(const QString &text, const QString &failureLink, const QString &failureTitle,
                     const QString &doneName, const QStringList &failures);

    QStackedWidget *m_pages;
    QWidget *m_selectionPage;
    StyledLabel *m_selection;
    ProgressSpinner *m_spinner;
    TabularLabel *m_size;
    ProminentButton *m_action;
    QWidget *m_resultPage;
    QHBoxLayout *m_resultLayout;
    SymbolView *m_resultIcon;
    StyledLabel *m_result;
    LinkButton *m_failures;
    QPushButton *m_putBack;
    QPushButton *m_done;
    QStringList m_failureList;
    QString m_failureTitle;
    QPointer<QMessageBox> m_alert;
    QPointer<QWidget> m_focusHome;
};
