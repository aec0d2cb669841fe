/*
 * Draws the chart in layers on whatever painter it is given. frame() first works out the plot's
 * rectangle, the two scales and the number of days, and each drawing method then places its part
 * from that one Frame, so bars, lines, band and axes agree. Both scales have their zero at the
 * plot's mid-height, though their reaches differ. The figures are held by reference, so the
 * EcartChartData must outlive the picture.
 */
#include "journal/recap/EcartChartPicture.h"

#include "journal/browse/JournalTexts.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace kassando::journal {

namespace {

constexpr qreal kLeft = 78;  // room for the écart scale
constexpr qreal kRight = 78; // room for the running sum's scale
constexpr qreal kTop = 12;
constexpr qreal kBottom = 58; // the dates and the legend, on up to two lines

// What tells one series from another: the hatching fills its bars, the dashes draw its line, and
// the legend shows both.
struct Look
{
    QColor colour;
    Qt::BrushStyle hatching;
    Qt::PenStyle dashes;
};

// Four looks, then again: colour, hatching and dashes all differ.
const std::array<Look, 4> kLooks = {{
    {QColor(0x1f, 0x4e, 0x9a), Qt::SolidPattern, Qt::SolidLine},
    {QColor(0xb3, 0x4a, 0x00), Qt::BDiagPattern, Qt::DashLine},
    {QColor(0x2e, 0x7d, 0x32), Qt::CrossPattern, Qt::DotLine},
    {QColor(0x6a, 0x1b, 0x9a), Qt::Dense4Pattern, Qt::DashDotLine},
}};

// Series 5 takes look 5 % 4 = 1, the same as series 1.
const Look &lookOf(std::size_t series)
{
    return kLooks[series % kLooks.size()];
}

// A point mark of its own per series: square, circle, triangle, diamond.
void drawMark(QPainter &painter, std::size_t series, QPointF at, qreal r)
{
    // The marks turn over at the same 4 as kLooks, so a look and its mark stay paired; a change in
    // the number of looks needs one here too.
    switch (series % 4) {
    case 0:
        painter.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
        break;
    case 1:
        painter.drawEllipse(at, r, r);
        break;
    case 2:
        painter.drawPolygon(
            QPolygonF{{at.x(), at.y() - r}, {at.x() + r, at.y() + r}, {at.x() - r, at.y() + r}});
        break;
    default:
        painter.drawPolygon(QPolygonF{
            {at.x(), at.y() - r}, {at.x() + r, at.y()}, {at.x(), at.y() + r}, {at.x() - r, at.y()}});
        break;
    }
}

} // namespace

// Every divisor used later is kept above zero: the plot is at least 10 by 10, both reaches at
// least one cent, and days stays 1 when there is no first day.
EcartChartPicture::Frame EcartChartPicture::frame(QSizeF size) const
{
    Frame f;
    f.plot = QRectF(kLeft, kTop, std::max(10.0, size.width() - kLeft - kRight),
                    std::max(10.0, size.height() - kTop - kBottom));
    // The quarter added keeps the band's edges inside the plot. A tolerance of 500 cents with
    // smaller écarts gives a reach of 625, so the band stops at 500/625, or 80 %, of the way up.
    f.ecartReach = std::max<Cents>({1, m_data.largestEcart(), m_data.tolerance + m_data.tolerance / 4});
    f.runningReach = std::max<Cents>(1, m_data.largestRunningSum());
    // Both end days count: 1 to 28 February is 27 days apart, so 28 columns.
    if (m_data.first.isValid())
        f.days = int(m_data.first.daysTo(m_data.last)) + 1;
    return f;
}

void EcartChartPicture::paint(QPainter &painter, const QRectF &area) const
{
    painter.save();
    // From here on the methods draw from (0, 0), wherever the area lies.
    painter.translate(area.topLeft());
    const QSizeF size = area.size();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const Frame f = frame(size);
    // The order is the stacking: the band is a solid fill and would hide the bars if it came
    // later, and the axes come after the bars so that the zero line stays visible across them.
    drawToleranceBand(painter, f);
    drawBars(painter, f);
    drawRunningSums(painter, f);
    drawAxes(painter, f);
    drawLegend(painter, f);
    painter.restore();
}

