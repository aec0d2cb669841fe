// Places a top-level window so that its outer frame is centred on its screen.
#pragma once

class QWidget;

namespace kassando::platform {

void centreOnScreen(QWidget &window);

} // namespace kassando::platform
