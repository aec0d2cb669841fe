/*
 * Lays out the chart's sheet in two stages. The constructor places the title, the period and the
 * sentences, and reserves m_area between them; paintWithChart() paints those texts and then draws
 * the chart into that area. The chart is only referred to, so it must live until the painting is
 * done.
 */
#include "journal/recap/RecapChartPage.h"

#include "journal/recap/EcartChartPicture.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace kassando::journal {

namespace {

constexpr qreal kMargin = 15.0;      // mm
constexpr qreal kChartHeight = 95.0; // mm
constexpr qreal kScreenDpi = 96.0;   // the chart is drawn as on a screen, then scaled to the paper

} // namespace

RecapChartPage::RecapChartPage(const CashRecap &recap, const EcartChartData &chart, const QString &program,
                               const QPaintDevice &device)
    : PageLayout(device, print::kPaperPalette), m_chart(chart)
{
    const qreal left = mm(kMargin);
    const qreal right = m_device.width() - mm(kMargin);
    const QFont title = font(14, QFont::DemiBold);
    m_y = mm(kMargin);
    // Text is placed by its baseline, so the ascent is added to bring the title's top to the
    // margin.
    addFitted(Role::Title, QStringLiteral("Graphique des écarts"), title, palette().ink, left, right,
              m_y + QFontMetricsF(title, &m_device).ascent());
    m_y += mm(9);
    addFitted(Role::Date, recap.title() + QStringLiteral(" · ") + recap.tillsText(), font(9.5, QFont::Normal),
              palette().quietInk, left, right, m_y);
    m_y += mm(5);
    m_area = QRectF(left, m_y, right - left, mm(kChartHeight));
    m_y += mm(kChartHeight + 6);
    for (const QString &sentence : chart.sentences()) {
        addWrapped(Role::Statement, sentence, font(9, QFont::Normal), left, right - left, 3, mm(4.6), 0.78);
        m_y += mm(1.5);
    }
    addFitted(Role::Foot, program, font(8.5, QFont::Normal), palette().quietInk, left, right,
              m_device.height() - mm(kMargin));
}

void RecapChartPage::paintWithChart(QPainter &painter) const
{
    paint(painter);
    // As on a screen of 96 dpi, scaled to the paper's resolution, so that
    // its lines and type keep their weight.
    const qreal scale = qreal(m_device.logicalDpiX()) / kScreenDpi;
    painter.save();
    painter.translate(m_area.topLeft());
    painter.scale(scale, scale);
    QFont type = painter.font();
    // A size in pixels is scaled with the drawing; one in points would already follow the paper's
    // resolution and be enlarged twice.
    type.setPixelSize(12);
    painter.setFont(type);
    // At 600 dpi the scale is 6.25, so an area 2500 pixels wide is drawn as 400 units.
    EcartChartPicture(m_chart).paint(painter, QRectF(QPointF(0, 0), m_area.size() / scale));
    painter.restore();
}

} // namespace kassando::journal
