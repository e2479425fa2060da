#include "Appearance.h"

#include "ui/widgets/Symbols.h"
#include "ui/widgets/Tints.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>

namespace Appearance {

void apply(QApplication &app)
{
    Symbols::ensureIconTheme();
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);

    QPalette palette = app.palette();
    if (!Tints::isDark(palette) && palette.color(QPalette::Window).lightness() >= 128) {
        const QColor text(29, 29, 31);
        QColor secondaryText(0, 0, 0, 128);
        palette.setColor(QPalette::Window, QColor(246, 246, 246));
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::AlternateBase, QColor(244, 245, 245));
        palette.setColor(QPalette::Button, Qt::white);
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
        palette.setColor(QPalette::PlaceholderText, secondaryText);
        palette.setColor(QPalette::Highlight, Tints::color(Tints::Named::Blue));
        palette.setColor(QPalette::HighlightedText, Qt::white);
        palette.setColor(QPalette::Link, Tints::color(Tints::Named::Blue));
        palette.setColor(QPalette::Mid, QColor(0, 0, 0, 40));
        QColor disabledText = text;
        disabledText.setAlpha(90);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(QPalette::Disabled, role, disabledText);
        palette.setColor(QPalette::Disabled, QPalette::Button, QColor(250, 250, 250));
        app.setPalette(palette);
    }

    QFont font = app.font();
    font.setPixelSize(13);
    app.setFont(font);
}

} // namespace Appearance
