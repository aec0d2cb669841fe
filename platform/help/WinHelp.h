// The help viewer service: the program names its help document without a
// directory, asks for its contents, and tells the viewer when it is no
// longer needed. Finding the document, and saying so when it cannot be
// found, is the viewer's work.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kassando::platform {

enum HelpCommand : unsigned
{
    HELP_CONTEXT = 0x1,
    HELP_QUIT = 0x2,
    HELP_CONTENTS = 0x3,
};

// Returns true when the viewer took the command.
bool WinHelp(QWidget *owner, const QString &helpFile, unsigned command, unsigned long data);

struct HelpCall
{
    QWidget *owner;
    QString helpFile;
    unsigned command;
    unsigned long data;
};

class HelpSeam
{
public:
    using Recorder = std::function<void(const HelpCall &)>;
    // While a recorder is set, help calls go to it instead of the viewer.
    static void setRecorder(Recorder recorder);
    static void reset();
};

} // namespace kassando::platform
