/*
 * Draws the écarts chart on screen and as an image: setData() keeps the figures, and paintEvent()
 * and picture() each draw them afresh through EcartChartPicture, so no drawn copy can go stale.
 */
#include "ui/journal/EcartChart.h"

#include "journal/recap/EcartChartPicture.h"

#include <QImage>
#include <QPainter>

namespace kassando::journal {

EcartChart::EcartChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ecartChart"));
    setAccessibleName(QStringLiteral("Graphique des écarts"));
    setFocusPolicy(Qt::TabFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void EcartChart::setData(EcartChartData data)
{
    m_data = std::move(data);
    setAccessibleDescription(m_data.sentences().join(u' '));
    setToolTip(m_data.sentences().join(u'\n'));
    update();
}

QImage EcartChart::picture(QSize size) const
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font());
    // The palette's text colour is left out here, unlike on screen: the background is white
    // whatever the theme.
    EcartChartPicture(m_data).paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

void EcartChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    EcartChartPicture(m_data, palette().color(QPalette::Text)).paint(painter, QRectF(rect()));
}

} // namespace kassando::journal
