// The base of the program's own errors. The message is kept as the exact
// text to show; what() gives the same text in UTF-8 for code that knows only
// std::exception, where a NUL character would cut it short and a lone
// surrogate would not survive. The central error display shows message().
#pragma once

#include <QString>

#include <exception>
#include <string>
#include <utility>

namespace kassando {

class Error : public std::exception
{
public:
    explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toStdString()) {}

    QString message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

} // namespace kassando
