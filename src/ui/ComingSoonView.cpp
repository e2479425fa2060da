/*
 * Lays out a fixed placeholder pane: an icon tile, a title and one sentence, stacked and centred.
 * Everything happens in the constructor; the pane keeps no state and reacts to nothing afterwards.
 */
#include "ComingSoonView.h"

#include "ui/IconTile.h"
#include "ui/StyledLabel.h"

#include <QVBoxLayout>

ComingSoonView::ComingSoonView(const QString &title, const QString &symbol, const QColor &tint,
                               QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(title);
    setBackgroundRole(QPalette::Base);
    // Without this the Base role set above would not be painted.
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->setSpacing(12);
    // This stretch and the equal one at the end share the spare height, which keeps the group in
    // the middle.
    layout->addStretch(1);
    layout->addWidget(new IconTile(symbol, tint, 56, this), 0, Qt::AlignHCenter);
    layout->addWidget(new StyledLabel(title, Fonts::font(Fonts::TextStyle::Title2, QFont::DemiBold),
                                      StyledLabel::Tone::Primary, this),
                      0, Qt::AlignHCenter);
    layout->addWidget(new StyledLabel(tr("This screen is coming in a later version of Quelm Revav."),
                                      Fonts::TextStyle::Body, StyledLabel::Tone::Secondary, this),
                      0, Qt::AlignHCenter);
    layout->addStretch(1);
}
