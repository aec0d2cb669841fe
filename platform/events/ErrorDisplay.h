// The central error display: every error that escapes an event handler ends
// up here and is shown in the error box, captioned with the application
// title. An abort error is dropped silently.
#pragma once

#include <QString>

#include <exception>

namespace kassando::platform {

// The silent error: raised to abandon an operation without a message.
class EAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

class ErrorDisplay
{
public:
    // Shows the error the way the error box words it.
    static void show(std::exception_ptr error) noexcept;

    // A message as the error box shows it: a full stop is added unless the
    // message is empty or already ends in a character at or below '.'.
    static QString boxText(const QString &message);

    // The message of any error the program may meet: the exact text of an
    // error of ours (kassando::Error), what() of any other standard error.
    static QString messageOf(std::exception_ptr error);
};

} // namespace kassando::platform
