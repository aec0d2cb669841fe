#include "controls/BevelPanel.h"

#include <QPainter>

namespace kassando::controls {

namespace {
constexpr int kBevelWidth = 1;
}

BevelPanel::BevelPanel(QWidget *parent) : QWidget(parent) {}

void BevelPanel::setBevelOuter(Bevel bevel)
{
    m_bevel = bevel;
    update();
}

void BevelPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFace(painter);
    drawBevel(painter);
}

void BevelPanel::drawFace(QPainter &painter)
{
    painter.fillRect(rect(), palette().color(QPalette::Button));
}

void BevelPanel::drawBevel(QPainter &painter)
{
    // Light on the top and left edges and shadow on the bottom and right for
    // a raised bevel; the other way round for a lowered one.
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor topLeft = m_bevel == Bevel::Raised ? light : dark;
    const QColor bottomRight = m_bevel == Bevel::Raised ? dark : light;
    const QRect r = rect();
    for (int i = 0; i < kBevelWidth; ++i) {
        painter.setPen(topLeft);
        painter.drawLine(r.left() + i, r.top() + i, r.right() - i, r.top() + i);
        painter.drawLine(r.left() + i, r.top() + i, r.left() + i, r.bottom() - i);
        painter.setPen(bottomRight);
        painter.drawLine(r.left() + i, r.bottom() - i, r.right() - i, r.bottom() - i);
        painter.drawLine(r.right() - i, r.top() + i, r.right() - i, r.bottom() - i);
    }
}

} // namespace kassando::controls
