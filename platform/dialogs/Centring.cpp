#include "platform/dialogs/Centring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace kassando::platform {

void centreOnScreen(QWidget &window)
{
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
