// The drawing surface a control paints on: a QPainter that is already
// limited to the control's rectangle, with the canvas's own pen and brush and
// a current pen position.
//
// `lineTo` is the one drawing primitive the controls need. It colours the
// start point and every pixel of the segment up to, but not including, the
// end point; a line from (0, 4) to (195, 4) colours x = 0 to 194 of row 4.
// Pens of width 0 and 1 draw exactly one pixel per step along the longer
// axis; wider pens draw a band of that width centred on the same segment,
// cut square at both ends. The brush is held for fills; lineTo never uses it.
#pragma once

#include "controls/graphics/TBrush.h"
#include "controls/graphics/TPen.h"

#include <QPoint>

class QPainter;

namespace kassando::platform {

class TCanvas
{
public:
    explicit TCanvas(QPainter &painter);
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    TPen &pen() { return m_pen; }
    TBrush &brush() { return m_brush; }
    QPainter &painter() { return m_painter; }

    QPoint penPos() const { return m_penPos; }
    void moveTo(int x, int y);
    // Draws from the pen position to (x, y) and leaves the pen position there.
    void lineTo(int x, int y);

private:
    void drawThinSegment(QPoint from, QPoint to);
    void drawWideSegment(QPoint from, QPoint to);

    QPainter &m_painter;
    TPen m_pen;
    TBrush m_brush;
    QPoint m_penPos;
};

} // namespace kassando::platform
