#include "controls/Design.h"

#include <QFontMetrics>
#include <QWidget>

#include <cmath>

namespace kassando::controls {

namespace {
const QString kDesignFamily = QStringLiteral("Liberation Sans");
} // namespace

QFont designFont(const QWidget &window, int fontPixelSize)
{
    const int dpi = window.logicalDpiY() > 0 ? window.logicalDpiY() : kDesignDpi;
    QFont font(kDesignFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(fontPixelSize > 0 ? fontPixelSize
                                        : int(std::lround(double(kDesignFontPixels) * dpi / kDesignDpi)));
    return font;
}

double designScale(const QFont &font)
{
    // The same family at the design size, so that the scale measures the
    // size alone and not the family the system found.
    QFont design = font;
    design.setPixelSize(kDesignFontPixels);
    const int designHeight = QFontMetrics(design).height();
    return double(QFontMetrics(font).height()) / (designHeight > 0 ? designHeight : kDesignTextHeight);
}

int scaledPixels(int designPixels, double scale)
{
    return int(std::lround(designPixels * scale));
}

} // namespace kassando::controls
