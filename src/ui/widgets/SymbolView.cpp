/*
 * Holds a symbol name and a colour and hands both to Symbols::paint at each repaint.
 */
#include "SymbolView.h"

#include "ui/widgets/Symbols.h"
#include "ui/widgets/Tints.h"

#include <QPainter>
#include <utility>

SymbolView::SymbolView(QString symbol, int size, const QColor &color, QWidget *parent)
    : QWidget(parent), m_symbol(std::move(symbol)), m_size(size), m_color(color)
{
    setFixedSize(size, size);
}

void SymbolView::setSymbol(const QString &symbol, const QColor &color)
{
    // The colour is replaced too, so leaving it out returns the view to the palette's colour.
    m_symbol = symbol;
    m_color = color;
    update();
}

void SymbolView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Symbols::paint(&painter, QRectF(rect()), m_symbol,
                   m_color.isValid() ? m_color : Tints::secondary(palette()));
}
