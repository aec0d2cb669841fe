// Named colours of the program's drawing layer.
#pragma once

#include <QColor>

namespace kassando::controls {

inline constexpr Qt::GlobalColor clBlack = Qt::black;
inline constexpr Qt::GlobalColor clWhite = Qt::white;

} // namespace kassando::controls
