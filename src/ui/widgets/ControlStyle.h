#pragma once

#include <QProxyStyle>

// Fusion, with check boxes whose edge keeps its contrast on any palette: Fusion draws it a shade
// darker than the window colour, which disappears on a dark palette.
class ControlStyle : public QProxyStyle
{
    Q_OBJECT
public:
    ControlStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
