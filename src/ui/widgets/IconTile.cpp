/*
 * Draws a symbol centred on a rounded gradient tile. The widget only stores symbol, tint and size
 * and passes them to the static paint, which keeps no state and so gives the same picture to
 * callers that have just a painter and a rectangle.
 */
#include "IconTile.h"

#include "ui/widgets/Symbols.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <utility>

IconTile::IconTile(QString symbol, const QColor &tint, int size, QWidget *parent)
    : QWidget(parent), m_symbol(std::move(symbol)), m_tint(tint), m_size(size)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
}

void IconTile::setSymbol(const QString &symbol, const QColor &tint)
{
    m_symbol = symbol;
    m_tint = tint;
    update();
}

void IconTile::paint(QPainter *painter, const QRectF &rect, const QString &symbol, const QColor &tint)
{
    // A rectangle that is not square gets a centred tile as wide as its shorter side.
    const qreal side = std::min(rect.width(), rect.height());
    const QRectF tile(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(tile.topLeft(), tile.bottomLeft());
    gradient.setColorAt(0, tint.lighter(118));
    gradient.setColorAt(1, tint.darker(104));
    QPainterPath shape;
    const qreal radius = 0.24 * side;
    shape.addRoundedRect(tile, radius, radius);
    painter->fillPath(shape, gradient);
    painter->restore();
    // Corner and symbol scale with the tile: a side of 48 gives a radius of 11.52 and a symbol of
    // 29.76, with 9.12 free on each side.
    const qreal glyph = 0.62 * side;
    Symbols::paint(painter,
                   QRectF(tile.center().x() - glyph / 2, tile.center().y() - glyph / 2, glyph, glyph), symbol,
                   Qt::white);
}

void IconTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(&painter, QRectF(rect()), m_symbol, m_tint);
}
