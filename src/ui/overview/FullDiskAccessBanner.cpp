/*
 * Lays out a lock symbol, a headline with an explanation, and a button in one row. The button
 * opens the system's settings through Status and reports nothing back. The banner doesn't check
 * the access itself: OverviewView::refresh() shows or hides it.
 */
#include "FullDiskAccessBanner.h"

#include "fs/Status.h"
#include "ui/widgets/StyledLabel.h"
#include "ui/widgets/SymbolView.h"
#include "ui/widgets/Tints.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

FullDiskAccessBanner::FullDiskAccessBanner(QWidget *parent) : CardFrame(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    layout->addWidget(
        new SymbolView(QStringLiteral("lock.shield.fill"), 26, Tints::color(Tints::Named::Orange), this), 0,
        Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new StyledLabel(tr("Allow Full Disk Access to see everything"),
                                     Fonts::TextStyle::Headline, StyledLabel::Tone::Primary, this));
    auto *detail =
        new StyledLabel(tr("macOS hides some caches and app files. Quelm Revav still works without it, "
                           "on the folders it’s allowed to read."),
                        Fonts::TextStyle::Body, StyledLabel::Tone::Secondary, this);
    detail->setWordWrap(true);
    texts->addWidget(detail);
    // Stretch 1 gives the texts the spare width, which keeps the button at the right edge.
    layout->addLayout(texts, 1);
    m_button = new QPushButton(tr("Open System Settings…"), this);
    layout->addWidget(m_button, 0, Qt::AlignVCenter);
    connect(m_button, &QPushButton::clicked, this, [] { Status::openFullDiskAccessSettings(); });
}
