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
    // a raised bevel; the other way round for a lowered one. Each edge is a
    // filled row or column of pixels, the bottom and right ones drawn last.
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor topLeft = m_bevel == Bevel::Raised ? light : dark;
    const QColor bottomRight = m_bevel == Bevel::Raised ? dark : light;
    const QRect r = rect();
    for (int i = 0; i < kBevelWidth; ++i) {
        const QRect ring = r.adjusted(i, i, -i, -i);
        painter.fillRect(QRect(ring.left(), ring.top(), ring.width(), 1), topLeft);
        painter.fillRect(QRect(ring.left(), ring.top(), 1, ring.height()), topLeft);
        painter.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), bottomRight);
        painter.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), bottomRight);
    }
}

} // namespace kassando::controls
