#include "AdaptiveGrid.h"

#include <QEvent>

AdaptiveGrid::AdaptiveGrid(int minimumColumnWidth, int spacing, QWidget *parent)
    : QWidget(parent), m_minimumColumnWidth(minimumColumnWidth), m_spacing(spacing)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void AdaptiveGrid::addWidget(QWidget *widget)
{
    widget->setParent(this);
    m_widgets.append(widget);
    widget->show();
    updateGeometry();
    place();
}

int AdaptiveGrid::columnsFor(int width) const
{
    return std::max(1, (width + m_spacing) / (m_minimumColumnWidth + m_spacing));
}

QList<int> AdaptiveGrid::rowHeights(int columns, int cellWidth) const
{
    QList<int> heights;
    for (int i = 0; i < m_widgets.size(); ++i) {
        QWidget *w = m_widgets.at(i);
        const int h = w->hasHeightForWidth() ? w->heightForWidth(cellWidth) : w->sizeHint().height();
        if (i % columns == 0)
            heights.append(0);
        heights.last() = std::max(heights.last(), h);
    }
    return heights;
}

int AdaptiveGrid::heightForWidth(int width) const
{
    const int columns = columnsFor(width);
    const int cellWidth = (width - (columns - 1) * m_spacing) / columns;
    const QList<int> heights = rowHeights(columns, cellWidth);
    int total = 0;
    for (int h : heights)
        total += h;
    return total + int(std::max<qsizetype>(0, heights.size() - 1)) * m_spacing;
}

QSize AdaptiveGrid::sizeHint() const
{
    const int width = 2 * m_minimumColumnWidth + m_spacing;
    return {width, heightForWidth(width)};
}

QSize AdaptiveGrid::minimumSizeHint() const
{
    // The height follows the width through heightForWidth. A minimum height taken at the narrowest
    // width (one tall column) would hold every wider layout to that height, and a scroll area
    // around the grid would scroll into blank space.
    return {m_minimumColumnWidth, 0};
}

void AdaptiveGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

bool AdaptiveGrid::event(QEvent *event)
{
    // A card whose content changed asks its parent to lay out again.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

void AdaptiveGrid::place()
{
    const int columns = columnsFor(width());
    const int cellWidth = (width() - (columns - 1) * m_spacing) / columns;
    const QList<int> heights = rowHeights(columns, cellWidth);
    int y = 0;
    for (int i = 0; i < m_widgets.size(); ++i) {
        const int row = i / columns;
        const int column = i % columns;
        if (column == 0 && row > 0)
            y += heights.at(row - 1) + m_spacing;
        m_widgets.at(i)->setGeometry(column * (cellWidth + m_spacing), y, cellWidth, heights.at(row));
    }
}
