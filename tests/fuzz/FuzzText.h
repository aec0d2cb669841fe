// What the fuzz targets share: the input bytes as a field text, the two
// decimal separators the program meets, and a failure that stops the run
// with the input saved.
#pragma once

#include "numbers/NumberText.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace kassando::fuzz {

// The input read as UTF-8, so that seeds are plain text files; bytes that
// are no UTF-8 become replacement characters, and a NUL stays a NUL.
inline QString textOf(const std::uint8_t *data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

inline const Separators kPointSettings{QChar(u'.'), QChar(u',')};
inline const Separators kCommaSettings{QChar(u','), QChar(u'.')};

// Ends the run as a crash, so that libFuzzer keeps the input.
[[noreturn]] inline void fail(const char *what, const QString &text)
{
    std::fprintf(stderr, "fuzz check failed: %s\ntext (UTF-8): \"%s\"\n", what, text.toUtf8().constData());
    std::abort();
}

} // namespace kassando::fuzz
