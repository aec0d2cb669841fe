// Named colours of the program's drawing layer.
#pragma once

#include <QColor>

namespace kassando::platform {

inline constexpr Qt::GlobalColor clBlack = Qt::black;
inline constexpr Qt::GlobalColor clWhite = Qt::white;

} // namespace kassando::platform
