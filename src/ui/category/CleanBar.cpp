#include "CleanBar.h"

#include "core/CleanerStore.h"
#include "fs/Status.h"
#include "platform/Formatters.h"
#include "ui/widgets/LinkButton.h"
#include "ui/widgets/ProgressSpinner.h"
#include "ui/widgets/ProminentButton.h"
#include "ui/widgets/StyledLabel.h"
#include "ui/widgets/SymbolView.h"
#include "ui/widgets/TabularLabel.h"
#include "ui/widgets/Tints.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QShortcut>
#include <QStackedWidget>

namespace {

QHBoxLayout *barLayout(QWidget *page)
{
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(12);
    return layout;
}

} // namespace

CleanBar::CleanBar(CleanerStore *store, Category category, QWidget *parent)
    : QWidget(parent), m_store(store), m_category(category)
{
    setAccessibleName(tr("Revav bar"));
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
    m_revav = new ProminentButton(tr("Revav…"), m_selectionPage);
    m_revav->setAutoDefault(false);
    selection->addWidget(m_revav);
    m_pages->addWidget(m_selectionPage);

    m_resultPage = new QWidget(m_pages);
    QHBoxLayout *result = barLayout(m_resultPage);
    m_resultIcon = new SymbolView(QStringLiteral("checkmark.circle.fill"), 18, QColor(), m_resultPage);
    result->addWidget(m_resultIcon);
    m_result = new StyledLabel(QString(), Fonts::TextStyle::Body, StyledLabel::Tone::Primary, m_resultPage);
    result->addWidget(m_result);
    m_failures = new LinkButton(QString(), m_resultPage);
    result->addWidget(m_failures);
    m_openTrash = new LinkButton(tr("Open Trash"), m_resultPage);
    result->addWidget(m_openTrash);
    result->addStretch(1);
    m_putBack = new QPushButton(tr("Put Back"), m_resultPage);
    m_putBack->setAutoDefault(false);
    m_putBack->setAccessibleName(tr("Put Back"));
    result->addWidget(m_putBack);
    m_done = new QPushButton(tr("Done"), m_resultPage);
    m_done->setAutoDefault(false);
    result->addWidget(m_done);
    m_pages->addWidget(m_resultPage);
    // Both states keep the height of the taller one, so the list above does not jump.
    m_pages->setFixedHeight(
        std::max(m_selectionPage->sizeHint().height(), m_resultPage->sizeHint().height()));

    connect(m_revav, &QPushButton::clicked, this, &CleanBar::revavRequested);
    // The default action of the window: Return presses "Revav…" while it can be pressed.
    // A text field keeps Return for itself (the filter field, for one).
    const auto pressRevav = [this] {
        if (qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            return;
        if (m_revav->isVisible() && m_revav->isEnabled())
            m_revav->click();
    };
    m_returnKey = new QShortcut(QKeySequence(Qt::Key_Return), this, pressRevav, Qt::WindowShortcut);
    m_enterKey = new QShortcut(QKeySequence(Qt::Key_Enter), this, pressRevav, Qt::WindowShortcut);
    connect(m_failures, &QPushButton::clicked, this, &CleanBar::showFailures);
    connect(m_putBack, &QPushButton::clicked, this, [this] {
        if (m_store)
            m_store->putBack();
    });
    connect(m_openTrash, &QPushButton::clicked, this, [] { Status::openTrash(); });
    connect(m_done, &QPushButton::clicked, this, [this] {
        if (m_store)
            m_store->dismissLastResult();
    });
    if (store)
        connect(store, &CleanerStore::changed, this, &CleanBar::refresh);
    refresh();
}

bool CleanBar::isShown(const CleanerStore &store, Category category)
{
    const CleanerStore::Phase phase = store.phase(category);
    if (phase != CleanerStore::Phase::Done && phase != CleanerStore::Phase::Cleaning)
        return false;
    return !store.items(category).isEmpty() ||
           (store.lastResult() && store.lastResult()->category == category);
}

QString CleanBar::failuresText(const CleanerStore &store)
{
    if (store.lastPutBack())
        return store.lastPutBack()->failures.mid(0, shownFailures).join(QLatin1Char('\n'));
    if (!store.lastResult())
        return QString();
    return store.lastResult()->failures.mid(0, shownFailures).join(QLatin1Char('\n'));
}

bool CleanBar::showsResult() const
{
    return m_pages->currentWidget() == m_resultPage;
}

QMessageBox *CleanBar::failuresAlert() const
{
    return m_alert;
}

QString CleanBar::selectionText() const
{
    return m_selection->text();
}

QString CleanBar::sizeText() const
{
    return m_size->text();
}

QString CleanBar::resultText() const
{
    return m_result->text();
}

QString CleanBar::resultSymbol() const
{
    return m_resultIcon->symbol();
}

void CleanBar::refresh()
{
    if (!m_store) {
        hide();
        return;
    }
    const CleanerStore &store = *m_store;
    setVisible(isShown(store, m_category));
    const std::optional<CleanResult> &last = store.lastResult();
    if (last && last->category == m_category) {
        const bool failed = !last->failures.isEmpty();
        m_resultIcon->setSymbol(failed ? QStringLiteral("exclamationmark.triangle.fill")
                                       : QStringLiteral("checkmark.circle.fill"),
                                Tints::color(failed ? Tints::Named::Orange : Tints::Named::Green));
        m_resultIcon->setAccessibleName(failed ? tr("Some items couldn’t be moved") : tr("Moved"));
        m_result->setText(last->movedCount != 0
                              ? tr("Moved ") + Format::byteCount(last->movedBytes) + tr(" to the Trash")
                              : tr("Nothing was moved to the Trash"));
        m_failures->setText(QString::number(last->failures.size()) + tr(" couldn’t be moved"));
        m_failures->setVisible(failed);
        m_putBack->setVisible(store.canPutBack() || store.isPuttingBack());
        m_putBack->setEnabled(!store.isPuttingBack());
        if (const std::optional<PutBackResult> &back = store.lastPutBack())
            showPutBack(*back);
        m_pages->setCurrentWidget(m_resultPage);
    } else {
        if (m_alert)
            m_alert->reject();
        const int n = int(store.selectedItems(m_category).size());
        const bool cleaning = store.phase(m_category) == CleanerStore::Phase::Cleaning;
        m_selection->setText(n > 0 ? QString::number(n) + tr(" selected") : tr("Nothing selected"));
        m_spinner->setVisible(cleaning);
        m_size->setText(Format::byteCount(store.selectedSize(m_category)));
        m_size->updateGeometry();
        m_revav->setEnabled(n > 0 && !cleaning);
        m_pages->setCurrentWidget(m_selectionPage);
    }
}

void CleanBar::showFailures()
{
    if (!m_store || m_alert)
        return;
    const QString title = m_store->lastPutBack() ? tr("Some items couldn’t be put back")
                                                 : tr("Some items couldn’t be moved");
    auto *alert = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::NoButton, window());
    // Failure messages start with file names: never let one be read as markup.
    alert->setTextFormat(Qt::PlainText);
    alert->setInformativeText(failuresText(*m_store));
    if (auto *informative = alert->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
    alert->addButton(tr("OK"), QMessageBox::RejectRole);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    m_alert = alert;
    alert->open();
}

void CleanBar::showPutBack(const PutBackResult &result)
{
    const bool failed = !result.failures.isEmpty();
    m_resultIcon->setSymbol(failed ? QStringLiteral("exclamationmark.triangle.fill")
                                   : QStringLiteral("checkmark.circle.fill"),
                            Tints::color(failed ? Tints::Named::Orange : Tints::Named::Green));
    m_resultIcon->setAccessibleName(failed ? tr("Some items couldn’t be put back") : tr("Put back"));
    m_result->setText(result.restoredCount > 0
                          ? tr("Put back ") + Format::byteCount(result.restoredBytes) + tr(" from the Trash")
                          : tr("Nothing was put back"));
    const QString failures = QString::number(result.failures.size()) + tr(" couldn’t be put back");
    m_failures->setText(failures);
    m_failures->setAccessibleName(failures);
    m_failures->setVisible(failed);
}

void CleanBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette p = palette();
    painter.fillRect(rect(), p.color(QPalette::Base));
    painter.fillRect(rect(), Tints::cardBackground(p));
    painter.fillRect(QRect(0, 0, width(), 1), Tints::separator(p));
}
