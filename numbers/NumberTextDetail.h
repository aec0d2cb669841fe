// Pieces of the number text rules that tests reach directly, so that locale
// handling can be checked without changing the process's system locale.
#pragma once

#include "numbers/NumberText.h"

#include <QLocale>
#include <QString>

#include <functional>

namespace kassando {

// The separators a locale's settings give: each setting that is exactly one
// character is taken, any other (empty, longer, a surrogate pair) leaves that
// separator at its default "." or ",".
Separators separatorsFrom(const QString &decimalPoint, const QString &groupSeparator);
Separators separatorsFrom(const QLocale &locale);

// Where the separator refresh reads the user's locale: QLocale::system(),
// unless a test puts in a source of its own; an empty source brings the
// system locale back.
using LocaleSource = std::function<QLocale()>;
void setLocaleSource(LocaleSource source);

} // namespace kassando
