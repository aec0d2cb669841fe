#include "platform/events/ErrorDisplay.h"

#include "base/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/events/Application.h"
#include "platform/events/Dispatch.h"

#include <QWidget>

namespace kassando::platform {

QString ErrorDisplay::boxText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

QString ErrorDisplay::messageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Error &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erreur inattendue");
    }
}

void ErrorDisplay::show(std::exception_ptr error) noexcept
{
    try {
        try {
            std::rethrow_exception(error);
        } catch (const EAbort &) {
            return;
        } catch (...) {
        }
        // End any press or drag in progress before the box takes the input.
        if (QWidget *grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
        runDialog({DialogKind::Error, Application::title(), boxText(messageOf(error)), {}});
    } catch (...) {
        // Showing the box failed (out of memory): nothing more can be said.
    }
}

void handleEscapedError(std::exception_ptr error) noexcept
{
    ErrorDisplay::show(error);
}

} // namespace kassando::platform
