#include "platform/events/Application.h"

#include "base/SeamResets.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/events/AltKeys.h"
#include "platform/events/DeferredIconStyle.h"
#include "platform/events/Dispatch.h"

#include <QEvent>

#ifdef Q_OS_WIN
#include "platform/events/windows/ProgramFonts.h"
#include "platform/events/windows/SettingsBroadcast.h"

#include <memory>
#endif

namespace kassando::platform {

namespace {
QString g_helpFile;
bool g_quitPosted = false;
} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // A window's menu bar is part of the window, as it is designed, on every
    // desktop; Qt need not ask the session bus at each new menu bar whether
    // the desktop shows menus in a bar of its own.
    setAttribute(Qt::AA_DontUseNativeMenuBar);
    // The style the desktop or the user chose, with its start-up costs
    // deferred.
    setStyle(new DeferredIconStyle(style()->name()));
#ifdef Q_OS_WIN
    // Windows' regional settings broadcast, and the window font shipped with
    // the program.
    static std::unique_ptr<SettingsBroadcast> broadcast;
    broadcast = std::make_unique<SettingsBroadcast>(*this);
    installNativeEventFilter(broadcast.get());
    registerProgramFonts();
#endif
}

Application::~Application() = default;

QString Application::title()
{
    return applicationTitle();
}

void Application::setTitle(const QString &title)
{
    setApplicationTitle(title);
}

QString Application::helpFile()
{
    return g_helpFile;
}

void Application::setHelpFile(const QString &name)
{
    g_helpFile = name;
}

void Application::postQuit(int exitCode)
{
    // Like a posted quit message: the loop ends when it reaches the request,
    // once the handler that posted it has returned. A request withdrawn in
    // the meantime (resetQuitPosted) ends nothing.
    g_quitPosted = true;
    QMetaObject::invokeMethod(
        qApp,
        [exitCode] {
            if (g_quitPosted)
                QCoreApplication::exit(exitCode);
        },
        Qt::QueuedConnection);
}

bool Application::quitPosted()
{
    return g_quitPosted;
}

void Application::resetQuitPosted()
{
    g_quitPosted = false;
}

namespace {
[[maybe_unused]] const bool kSeamRegistered = registerSeamReset(&Application::resetQuitPosted);
} // namespace

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Handlers are guarded where they are dispatched; this is the last line
    // of defence for anything else (a paint or a layout step) so that no
    // exception ever unwinds through Qt's own frames.
    if (AltKeys::typesNothing(receiver, event)) {
        event->accept();
        return true;
    }
    bool handled = false;
    guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

bool Application::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::LocaleChange:
        Q_EMIT settingsChanged();
        break;
    case QEvent::Quit:
        // The program ends its loop itself (postQuit); a quit request from
        // outside is the session manager ending the session.
        Q_EMIT sessionEnded();
        QCoreApplication::exit(0);
        return true;
    default:
        break;
    }
    return QApplication::event(event);
}

} // namespace kassando::platform
