// Conversions between field texts and numbers.
//
// Every figure on the counting sheet is the text of a field, so these few
// conversions decide what the user sees. They work in the 80-bit extended
// format (long double on this platform), read the decimal and thousands
// separators at the moment they run, and never depend on the C library's
// locale.
#pragma once

#include "base/Error.h"

#include <QChar>
#include <QString>

#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended format (64-bit significand)");
static_assert(std::numeric_limits<long double>::is_iec559 || std::numeric_limits<long double>::has_infinity,
              "long double must have IEEE semantics");

namespace kassando {

// The one error kind raised by the parses: a French message naming the text.
class EConvertError : public Error
{
public:
    using Error::Error;
};

std::int32_t parseCount(const QString &text); // count parse; throws EConvertError
long double parseAmount(const QString &text); // amount parse; throws EConvertError
QString formatGeneral(long double value);     // general number format, 15 significant digits
QString formatPattern(const QString &pattern, long double value); // at least the pattern #,###" Ko"
QString percentText(std::int32_t value);                          // "%d%%"
long double truncateWhole(long double value);

struct Separators
{
    QChar decimal;
    QChar thousands;
};
Separators separators();
void setSeparators(Separators s);
void refreshSeparators(); // from the user's locale

} // namespace kassando
