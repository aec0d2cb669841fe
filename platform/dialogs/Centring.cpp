#include "platform/dialogs/Centring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace kassando::platform {

namespace {
const QString kWayland = QStringLiteral("wayland");
} // namespace

void centreOnScreen(QWidget &window)
{
    // A Wayland compositor places every window itself, and no program may
    // move one: the closest thing is to leave the place to it (desktops
    // centre a box over the window it belongs to).
    if (QGuiApplication::platformName().startsWith(kWayland))
        return;
    // A hidden window reports no frame, so the native window is made first
    // and its frame margins, where the platform knows them, are added to the
    // client area; move() then places the frame.
    window.winId();
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QMargins margins = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    QRect frame = window.geometry().marginsAdded(margins);
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace kassando::platform
