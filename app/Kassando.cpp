#include "app/Kassando.h"

#include "platform/Application.h"
#include "platform/Centring.h"
#include "platform/Dialogs.h"
#include "platform/Edit.h"
#include "platform/ErrorDisplay.h"
#include "resources/Pictures.h"
#include "sheet/NumberText.h"
#include "sheet/TfrmKassando.h"

#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QSessionManager>
#include <QWindow>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace kassando {

namespace {

const QString kHelpFile = QStringLiteral("Kassando.hlp");
const QString kTitle = QStringLiteral("Kassando v1.1");

// The error's kind as the program names it: its class name without
// namespaces.
QString kindOf(std::exception_ptr error)
{
    const std::type_info *type = nullptr;
    try {
        std::rethrow_exception(error);
    } catch (...) {
        type = abi::__cxa_current_exception_type();
    }
    if (!type)
        return QStringLiteral("Exception");
    int status = 0;
    char *demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    QString name = QString::fromUtf8(status == 0 && demangled ? demangled : type->name());
    std::free(demangled);
    const qsizetype scope = name.lastIndexOf(QLatin1String("::"));
    return scope >= 0 ? name.mid(scope + 2) : name;
}

std::unique_ptr<TfrmKassando> buildMainWindow(const MainWindowFactory &factory)
{
    return factory ? factory() : std::make_unique<TfrmKassando>();
}

} // namespace

QString startupFailureText(std::exception_ptr error, const void *codeAddress)
{
    const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString address = QStringLiteral("%1")
                                .arg(quintptr(codeAddress), int(sizeof(void *) * 2), 16, QLatin1Char('0'))
                                .toUpper();
    return QStringLiteral("Exception %1 dans le module %2 à %3.\n").arg(kindOf(error), module, address) +
           platform::ErrorDisplay::boxText(platform::ErrorDisplay::messageOf(error));
}

int runKassando(platform::Application &app, const MainWindowFactory &factory)
{
    std::unique_ptr<TfrmKassando> window;
    try {
        refreshSeparators();
        QObject::connect(&app, &platform::Application::settingsChanged, &app, [] { refreshSeparators(); });
        platform::Application::setHelpFile(kHelpFile);
        platform::Application::setTitle(kTitle);
        QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(pictures::windowIcon())));
        QGuiApplication::setDesktopFileName(QStringLiteral("org.kassando.Kassando"));
        window = buildMainWindow(factory);
    } catch (...) {
        // Nothing is on screen yet: the last-resort report, then exit code 1.
        platform::runDialog({platform::DialogKind::ApplicationError,
                             QStringLiteral("Erreur d'application"),
                             startupFailureText(std::current_exception(), __builtin_return_address(0)),
                             {}});
        return 1;
    }

    // The desktop session asks whether it may end: the close query alone.
    TfrmKassando *main = window.get();
    QObject::connect(&app, &QGuiApplication::commitDataRequest, main, [main](QSessionManager &manager) {
        if (manager.allowsInteraction()) {
            const bool mayEnd = main->queryEndSession();
            manager.release();
            if (!mayEnd)
                manager.cancel();
        }
    });

    // The state the platform asked for at start, if any.
    const Qt::WindowStates state = window->windowState();
    if (state & Qt::WindowMinimized)
        window->showMinimized();
    else if (state & Qt::WindowMaximized)
        window->showMaximized();
    else {
        platform::centreOnScreen(*window);
        window->show();
    }
    window->countField(0)->setFocus(Qt::OtherFocusReason);

    const int code = QApplication::exec();
    window.reset();
    return code;
}

} // namespace kassando
