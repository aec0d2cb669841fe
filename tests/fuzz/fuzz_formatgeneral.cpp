// libFuzzer target: the general number format on any extended value.
//
// The input's first ten bytes are the value's 80-bit pattern (little-endian,
// missing bytes zero; the explicit integer bit is set from the exponent so
// that every pattern is a proper value); bit 0 of the eleventh byte picks
// "," instead of "." as decimal separator. The text must be the one the
// format's rules give, worked out here from the C library's exactly rounded
// 18 digits; and for a finite value the amount parse must read it back, for
// a normal value to a value that is written as the same text again and lies
// within half a unit of the 15th digit of the original.
#include "tests/fuzz/FuzzText.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace kassando;
using kassando::fuzz::fail;

namespace {

using Limits = std::numeric_limits<long double>;

long double valueOf(const std::uint8_t *data, std::size_t size)
{
    std::uint8_t bytes[sizeof(long double)] = {};
    std::memcpy(bytes, data, std::min<std::size_t>(size, 10));
    const bool exponentZero = bytes[8] == 0 && (bytes[9] & 0x7F) == 0;
    if (exponentZero)
        bytes[7] &= 0x7F; // a denormal or zero has no integer bit
    else
        bytes[7] |= 0x80; // every other value has it
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The format's rules, from the magnitude's 18 digits exactly rounded by the
// C library: the 16th digit decides the rounding to 15, trailing zeros go,
// then fixed notation for -3 <= N <= 15 and exponent notation otherwise.
std::string referenceText(long double value, char decimal)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return "INF";
    if (value == 0)
        return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value)); // d.dddddddddddddddddde±X
    std::string digits = std::string(1, buffer[0]) + std::string(buffer + 2, 17);
    int n = std::atoi(buffer + 20) + 1;
    if (digits[15] >= '5') {
        digits.resize(15);
        int i = 14;
        while (i >= 0 && digits[std::size_t(i)] == '9')
            digits[std::size_t(i--)] = '0';
        if (i >= 0) {
            ++digits[std::size_t(i)];
        } else {
            digits = "1";
            ++n;
        }
    } else {
        digits.resize(15);
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();

    std::string text = value < 0 ? "-" : "";
    const int count = int(digits.size());
    if (n >= -3 && n <= 15) {
        if (n >= 1) {
            for (int k = 0; k < n; ++k)
                text += k < count ? digits[std::size_t(k)] : '0';
            if (count > n)
                text += decimal + digits.substr(std::size_t(n));
        } else {
            text += std::string("0") + decimal + std::string(std::size_t(-n), '0') + digits;
        }
    } else {
        text += digits[0];
        if (count > 1)
            text += decimal + digits.substr(1);
        text += "E" + std::to_string(n - 1);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const long double value = valueOf(data, size);
    const Separators settings = size > 10 && (data[10] & 1) ? fuzz::kCommaSettings : fuzz::kPointSettings;
    setSeparators(settings);

    const QString text = formatGeneral(value);
    const std::string expected = referenceText(value, char(settings.decimal.unicode()));
    if (text != QString::fromStdString(expected))
        fail(("the text is not the rules' " + expected).c_str(), text);
    if (!std::isfinite(value))
        return 0;

    long double read = 0;
    try {
        read = parseAmount(text);
    } catch (const EConvertError &) {
        fail("the amount parse does not read the text back", text);
    }
    if (!std::isfinite(read))
        fail("the text reads back out of range", text);
    if (std::fabs(value) >= Limits::min()) {
        if (formatGeneral(read) != text)
            fail("the value read back is written differently", text);
        if (std::fabs(read - value) > 5.01e-15L * std::fabs(value))
            fail("the value read back is too far from the original", text);
    }
    return 0;
}
