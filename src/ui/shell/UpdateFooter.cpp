/*
 * Lays out a version label and a flat link button, and keeps their arrangement and colours in step
 * with the widget's width and palette. Clicks go to the updater and the enabled state comes back
 * by signal, so the footer keeps no check state of its own. A resize chooses between a row and a
 * column by comparing the width with the size hints, and a palette change rebuilds the colours.
 */
#include "UpdateFooter.h"

#include "ui/shell/Updater.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/Tints.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

UpdateFooter::UpdateFooter(Updater *updater, const QString &version, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout = layout;
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(8);
    const QFont caption = Fonts::font(Fonts::TextStyle::Caption);

    m_version = new QLabel(tr("Version %1").arg(version), this);
    m_version->setFont(caption);
    layout->addWidget(m_version);
    layout->addStretch(1);

    m_check = new QPushButton(tr("Check for Updates"), this);
    m_check->setFont(caption);
    m_check->setFlat(true);
    m_check->setCursor(Qt::PointingHandCursor);
    m_check->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(m_check);

    // The signal reports later changes only, so the present state is read once here; otherwise the
    // link would stay enabled until the first change.
    m_check->setEnabled(updater->canCheck());
    connect(updater, &Updater::canCheckChanged, m_check, &QPushButton::setEnabled);
    connect(m_check, &QPushButton::clicked, updater, &Updater::checkForUpdates);
    applyColors();
}

void UpdateFooter::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // applyColors() restyles the two children and leaves this widget's own palette alone, so
    // handling the event doesn't raise it again.
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void UpdateFooter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeLink();
}

void UpdateFooter::placeLink()
{
    // The spacing side by side, between the version, the stretch and the link.
    constexpr int spacing = 8;
    const QMargins margins = m_layout->contentsMargins();
    // With hints of 80 and 120 this gives 16 + 80 + 16 + 120 + 16 = 248: a width of 247 stacks,
    // 248 stays side by side.
    const int sideBySide = margins.left() + m_version->sizeHint().width() + 2 * spacing +
                           m_check->sizeHint().width() + margins.right();
    const bool stacked = width() < sideBySide;
    m_layout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_layout->setSpacing(stacked ? 2 : spacing);
    // Left-aligned in the column, the button keeps its own width instead of filling the line; the
    // empty alignment undoes this for the row.
    m_layout->setAlignment(m_check, stacked ? Qt::AlignLeft : Qt::Alignment());
}

void UpdateFooter::applyColors()
{
    // Link-style: accent text, no bezel. Colours come from the palette so a dark palette works.
    const QPalette p = palette();
    QColor disabled = Tints::secondary(p);
    disabled.setAlphaF(0.6);
    // HexArgb writes the alpha into the colour; the plain name would lose the 0.6 of the disabled
    // text.
    m_check->setStyleSheet(
        QStringLiteral("QPushButton { border: none; padding: 0; background: transparent; color: %1; }"
                       "QPushButton:disabled { color: %2; }"
                       "QPushButton:hover { text-decoration: underline; }")
            .arg(Tints::accent(p).name(QColor::HexArgb), disabled.name(QColor::HexArgb)));
    QPalette labelPalette = m_version->palette();
    labelPalette.setColor(QPalette::WindowText, Tints::secondary(p));
    m_version->setPalette(labelPalette);
}
