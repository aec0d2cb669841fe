/*
 * Stores a colour and a fill style, comparing before each write so that listeners hear about real
 * differences alone.
 */
#include "controls/graphics/TBrush.h"

namespace kassando::platform {

TBrush::TBrush(QObject *parent) : QObject(parent) {}

void TBrush::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    report();
}

void TBrush::setStyle(TBrushStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    report();
}

void TBrush::assign(const TBrush &source)
{
    if (source.m_color == m_color && source.m_style == m_style)
        return;
    m_color = source.m_color;
    m_style = source.m_style;
    // Sent after both fields are stored, so a listener such as TLine never sees a half-copied
    // brush.
    report();
}

void TBrush::report()
{
    Q_EMIT changed(this);
}

} // namespace kassando::platform
