#include "controls/graphics/TGraphicControl.h"

#include "controls/graphics/TCanvas.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace kassando::platform {

TGraphicControl::TGraphicControl(QWidget *parent) : QWidget(parent)
{
    // No background of our own: the parent's surface shows where we draw nothing.
    setAutoFillBackground(false);
    // A control placed on a parent is visible unless told otherwise, also
    // when the parent is already on screen.
    if (parent != nullptr)
        setVisible(true);
}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::setControlWidth(int value)
{
    setControlSize(QSize(value, height()));
}

void TGraphicControl::setControlHeight(int value)
{
    setControlSize(QSize(width(), value));
}

void TGraphicControl::setControlSize(QSize size)
{
    const QSize held(std::clamp(size.width(), 0, kMaxExtent), std::clamp(size.height(), 0, kMaxExtent));
    if (held == this->size())
        return;
    const QRect oldArea = geometry();
    resize(held);
    const QRegion area = QRegion(oldArea) + geometry();
    if (QWidget *surface = parentWidget())
        surface->update(area);
    else
        update();
    Q_EMIT repaintRequested(area);
}

void TGraphicControl::invalidate()
{
    update();
    Q_EMIT repaintRequested(QRegion(geometry()));
}

void TGraphicControl::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region() & rect());
    TCanvas canvas(painter);
    Paint(canvas);
}

} // namespace kassando::platform
