#include "app/Kassando.h"

#include "base/SeamResets.h"

#include "base/Version.h"
#include "numbers/NumberText.h"
#include "platform/dialogs/Centring.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/events/Application.h"
#include "platform/events/Edit.h"
#include "platform/events/ErrorDisplay.h"
#include "print/preview/PrintWarmUp.h"
#include "resources/Pictures.h"
#include "ui/sheet/TfrmKassando.h"

#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace kassando {

namespace {

const QString kHelpFile = QStringLiteral("Kassando.hlp");
constexpr int kPrintWarmUpDelayMs = 2000; // after the window is shown

// The error's kind for the last-resort report: its class name without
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

QString &qtTranslationsFolder()
{
    static QString folder;
    return folder;
}

// Qt's own texts (the fields' context menus, the help viewer's menu, any
// standard dialog) in French, since the program speaks French whatever the
// user's locale. Without the file Qt keeps its English texts and the
// program runs on. A translator from an earlier start goes first.
void installQtTranslations(QCoreApplication &app)
{
    const QString name = QStringLiteral("qtbase_fr");
    delete app.findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly); // removes itself
    const QString folder = qtTranslationsFolder().isEmpty()
                               ? QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                               : qtTranslationsFolder();
    auto *translator = new QTranslator(&app);
    translator->setObjectName(name);
    if (translator->load(name, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

std::unique_ptr<TfrmKassando> buildMainWindow(const MainWindowFactory &factory)
{
    return factory ? factory() : std::make_unique<TfrmKassando>();
}

} // namespace

void setQtTranslationsFolder(const QString &folder)
{
    qtTranslationsFolder() = folder;
}

namespace {
// Qt's own translations folder back.
[[maybe_unused]] const bool kSeamRegistered = registerSeamReset([] { setQtTranslationsFolder(QString()); });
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
        installQtTranslations(app);
        refreshSeparators();
        QObject::connect(&app, &platform::Application::settingsChanged, &app, [] { refreshSeparators(); });
        platform::Application::setHelpFile(kHelpFile);
        platform::Application::setTitle(programTitle());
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

    // The print support made ready while the user counts, once start-up is
    // well over; the program waits for it before it ends.
    QTimer::singleShot(kPrintWarmUpDelayMs, &app, [] { print::PrintWarmUp::start(); });
    const int code = QApplication::exec();
    print::PrintWarmUp::finish();
    window.reset();
    return code;
}

} // namespace kassando
