/*
 * Turns a line kind into two end points and draws the segment between them with the control's own
 * pen. Setters and style changes end in a repaint request, and the ends are worked out in Paint
 * from the size the control has at that moment. Size and coordinates depend on each other: a
 * custom line's points can enlarge the control, while for the other kinds the control's size
 * determines the points.
 */
#include "controls/Lines.h"

#include "controls/graphics/TBrush.h"
#include "controls/graphics/TCanvas.h"
#include "controls/graphics/TPen.h"

#include <algorithm>

namespace kassando {

using platform::TBrush;
using platform::TCanvas;
using platform::TPen;

namespace {

// A width or height computed past the int range saturates instead of wrapping.
int extent(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, 0, platform::TGraphicControl::kMaxExtent));
}

} // namespace

TLine::TLine(QWidget *owner) : TGraphicControl(owner)
{
    m_brush = std::make_unique<TBrush>();
    connect(m_brush.get(), &TBrush::changed, this, &TLine::StyleChanged);
    m_pen = std::make_unique<TPen>();
    connect(m_pen.get(), &TPen::changed, this, &TLine::StyleChanged);
    // The size and coordinate setters need the pen, the brush and the initial ltCustom in place;
    // under another kind the four coordinates would be dropped.
    setControlWidth(kNewSize);
    setControlHeight(kNewSize);
    setFromX(0);
    setFromY(0);
    setToX(kNewEnd);
    setToY(kNewEnd);
}

TLine::~TLine()
{
    m_pen.reset();
    m_brush.reset();
}

void TLine::setPen(const TPen *pen)
{
    if (pen != nullptr)
        m_pen->assign(*pen);
}

void TLine::setBrush(const TBrush *brush)
{
    // Null leaves the current brush as it is. No repaint is requested here: a real difference
    // makes the brush emit changed, which reaches StyleChanged.
    if (brush != nullptr)
        m_brush->assign(*brush);
}

void TLine::setFromX(int value)
{
    setCoordinate(m_fromX, value);
}
void TLine::setToX(int value)
{
    setCoordinate(m_toX, value);
}
void TLine::setFromY(int value)
{
    setCoordinate(m_fromY, value);
}
void TLine::setToY(int value)
{
    setCoordinate(m_toY, value);
}

void TLine::setCoordinate(int &coordinate, int value)
{
    // For the other kinds placeEnds overwrites the coordinates at the next paint, so a value
    // stored here would be lost anyway.
    if (m_line != ltCustom)
        return;
    coordinate = value;
    invalidate();
}

void TLine::setLine(TLineType kind)
{
    if (kind == m_line)
        return;
    // Must run before m_line is updated, because resizeForKind reads the kind being left from
    // m_line.
    resizeForKind(kind);
    m_line = kind;
    invalidate();
}

// Leaving a horizontal or vertical line keeps its long side as the long side
// of the new kind where that makes sense, and gives the other side the size
// of a new line.
void TLine::resizeForKind(TLineType next)
{
    // Both sides are saved first, since the swaps below would otherwise read a side already
    // changed. A horizontal line of 200 x 10 becomes 10 x 200 as ltVertical, 65 x 200 as ltLeft
    // and 200 x 65 as ltTop.
    const int oldWidth = width();
    const int oldHeight = height();
    if (m_line == ltHorizontal) {
        switch (next) {
        case ltVertical:
            setControlWidth(oldHeight);
            setControlHeight(oldWidth);
            break;
        case ltTop:
        case ltBottom:
        case ltUpDiagonal:
        case ltDownDiagonal:
            setControlHeight(kNewSize);
            break;
        case ltLeft:
        case ltRight:
            setControlHeight(oldWidth);
            setControlWidth(kNewSize);
            break;
        case ltCustom:
        case ltHorizontal:
            break;
        }
    } else if (m_line == ltVertical) {
        switch (next) {
        case ltHorizontal:
            setControlHeight(oldWidth);
            setControlWidth(oldHeight);
            break;
        case ltTop:
        case ltBottom:
            setControlWidth(oldHeight);
            setControlHeight(kNewSize);
            break;
        case ltLeft:
        case ltRight:
        case ltUpDiagonal:
        case ltDownDiagonal:
            setControlWidth(kNewSize);
            break;
        case ltCustom:
        case ltVertical:
            break;
        }
    }
}

