/*
 * Sets the style, palette and font of the whole application, then leaves an event filter behind
 * for palette changes that come later. A light desktop palette is overwritten with fixed colours;
 * any other keeps its own apart from the prompt colour, which is set in both cases.
 */
#include "Appearance.h"

#include "ui/widgets/ControlStyle.h"
#include "ui/widgets/Symbols.h"
#include "ui/widgets/Tints.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QPalette>

namespace Appearance {

namespace {

// Gives a palette set while the program runs (a desktop switching to a dark theme) a prompt colour
// that reads on it, as apply() does for the first one.
class PlaceholderFollower : public QObject
{
public:
    using QObject::QObject;

protected:
    // Setting the palette raises this same event again; the comparison ends the loop, since a
    // colour that already matches isn't set a second time. The event is passed on either way.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
            QPalette palette = QApplication::palette();
            const QColor readable = Tints::secondary(palette);
            if (palette.color(QPalette::PlaceholderText) != readable) {
                palette.setColor(QPalette::PlaceholderText, readable);
                QApplication::setPalette(palette);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void apply(QApplication &app)
{
    Symbols::ensureIconTheme();
    // The application takes ownership of the style.
    app.setStyle(new ControlStyle);

    QPalette palette = app.palette();
    // Both tests must agree before colours are replaced: a window colour below the middle of the 0
    // to 255 lightness range keeps the desktop's palette.
    if (!Tints::isDark(palette) && palette.color(QPalette::Window).lightness() >= 128) {
        const QColor text(29, 29, 31);
        palette.setColor(QPalette::Window, QColor(246, 246, 246));
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::AlternateBase, QColor(244, 245, 245));
        palette.setColor(QPalette::Button, Qt::white);
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
        palette.setColor(QPalette::Highlight, Tints::color(Tints::Named::Blue));
        palette.setColor(QPalette::HighlightedText, Qt::white);
        palette.setColor(QPalette::Link, Tints::color(Tints::Named::Blue));
        palette.setColor(QPalette::Mid, QColor(0, 0, 0, 40));
        QColor disabledText = text;
        // 90 of 255 is about 35 percent opacity.
        disabledText.setAlpha(90);
        // The calls above without a group set the colour for all groups, so the disabled ones have
        // to follow them.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(QPalette::Disabled, role, disabledText);
        palette.setColor(QPalette::Disabled, QPalette::Button, QColor(250, 250, 250));
    }
    // Prompts in text fields are secondary text too.
    palette.setColor(QPalette::PlaceholderText, Tints::secondary(palette));
    app.setPalette(palette);

    // Installed after the first palette is set; the application is its parent and deletes it.
    app.installEventFilter(new PlaceholderFollower(&app));

    QFont font = app.font();
    // Only the size changes, the desktop's font family stays.
    font.setPixelSize(13);
    app.setFont(font);
}

} // namespace Appearance
