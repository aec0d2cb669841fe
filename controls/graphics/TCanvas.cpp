#include "controls/graphics/TCanvas.h"

#include <QLineF>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

namespace kassando::platform {

namespace {

// Dash patterns of the styled pens, as alternating runs of drawn and skipped
// pixels for one-pixel pens (wide pens scale the same runs by their width).
constexpr std::array kDashRuns{4, 2};
constexpr std::array kDotRuns{1, 2};
constexpr std::array kDashDotRuns{4, 2, 1, 2};
constexpr std::array kDashDotDotRuns{4, 2, 1, 2, 1, 2};

std::span<const int> dashRuns(TPenStyle style)
{
    switch (style) {
    case psDash:
        return kDashRuns;
    case psDot:
        return kDotRuns;
    case psDashDot:
        return kDashDotRuns;
    case psDashDotDot:
        return kDashDotDotRuns;
    case psSolid:
    case psClear:
    case psInsideFrame:
        break;
    }
    return {};
}

QList<qreal> qtDashPattern(TPenStyle style)
{
    QList<qreal> pattern;
    for (int run : dashRuns(style))
        pattern.append(run);
    return pattern;
}

// Whether the pixel at `step` along a styled line is drawn.
bool dashOn(std::span<const int> runs, long long step)
{
    if (runs.empty())
        return true;
    long long period = 0;
    for (int run : runs)
        period += run;
    long long phase = step % period;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (phase < runs[i])
            return i % 2 == 0;
        phase -= runs[i];
    }
    return false;
}

// Sets the painter up so that drawing with `color` combines with the surface
// as `mode` says; false when the mode leaves the surface untouched.
bool applyMode(QPainter &painter, TPenMode mode, QColor &color)
{
    QPainter::CompositionMode composition = QPainter::CompositionMode_SourceOver;
    switch (mode) {
    case pmBlack:
        color = QColor(clBlack);
        break;
    case pmWhite:
        color = QColor(clWhite);
        break;
    case pmNop:
        return false;
    case pmNot:
        composition = QPainter::RasterOp_NotDestination;
        break;
    case pmCopy:
        break;
    case pmNotCopy:
        composition = QPainter::RasterOp_NotSource;
        break;
    case pmMergePenNot:
        composition = QPainter::RasterOp_SourceOrNotDestination;
        break;
    case pmMaskPenNot:
        composition = QPainter::RasterOp_SourceAndNotDestination;
        break;
    case pmMergeNotPen:
        composition = QPainter::RasterOp_NotSourceOrDestination;
        break;
    case pmMaskNotPen:
        composition = QPainter::RasterOp_NotSourceAndDestination;
        break;
    case pmMerge:
        composition = QPainter::RasterOp_SourceOrDestination;
        break;
    case pmNotMerge:
        composition = QPainter::RasterOp_NotSourceAndNotDestination;
        break;
    case pmMask:
        composition = QPainter::RasterOp_SourceAndDestination;
        break;
    case pmNotMask:
        composition = QPainter::RasterOp_NotSourceOrNotDestination;
        break;
    case pmXor:
        composition = QPainter::RasterOp_SourceXorDestination;
        break;
    case pmNotXor:
        composition = QPainter::RasterOp_NotSourceXorDestination;
        break;
    }
    painter.setCompositionMode(composition);
    return true;
}

// The part of the surface that drawing can reach, in the painter's coordinates.
QRect reachableArea(const QPainter &painter)
{
    return painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() : painter.window();
}

} // namespace

TCanvas::TCanvas(QPainter &painter) : m_painter(painter) {}

void TCanvas::moveTo(int x, int y)
{
    m_penPos = QPoint(x, y);
}

