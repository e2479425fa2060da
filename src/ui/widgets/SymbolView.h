#pragma once

#include <QColor>
#include <QWidget>

// One symbol image at a fixed size, in a fixed colour or, with no colour given, the palette's
// secondary text colour.
class SymbolView : public QWidget
{
    Q_OBJECT
public:
    SymbolView(QString symbol, int size, const QColor &color = QColor(), QWidget *parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &symbol, const QColor &color = QColor());

    QSize sizeHint() const override { return {m_size, m_size}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    int m_size;
    QColor m_color;
};
