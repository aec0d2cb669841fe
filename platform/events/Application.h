// The application object: the one QApplication of the process, with the
// settings the program sets once at start-up (title, help-file name) and the
// guard that keeps an exception from ever crossing into Qt's event loop.
#pragma once

#include <QApplication>
#include <QString>

namespace kassando::platform {

class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    ~Application() override;

    // The title names the program's windows: the error box and the plain
    // message dialog are captioned with it, so the boxes keep it
    // (platform/dialogs/Dialogs.h).
    static QString title();
    static void setTitle(const QString &title);

    // A bare file name, looked up by the help viewer.
    static QString helpFile();
    static void setHelpFile(const QString &name);

    // Ends the event loop with this exit code once control returns to it.
    static void postQuit(int exitCode);
    static bool quitPosted();
    static void resetQuitPosted(); // for tests that close windows repeatedly

    bool notify(QObject *receiver, QEvent *event) override;

Q_SIGNALS:
    // The user's regional settings changed; number separators must be re-read.
    void settingsChanged();
    // The desktop session really ends now: the program must end at once.
    void sessionEnded();

protected:
    bool event(QEvent *event) override;
};

} // namespace kassando::platform