// The band is measured on the écart scale, not on that of the running sums. With a tolerance of
// zero both dashed edges fall on the zero line, which drawAxes() then draws over.
void EcartChartPicture::drawToleranceBand(QPainter &painter, const Frame &f) const
{
    const qreal mid = f.plot.center().y();
    const qreal half = f.plot.height() / 2 * qreal(m_data.tolerance) / qreal(f.ecartReach);
    painter.fillRect(QRectF(f.plot.left(), mid - half, f.plot.width(), 2 * half), QColor(0xe8, 0xe8, 0xe8));
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
    painter.drawLine(QPointF(f.plot.left(), mid - half), QPointF(f.plot.right(), mid - half));
    painter.drawLine(QPointF(f.plot.left(), mid + half), QPointF(f.plot.right(), mid + half));
}

void EcartChartPicture::drawAxes(QPainter &painter, const Frame &f) const
{
    const qreal mid = f.plot.center().y();
    painter.setPen(QPen(Qt::black, 1.2));
    painter.drawLine(QPointF(f.plot.left(), mid), QPointF(f.plot.right(), mid));
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.drawLine(f.plot.topLeft(), f.plot.bottomLeft());
    painter.drawLine(f.plot.topRight(), f.plot.bottomRight());
    const QFontMetricsF metrics(painter.font());
    // Writes a scale figure centred on height y, in the margin outside the plot, 6 units away from
    // it.
    const auto left = [&](const QString &text, qreal y) {
        painter.drawText(QRectF(0, y - metrics.height() / 2, kLeft - 6, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    };
    const auto right = [&](const QString &text, qreal y) {
        painter.drawText(QRectF(f.plot.right() + 6, y - metrics.height() / 2, kRight - 6, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
    };
    // The end figures are moved in by half a line so that they do not stick out above or below the
    // plot. The zero is written on the left only, as both scales share it.
    left(u'+' + formatMoney(f.ecartReach), f.plot.top() + metrics.height() / 2);
    left(formatMoney(-f.ecartReach), f.plot.bottom() - metrics.height() / 2);
    left(formatMoney(0), mid);
    right(u'+' + formatMoney(f.runningReach), f.plot.top() + metrics.height() / 2);
    right(formatMoney(-f.runningReach), f.plot.bottom() - metrics.height() / 2);
    // An empty period has no valid first day and so no dates. Each date gets half the plot's
    // width, which keeps the two from overlapping.
    if (m_data.first.isValid()) {
        const qreal y = f.plot.bottom() + 2;
        painter.drawText(QRectF(f.plot.left(), y, f.plot.width() / 2, metrics.height()), Qt::AlignLeft,
                         JournalTexts::day(m_data.first));
        painter.drawText(QRectF(f.plot.center().x(), y, f.plot.width() / 2, metrics.height()), Qt::AlignRight,
                         JournalTexts::day(m_data.last));
    }
}

// Each day's width is shared out in equal slots, one per series. On a plot 600 wide with 30 days
// and 2 tills, a day is 20, a slot 10 and a bar 8; the second till's bar on the fourth day starts
// at 3 × 20 + 10 = 70.
void EcartChartPicture::drawBars(QPainter &painter, const Frame &f) const
{
    const qreal mid = f.plot.center().y();
    const qreal dayWidth = f.plot.width() / f.days;
    // With no series the divisor is still 1.
    const qreal slot = dayWidth / qreal(std::max<std::size_t>(1, m_data.series.size()));
    // A bar is never thinner than one unit, so it still shows over a long period, even if it then
    // runs into its neighbour.
    const qreal width = std::max(1.0, slot * 0.8);
    for (std::size_t s = 0; s < m_data.series.size(); ++s) {
        const Look &look = lookOf(s);
        // In a slot under 4 units an outline would take up most of the bar, so it is left out.
        painter.setPen(slot >= 4 ? QPen(look.colour, 1) : QPen(Qt::NoPen));
        painter.setBrush(QBrush(look.colour, look.hatching));
        for (const EcartPoint &p : m_data.series[s].points) {
            const qreal x = f.plot.left() + dayWidth * qreal(m_data.first.daysTo(p.day)) + slot * qreal(s);
            // h keeps the écart's sign. With a plot 200 high and a reach of 625, an écart of -250
            // gives h = -40: the rectangle starts at the axis and goes down 40.
            const qreal h = f.plot.height() / 2 * qreal(p.ecart) / qreal(f.ecartReach);
            // Above the axis for a surplus (h > 0), below for a shortage.
            painter.drawRect(QRectF(x, mid - std::max(h, 0.0), width, std::abs(h)));
        }
    }
}

// Points stand at the middle of their day, whatever the series, so that the lines of several tills
// line up. Heights use runningReach, the right-hand scale.
void EcartChartPicture::drawRunningSums(QPainter &painter, const Frame &f) const
{
    const qreal mid = f.plot.center().y();
    const qreal dayWidth = f.plot.width() / f.days;
    for (std::size_t s = 0; s < m_data.series.size(); ++s) {
        const Look &look = lookOf(s);
        QPainterPath path;
        const std::vector<EcartPoint> &points = m_data.series[s].points;
        // Beyond 60 points the marks would crowd the line and hide its dashes.
        const bool marks = points.size() <= 60;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPointF at(f.plot.left() + dayWidth * (qreal(m_data.first.daysTo(points[i].day)) + 0.5),
                             mid - f.plot.height() / 2 * qreal(points[i].runningSum) / qreal(f.runningReach));
            if (i == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        // drawPath() also fills with the current brush, and drawBars() has left a hatched one.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(look.colour.darker(130), 2, look.dashes));
        painter.drawPath(path);
        if (marks) {
            painter.setPen(QPen(look.colour.darker(130), 1.2));
            painter.setBrush(Qt::white);
            // The path has only a move and straight lines, so its elements are the plotted points,
            // with no curve control points among them.
            for (int i = 0; i < path.elementCount(); ++i)
                drawMark(painter, s, path.elementAt(i), 3);
        }
    }
}

// x and y are a pen position that item() moves along, shared by the samples and the texts.
void EcartChartPicture::drawLegend(QPainter &painter, const Frame &f) const
{
    const QFontMetricsF metrics(painter.font());
    qreal x = f.plot.left();
    // Starts below the line of dates that drawAxes() writes under the plot.
    qreal y = f.plot.bottom() + metrics.height() + 6;
    // The legend may run on under the right-hand scale's margin.
    const qreal end = f.plot.right() + kRight;
    const auto item = [&](const QString &text) {
        // The width is measured before drawing, so the text moves down whole.
        if (x + metrics.horizontalAdvance(text) > end && x > f.plot.left()) {
            x = f.plot.left(); // on the next line
            y += metrics.height() + 2;
        }
        painter.setPen(m_text);
        painter.drawText(QPointF(x, y + metrics.ascent()), text);
        x += metrics.horizontalAdvance(text) + 14;
    };
    for (std::size_t s = 0; s < m_data.series.size(); ++s) {
        const Look &look = lookOf(s);
        painter.setPen(QPen(look.colour, 1));
        painter.setBrush(QBrush(look.colour, look.hatching));
        painter.drawRect(QRectF(x, y + 2, 12, metrics.height() - 4));
        painter.setPen(QPen(look.colour.darker(130), 2, look.dashes));
        // The sample line runs from 16 to 36 after the 12-wide swatch, its mark in the middle at
        // 26; the text follows at 42.
        painter.drawLine(QPointF(x + 16, y + metrics.height() / 2),
                         QPointF(x + 36, y + metrics.height() / 2));
        painter.setPen(QPen(look.colour.darker(130), 1.2));
        painter.setBrush(Qt::white);
        drawMark(painter, s, QPointF(x + 26, y + metrics.height() / 2), 3);
        x += 42;
        item(m_data.series[s].till);
    }
    // The same grey as the band itself.
    painter.fillRect(QRectF(x, y + 2, 18, metrics.height() - 4), QColor(0xe8, 0xe8, 0xe8));
    x += 22;
    item(QStringLiteral("tolérance ±") + formatMoney(m_data.tolerance));
    item(QStringLiteral("barres : écarts · lignes : somme courante (à droite)"));
}

} // namespace kassando::journal
