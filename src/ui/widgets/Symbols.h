#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

// The symbol images the screens name ("trash.fill", "arrow.clockwise", …). One table maps each name
// to icon-theme names and to a shape the program draws itself; the theme is tried first and the
// drawn shape stands in when the theme lacks the icon or the name has none. Symbols are always drawn
// in one colour, like symbolic icons: the caller chooses it.
namespace Symbols {

// Names an icon theme when the session set none: outside a desktop session Qt has no theme and
// QIcon::fromTheme finds nothing. Called by every lookup; cheap after the first call.
void ensureIconTheme();

// Every symbol name the table knows, in table order.
QStringList knownSymbols();
// The icon-theme names tried for `symbol`, best first; empty when the symbol is only drawn.
QStringList themeNames(const QString &symbol);
// True when a theme icon will be used for `symbol` rather than the drawn shape.
bool hasThemeIcon(const QString &symbol);

// Paints `symbol` in `color`, fitted and centred in `rect`.
void paint(QPainter *painter, const QRectF &rect, const QString &symbol, const QColor &color);
// The drawn shape only, whatever the theme offers.
void paintDrawn(QPainter *painter, const QRectF &rect, const QString &symbol, const QColor &color);
QPixmap pixmap(const QString &symbol, int size, const QColor &color, qreal devicePixelRatio = 1.0);
// An icon for buttons, menus and toolbars: `color` when enabled, faded when disabled; an invalid
// colour means the palette's button text at paint time.
QIcon icon(const QString &symbol, const QColor &color = QColor());

} // namespace Symbols
