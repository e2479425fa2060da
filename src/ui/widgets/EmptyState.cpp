#include "EmptyState.h"

#include "ui/widgets/IconTile.h"
#include "ui/widgets/ProgressSpinner.h"
#include "ui/widgets/StyledLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

EmptyState::EmptyState(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->setSpacing(12);
    layout->addStretch(1);
    m_tile = new IconTile(QString(), QColor(), 56, this);
    layout->addWidget(m_tile, 0, Qt::AlignHCenter);
    m_title = new StyledLabel(QString(), Fonts::font(Fonts::TextStyle::Title2, QFont::DemiBold),
                              StyledLabel::Tone::Primary, this);
    m_title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    m_message = new StyledLabel(QString(), Fonts::TextStyle::Body, StyledLabel::Tone::Secondary, this);
    m_message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_message->setWordWrap(true);
    m_message->setMaximumWidth(360);
    // The spinner sits 4 points under the message, closer than the stack's own spacing.
    auto *messageStack = new QVBoxLayout;
    messageStack->setSpacing(4);
    // Centred by stretches rather than by alignment: an aligned item gets its height for the full
    // width of the layout and then only its preferred width, which cut the last lines off.
    auto *messageRow = new QHBoxLayout;
    messageRow->addStretch(1);
    messageRow->addWidget(m_message, 100);
    messageRow->addStretch(1);
    messageStack->addLayout(messageRow);
    m_spinner = new ProgressSpinner(16, this);
    messageStack->addWidget(m_spinner, 0, Qt::AlignHCenter);
    layout->addLayout(messageStack);
    layout->addStretch(1);
}

void EmptyState::set(const QString &symbol, const QColor &tint, const QString &title, const QString &message,
                     bool showsProgress)
{
    m_tile->setSymbol(symbol, tint);
    m_tile->setAccessibleName(title);
    m_title->setText(title);
    m_message->setText(message);
    m_spinner->setVisible(showsProgress);
}

QString EmptyState::symbol() const
{
    return m_tile->symbol();
}

QString EmptyState::title() const
{
    return m_title->text();
}

QString EmptyState::message() const
{
    return m_message->text();
}

bool EmptyState::showsProgress() const
{
    return !m_spinner->isHidden();
}
