/*
 * Builds a row of a symbol, two lines of text and a button, and fixes its content in the
 * constructor. The byte count is formatted into the label once and kept as a number beside it; no
 * setter changes either, so a new Trash size needs a new row. Clicking the button hands the row to
 * TrashOpener.
 */
#include "TrashRow.h"

#include "platform/Formatters.h"
#include "platform/Wording.h"
#include "ui/widgets/StyledLabel.h"
#include "ui/widgets/SymbolView.h"
#include "ui/widgets/TrashOpener.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TrashRow::TrashRow(qint64 size, QWidget *parent) : QWidget(parent), m_size(size)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(10);

    auto *symbolFrame = new QWidget(this);
    symbolFrame->setFixedWidth(24);
    auto *symbolLayout = new QHBoxLayout(symbolFrame);
    symbolLayout->setContentsMargins(0, 0, 0, 0);
    symbolLayout->addWidget(new SymbolView(QStringLiteral("trash.fill"), 18, QColor(), symbolFrame), 0,
                            Qt::AlignCenter);
    layout->addWidget(symbolFrame);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_text = new StyledLabel(tr("Your Trash is holding %1").arg(Format::byteCount(size)),
                             Fonts::TextStyle::Body, StyledLabel::Tone::Primary, this);
    texts->addWidget(m_text);
    auto *hint = new StyledLabel(Wording::text(Wording::Text::EmptyTrashHint), Fonts::TextStyle::Caption,
                                 StyledLabel::Tone::Secondary, this);
    // A narrow window breaks the hint onto a second line rather than cutting it off.
    hint->setWordWrap(true);
    texts->addWidget(hint);
    layout->addLayout(texts, 1);

    m_open = new QPushButton(tr("Open Trash"), this);
    // As an auto-default button inside a dialog it could react to Return pressed elsewhere; this
    // turns that off.
    m_open->setAutoDefault(false);
    layout->addWidget(m_open, 0, Qt::AlignVCenter);
    connect(m_open, &QPushButton::clicked, this, [this] { TrashOpener::open(this); });

    // Must follow the creation of m_text, which text() dereferences.
    setAccessibleName(text());
}

QString TrashRow::text() const
{
    return m_text->text();
}