void TCanvas::lineTo(int x, int y)
{
    const QPoint from = m_penPos;
    const QPoint to(x, y);
    m_penPos = to;
    if (from == to || m_pen.style() == psClear)
        return;

    QColor color = m_pen.color();
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBrush(Qt::NoBrush);
    if (applyMode(m_painter, m_pen.mode(), color)) {
        m_painter.setPen(QPen(color, 1));
        if (m_pen.width() <= 1)
            drawThinSegment(from, to);
        else
            drawWideSegment(from, to);
    }
    m_painter.restore();
}

// One pixel per step along the longer axis; at step i the shorter axis has
// moved by i * (its extent) / (longer extent), rounded to the nearest pixel.
// Only the steps that can fall inside the reachable area are walked, so a
// segment reaching far outside costs no more than one that does not.
void TCanvas::drawThinSegment(QPoint from, QPoint to)
{
    const long long dx = static_cast<long long>(to.x()) - from.x();
    const long long dy = static_cast<long long>(to.y()) - from.y();
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long steps = xMajor ? std::llabs(dx) : std::llabs(dy); // the end point is step `steps`
    const long long minorExtent = xMajor ? std::llabs(dy) : std::llabs(dx);
    const long long majorStart = xMajor ? from.x() : from.y();
    const long long minorStart = xMajor ? from.y() : from.x();
    const long long majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const long long minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;

    const QRect area = reachableArea(m_painter);
    const long long areaLow = xMajor ? area.left() : area.top();
    const long long areaHigh = xMajor ? area.right() : area.bottom();
    const long long first = std::max(0LL, majorSign > 0 ? areaLow - majorStart : majorStart - areaHigh);
    const long long last = std::min(steps - 1, majorSign > 0 ? areaHigh - majorStart : majorStart - areaLow);
    if (first > last)
        return;

    // Minor offset at step i = floor((2 i m + s) / (2 s)), m the minor extent
    // and s the step count; the first step is computed in 128 bits, the rest
    // follow by adding 2 m to the remainder.
    __extension__ using Wide = unsigned __int128;
    const long long divisor = 2 * steps;
    const Wide numerator =
        static_cast<Wide>(2 * first) * static_cast<Wide>(minorExtent) + static_cast<Wide>(steps);
    long long offset = static_cast<long long>(numerator / static_cast<Wide>(divisor));
    long long remainder = static_cast<long long>(numerator % static_cast<Wide>(divisor));

    const std::span<const int> runs = dashRuns(m_pen.style());
    QPolygon pixels;
    for (long long i = first; i <= last; ++i) {
        const long long major = majorStart + majorSign * i;
        const long long minor = minorStart + minorSign * offset;
        if (dashOn(runs, i)) {
            const long long x = xMajor ? major : minor;
            const long long y = xMajor ? minor : major;
            if (area.contains(static_cast<int>(x), static_cast<int>(y)))
                pixels.append(QPoint(static_cast<int>(x), static_cast<int>(y)));
        }
        remainder += 2 * minorExtent;
        if (remainder >= divisor) {
            remainder -= divisor;
            ++offset;
        }
    }
    m_painter.drawPoints(pixels);
}

// A band of the pen's width whose ends are cut square: it runs from half a
// step before the centre of the start pixel to half a step before the centre
// of the end pixel, so the end point's own step is left out as for thin pens.
void TCanvas::drawWideSegment(QPoint from, QPoint to)
{
    const QPointF delta = QPointF(to) - QPointF(from);
    const qreal steps = std::max(std::abs(delta.x()), std::abs(delta.y()));
    const QPointF halfStep = delta / (2 * steps);
    const QPointF pixelCentre(0.5, 0.5);

    QPen band(m_painter.pen().color(), m_pen.width(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    const QList<qreal> pattern = qtDashPattern(m_pen.style());
    if (!pattern.isEmpty())
        band.setDashPattern(pattern);
    m_painter.setPen(band);
    m_painter.drawLine(QLineF(QPointF(from) + pixelCentre - halfStep, QPointF(to) + pixelCentre - halfStep));
}

} // namespace kassando::platform
