// The measures the program's windows are designed in: positions and sizes in
// pixels at 96 dpi, with a window font of Liberation Sans at 8 points
// (11 pixels at 96 dpi, a text 13 pixels high). On screen the font follows
// the screen's resolution, and every position and size follows the font's
// text height over the design font's, so a window is exactly its design at
// 96 dpi and grows with a larger font or screen.
#pragma once

#include <QFont>

class QWidget;

namespace kassando::controls {

inline constexpr int kDesignDpi = 96;
inline constexpr int kDesignFontPixels = 11; // 8 points at 96 dpi
inline constexpr int kDesignTextHeight = 13;

// The window font: the design's family at 8 points on the window's screen,
// or at fontPixelSize pixels when that is given (above 0).
QFont designFont(const QWidget &window, int fontPixelSize = 0);

// The font's text height over the design font's: how much larger than the
// design a window with this font is laid out.
double designScale(const QFont &font);

// A design measure in screen pixels at that scale, to the nearest pixel.
int scaledPixels(int designPixels, double scale);

} // namespace kassando::controls