void TLine::StyleChanged(QObject *sender)
{
    Q_UNUSED(sender);
    invalidate();
}

void TLine::Paint(TCanvas &canvas)
{
    takeStyles(canvas);
    // The last pixel column and row are passed, not the size: a 65 x 65 control gives w = h = 64.
    placeEnds(width() - 1, height() - 1);
    drawSegment(canvas);
}

void TLine::takeStyles(TCanvas &canvas) const
{
    canvas.pen().assign(*m_pen);
    canvas.brush().assign(*m_brush);
}

void TLine::placeEnds(int w, int h)
{
    switch (m_line) {
    case ltCustom:
        placeCustomEnds(w, h);
        break;
    case ltHorizontal:
        setEnds(0, h / 2, w, h / 2);
        // The ends above use the height from before this call. A 65-pixel-high control is drawn at
        // y = 32 in this paint, and at y = 4 in a paint where its height is 10.
        setControlHeight(penThickness());
        break;
    case ltVertical:
        setEnds(w / 2, 0, w / 2, h);
        setControlWidth(penThickness());
        break;
    case ltTop:
    case ltBottom:
    case ltLeft:
    case ltRight:
    case ltUpDiagonal:
    case ltDownDiagonal:
        placeFixedEnds(w, h);
        break;
    }
}

// Negative coordinates become 0 for good; the control grows to hold both
// points and never shrinks.
void TLine::placeCustomEnds(int w, int h)
{
    // The fields are written directly, as setFromX and its siblings would request another repaint
    // from inside the paint.
    m_toX = std::max(m_toX, 0);
    m_fromX = std::max(m_fromX, 0);
    // A point at x needs a width of x + 1: with w = 64, a ToX of 100 widens the control to 101.
    // The sum is made in long long because the largest int plus 1 would overflow; extent then caps
    // it.
    if (m_toX > w || m_fromX > w)
        setControlWidth(extent(static_cast<long long>(std::max(m_toX, m_fromX)) + 1));
    m_toY = std::max(m_toY, 0);
    m_fromY = std::max(m_fromY, 0);
    if (m_toY > h || m_fromY > h)
        setControlHeight(extent(static_cast<long long>(std::max(m_toY, m_fromY)) + 1));
}

void TLine::placeFixedEnds(int w, int h)
{
    switch (m_line) {
    case ltTop:
        setEnds(0, 0, w, 0);
        break;
    case ltBottom:
        setEnds(0, h, w, h);
        break;
    case ltLeft:
        setEnds(0, 0, 0, h);
        break;
    case ltRight:
        setEnds(w, 0, w, h);
        break;
    case ltUpDiagonal:
        setEnds(0, h, w, 0);
        break;
    case ltDownDiagonal:
        setEnds(0, 0, w, h);
        break;
    case ltCustom:
    case ltHorizontal:
    case ltVertical:
        break;
    }
}

void TLine::setEnds(int fromX, int fromY, int toX, int toY)
{
    m_fromX = fromX;
    m_fromY = fromY;
    m_toX = toX;
    m_toY = toY;
}

int TLine::penThickness() const
{
    // A pen width of 2 gives 20 pixels; a product beyond the int range is capped rather than
    // wrapped.
    return extent(static_cast<long long>(kThicknessPerPenWidth) * m_pen->width());
}

void TLine::drawSegment(TCanvas &canvas) const
{
    canvas.moveTo(m_fromX, m_fromY);
    canvas.lineTo(m_toX, m_toY);
}

} // namespace kassando
