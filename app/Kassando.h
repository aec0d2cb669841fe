// The program entry: sets up the application object, builds the counting
// window and runs the event loop until the window has been closed.
#pragma once

#include <exception>
#include <functional>
#include <memory>

class QString;

namespace kassando {

class TfrmKassando;

namespace platform {
class Application;
}

using MainWindowFactory = std::function<std::unique_ptr<TfrmKassando>()>;

// Runs the program on an application object that already exists. The
// factory builds the main window (tests use it to make start-up fail).
// Returns the exit code: 0 after a normal end, 1 after a failed start-up.
int runKassando(platform::Application &app, const MainWindowFactory &factory = {});

// Where start-up looks for Qt's French texts (qtbase_fr.qm): Qt's own
// translations folder, unless a test names another one; an empty name
// brings Qt's folder back.
void setQtTranslationsFolder(const QString &folder);

// The text of the last-resort report for an error raised during start-up.
QString startupFailureText(std::exception_ptr error, const void *codeAddress);

} // namespace kassando
