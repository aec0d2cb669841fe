/*
 * Keeps a pen's attributes and signals real changes: each mutator compares, stores, then reports,
 * so a directly connected slot already reads the new value.
 */
#include "controls/graphics/TPen.h"

namespace kassando::platform {

TPen::TPen(QObject *parent) : QObject(parent) {}

void TPen::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    report();
}

void TPen::setWidth(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    report();
}

void TPen::setStyle(TPenStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    report();
}

void TPen::setMode(TPenMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    report();
}

void TPen::assign(const TPen &source)
{
    if (source.m_color == m_color && source.m_width == m_width && source.m_style == m_style &&
        source.m_mode == m_mode)
        return;
    // All four fields are stored before the single report, so no directly connected slot sees a
    // half-copied pen; self-assignment has already returned above.
    m_color = source.m_color;
    m_width = source.m_width;
    m_style = source.m_style;
    m_mode = source.m_mode;
    report();
}

void TPen::report()
{
    Q_EMIT changed(this);
}

} // namespace kassando::platform
