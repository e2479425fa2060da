/*
 * Shows one category as a card and keeps it in step with CleanerStore. The constructor builds the
 * widgets once; refresh() then rewrites what depends on the phase, at the end of construction and
 * on the store's phase, item and selection signals. Input goes the other way: the button may start
 * a scan before emitting open(), while a click elsewhere on the card emits open() alone. The store
 * is held in a QPointer, so a destroyed store leaves the card showing its last state.
 */
#include "CategoryCard.h"

#include "core/CleanerStore.h"
#include "platform/Formatters.h"
#include "ui/widgets/IconTile.h"
#include "ui/widgets/ProgressSpinner.h"
#include "ui/widgets/StyledLabel.h"
#include "ui/widgets/TabularLabel.h"
#include "ui/widgets/Tints.h"
#include "ui/widgets/WrappedLabel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class Divider : public QWidget
{
public:
    explicit Divider(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Tints::separator(palette()));
    }
};

} // namespace

CategoryCard::CategoryCard(CleanerStore *store, Category category, QWidget *parent)
    : CardFrame(parent), m_store(store), m_category(category)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(Categories::title(category));
    // OverviewView gives its grid the same 250 as minimum column width. With the 12-pixel gap,
    // columns can start 262 apart, so a minimum of 270 here would make neighbouring cards overlap
    // by 8.
    setMinimumWidth(250);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->setSpacing(8);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    m_tile = new IconTile(Categories::symbol(category), Tints::color(Categories::tint(category)), 30, this);
    header->addWidget(m_tile, 0, Qt::AlignVCenter);
    header->addStretch(1);
    m_spinner = new ProgressSpinner(16, this);
    header->addWidget(m_spinner, 0, Qt::AlignVCenter);
    m_size = new TabularLabel(Fonts::font(Fonts::TextStyle::Title3, QFont::DemiBold),
                              TabularLabel::Tone::Primary, this);
    header->addWidget(m_size, 0, Qt::AlignVCenter);
    layout->addLayout(header);

    layout->addWidget(new StyledLabel(Categories::title(category), Fonts::TextStyle::Headline,
                                      StyledLabel::Tone::Primary, this));
    // Three lines, the longest summary's at the window's default width, shortened with "…" when
    // the card is narrower; always that tall, so the cards in a row line up.
    layout->addWidget(new WrappedLabel(Categories::summary(category), Fonts::TextStyle::Callout,
                                       StyledLabel::Tone::Secondary, summaryLines, this));

    layout->addSpacing(2);
    layout->addWidget(new Divider(this));
    layout->addSpacing(2);

    auto *footer = new QHBoxLayout;
    footer->setSpacing(8);
    m_status = new TabularLabel(Fonts::font(Fonts::TextStyle::Callout), TabularLabel::Tone::Secondary, this);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    footer->addWidget(m_status, 0, Qt::AlignVCenter);
    footer->addStretch(1);
    m_button = new QPushButton(this);
    m_button->setFont(Fonts::font(Fonts::TextStyle::Callout));
    // Without its own cursor the button would inherit the card's pointing hand.
    m_button->setCursor(Qt::ArrowCursor);
    footer->addWidget(m_button, 0, Qt::AlignVCenter);
    layout->addLayout(footer);

    // A scan starts only from Idle; in the other phases the button just opens the category. The
    // button accepts its own left clicks, so they don't reach the card's mouse handlers and open()
    // isn't emitted twice.
    connect(m_button, &QPushButton::clicked, this, [this] {
        if (m_store && m_store->phase(m_category) == CleanerStore::Phase::Idle)
            m_store->scan(m_category);
        Q_EMIT open();
    });
    if (store) {
        connect(store, &CleanerStore::phasesChanged, this, &CategoryCard::refresh);
        connect(store, &CleanerStore::itemsChanged, this, &CategoryCard::refresh);
        connect(store, &CleanerStore::selectionChanged, this, &CategoryCard::refresh);
    }
    refresh();
}

QString CategoryCard::statusLine(const CleanerStore &store, Category category)
{
    switch (store.phase(category)) {
    case CleanerStore::Phase::Idle:
        return tr("Not scanned yet");
    case CleanerStore::Phase::Scanning:
        return tr("Scanning…");
    case CleanerStore::Phase::Cleaning:
        return tr("Moving to the Trash…");
    case CleanerStore::Phase::Done:
        break;
    }
    const QList<CleanItem> items = store.items(category);
    if (items.isEmpty())
        return tr("Nothing to clean");
    const qint64 selected = store.selectedSize(category);
    // With 12 items and 0 bytes selected this reads "12 found, none selected"; tr() picks the
    // plural form from the count, which it takes as an int.
    if (selected < 1)
        return tr("%n found, none selected", nullptr, static_cast<int>(items.size()));
    return tr("%1 selected", "a size").arg(Format::byteCount(selected));
}

void CategoryCard::refresh()
{
    if (!m_store)
        return;
    const CleanerStore::Phase phase = m_store->phase(m_category);
    const bool busy = phase == CleanerStore::Phase::Scanning || phase == CleanerStore::Phase::Cleaning;
    // The spinner and the size share the header's right end. Busy and Done exclude each other, so
    // at most one of them shows, and Idle shows neither.
    m_spinner->setVisible(busy);
    m_size->setVisible(phase == CleanerStore::Phase::Done);
    if (phase == CleanerStore::Phase::Done)
        m_size->setText(Format::byteCount(m_store->foundSize(m_category)));
    m_status->setText(statusLine(*m_store, m_category));
    m_status->setTone(phase == CleanerStore::Phase::Done ? TabularLabel::Tone::Primary
                                                         : TabularLabel::Tone::Secondary);
    m_status->updateGeometry();
    m_size->updateGeometry();
    m_button->setText(phase == CleanerStore::Phase::Idle ? tr("Scan") : tr("Review"));
    // Several cards can show the same button text, so the category title is added to tell the
    // buttons apart in a screen reader.
    m_button->setAccessibleName(m_button->text() + u' ' + Categories::title(m_category));
}

void CategoryCard::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    CardFrame::mousePressEvent(event);
}

void CategoryCard::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs a left press and a left release on this card; dragging off before letting go
    // cancels it. The test reads m_pressed before it is cleared, and open() comes last, once the
    // press state is reset and the base class is done.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    CardFrame::mouseReleaseEvent(event);
    if (click)
        Q_EMIT open();
}
