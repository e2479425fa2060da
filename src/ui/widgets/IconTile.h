#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

// A category symbol in white on a rounded tile of its tint, the way the sidebar, the overview cards
// and the empty states show it. `paint` serves delegates that draw rows without widgets.
class IconTile : public QWidget
{
    Q_OBJECT
public:
    IconTile(QString symbol, const QColor &tint, int size, QWidget *parent = nullptr);

    QString symbol() const { return m_symbol; }
    QColor tint() const { return m_tint; }
    int tileSize() const { return m_size; }
    void setSymbol(const QString &symbol, const QColor &tint);

    QSize sizeHint() const override { return {m_size, m_size}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The tile fills the square `rect`; corners are 0.24 of its side.
    static void paint(QPainter *painter, const QRectF &rect, const QString &symbol, const QColor &tint);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    QColor m_tint;
    int m_size;
};
