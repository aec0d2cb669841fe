#include "platform/system/SystemBeep.h"

#include <QApplication>
#include <QWidget>

namespace kassando::platform {

namespace {
const QString kWayland = QStringLiteral("wayland");
} // namespace

void systemBeep(unsigned)
{
    // A Wayland session gives programs no bell: the closest it allows is to
    // ask the desktop to draw the user's attention to the program's window
    // (which desktops show when the window is not in front).
    if (QGuiApplication::platformName().startsWith(kWayland)) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows)
            if (window->isVisible() && !window->parentWidget())
                QApplication::alert(window);
        return;
    }
    // The desktop has one bell; every sound of the program rings it.
    QApplication::beep();
}

} // namespace kassando::platform
