#pragma once

#include <QWidget>

// Lays its widgets out in as many equal columns as fit at a minimum column width, row by row, with
// fixed gaps; each row is as tall as its tallest widget.
class AdaptiveGrid : public QWidget
{
    Q_OBJECT
public:
    AdaptiveGrid(int minimumColumnWidth, int spacing, QWidget *parent = nullptr);

    void addWidget(QWidget *widget);
    int columnCount() const { return columnsFor(width()); }
    int columnsFor(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void place();
    // Heights of the rows for `columns` columns.
    QList<int> rowHeights(int columns, int cellWidth) const;

    int m_minimumColumnWidth;
    int m_spacing;
    QList<QWidget *> m_widgets;
};
