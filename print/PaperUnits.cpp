/*
 * Converts paper measures to pixels with the resolution read once in the constructor, and measures
 * texts on the same device, so that lengths and advances agree. The device is held by reference
 * and must outlive the object.
 */
#include "print/PaperUnits.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPaintDevice>

namespace kassando::print {

namespace {

const QString kFamily = QStringLiteral("Liberation Sans");

} // namespace

QPageLayout PaperUnits::pageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

PaperUnits::PaperUnits(const QPaintDevice &device) : m_device(device), m_dpi(device.logicalDpiY()) {}

qreal PaperUnits::mm(qreal millimetres) const
{
    // An inch is 25.4 mm: at 300 dpi, 10 mm make about 118 pixels.
    return millimetres * m_dpi / 25.4;
}

qreal PaperUnits::pt(qreal points) const
{
    return points * m_dpi / 72.0;
}

QFont PaperUnits::font(qreal points, QFont::Weight weight) const
{
    QFont f(kFamily);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setWeight(weight);
    return f;
}

qreal PaperUnits::advance(const QFont &f, const QString &text) const
{
    return QFontMetricsF(f, &m_device).horizontalAdvance(text);
}

} // namespace kassando::print
