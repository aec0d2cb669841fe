// Places a top-level window so that its outer frame is centred on its screen;
// on Wayland, where the compositor places windows, leaves it to the compositor.
#pragma once

class QWidget;

namespace kassando::platform {

void centreOnScreen(QWidget &window);

} // namespace kassando::platform
