// TLine: a windowless control that draws one straight line inside its own
// rectangle, with a pen and a brush of its own.
//
// The line kind says where the segment lies (w = Width - 1, h = Height - 1,
// halves cut toward zero):
//   ltCustom        (FromX, FromY) to (ToX, ToY), as set
//   ltHorizontal    (0, h/2) to (w, h/2); the height becomes 10 x pen width
//   ltVertical      (w/2, 0) to (w/2, h); the width becomes 10 x pen width
//   ltTop           (0, 0) to (w, 0)        ltBottom        (0, h) to (w, h)
//   ltLeft          (0, 0) to (0, h)        ltRight         (w, 0) to (w, h)
//   ltUpDiagonal    (0, h) to (w, 0)        ltDownDiagonal  (0, 0) to (w, h)
// Every kind but ltCustom writes its two points into the coordinates at each
// paint, so they read back as the points last drawn. The segment includes its
// start point and leaves out its end point.
//
// Size: a new line is 65 x 65. Our forms are built in code, never read from a
// stored description, so a line keeps no stored default size of its own
// (a streamed form would have left out a width of 100 and a height of 10);
// whoever places a line gives it the size it needs.
#pragma once

#include "controls/graphics/TBrush.h"
#include "controls/graphics/TGraphicControl.h"
#include "controls/graphics/TPen.h"

#include <cstdint>
#include <memory>

namespace kassando::platform {
class TCanvas;
} // namespace kassando::platform

namespace kassando {

enum TLineType : std::uint8_t
{
    ltCustom,
    ltHorizontal,
    ltVertical,
    ltTop,
    ltBottom,
    ltLeft,
    ltRight,
    ltUpDiagonal,
    ltDownDiagonal
};

class TLine : public platform::TGraphicControl
{
    Q_OBJECT
    // In the order a form lists them.
    Q_PROPERTY(int Width READ width WRITE setControlWidth)
    Q_PROPERTY(int Height READ height WRITE setControlHeight)
    Q_PROPERTY(kassando::platform::TBrush *Brush READ brush WRITE setBrush)
    Q_PROPERTY(Qt::CursorShape DragCursor READ dragCursor WRITE setDragCursor)
    Q_PROPERTY(kassando::platform::TDragMode DragMode READ dragMode WRITE setDragMode)
    Q_PROPERTY(kassando::platform::TPen *Pen READ pen WRITE setPen)
    Q_PROPERTY(int FromX READ fromX WRITE setFromX)
    Q_PROPERTY(int ToX READ toX WRITE setToX)
    Q_PROPERTY(int FromY READ fromY WRITE setFromY)
    Q_PROPERTY(int ToY READ toY WRITE setToY)
    Q_PROPERTY(kassando::TLineType Line READ line WRITE setLine)

public:
    // A new line: 65 x 65, ltCustom from (0, 0) to (35, 35), black pen of
    // width 1, solid white brush.
    static constexpr int kNewSize = 65;
    static constexpr int kNewEnd = 35;
    // Thickness of a horizontal or vertical line per pixel of pen width.
    static constexpr int kThicknessPerPenWidth = 10;

    explicit TLine(QWidget *owner);
    ~TLine() override;

    // The line's own pen and brush. Setting copies the given one's attributes
    // into them; the line keeps its objects and the caller keeps theirs.
    platform::TPen *pen() const { return m_pen.get(); }
    void setPen(const platform::TPen *pen);
    platform::TBrush *brush() const { return m_brush.get(); }
    void setBrush(const platform::TBrush *brush);

    // Taken, and a repaint requested even for an unchanged value, only while
    // the kind is ltCustom; for any other kind the value is dropped silently.
    int fromX() const { return m_fromX; }
    void setFromX(int value);
    int toX() const { return m_toX; }
    void setToX(int value);
    int fromY() const { return m_fromY; }
    void setFromY(int value);
    int toY() const { return m_toY; }
    void setToY(int value);

    // A new kind resizes the control when it leaves ltHorizontal or
    // ltVertical, then repaints; the current kind again does nothing.
    TLineType line() const { return m_line; }
    void setLine(TLineType kind);

public Q_SLOTS:
    // The pen or the brush changed: repaint. The sender is not looked at.
    void StyleChanged(QObject *sender);

protected:
    void Paint(platform::TCanvas &canvas) override;

private:
    void setCoordinate(int &coordinate, int value);
    void resizeForKind(TLineType next);

    void takeStyles(platform::TCanvas &canvas) const;
    void placeEnds(int w, int h);
    void placeCustomEnds(int w, int h);
    void placeFixedEnds(int w, int h);
    void setEnds(int fromX, int fromY, int toX, int toY);
    int penThickness() const;
    void drawSegment(platform::TCanvas &canvas) const;

    TLineType m_line = ltCustom;
    std::unique_ptr<platform::TPen> m_pen;
    std::unique_ptr<platform::TBrush> m_brush;
    int m_fromX = 0;
    int m_toX = 0;
    int m_fromY = 0;
    int m_toY = 0;
};

} // namespace kassando
