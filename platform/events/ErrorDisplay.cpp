#include "platform/events/ErrorDisplay.h"

#include "platform/events/Application.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/events/Dispatch.h"

#include <QList>
#include <QWidget>

namespace kassando::platform {

QString ErrorDisplay::boxText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

namespace {
QList<ErrorDisplay::MessageReader> &messageReaders()
{
    static QList<ErrorDisplay::MessageReader> readers;
    return readers;
}
} // namespace

void ErrorDisplay::addMessageReader(MessageReader reader)
{
    if (!messageReaders().contains(reader))
        messageReaders().append(reader);
}

QString ErrorDisplay::messageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        for (const MessageReader reader : std::as_const(messageReaders()))
            if (const std::optional<QString> message = reader(e))
                return *message;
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
