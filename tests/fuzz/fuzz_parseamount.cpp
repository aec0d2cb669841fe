// libFuzzer target: the amount parse on any text, under both decimal
// separators. It must never crash; it rejects every text outside the amount
// grammar with the amount message naming the whole text; an accepted text
// gives a finite value, exactly the text's value rounded once to extended
// when the text has at most 19 significant digits and a power of ten
// between -27 and 27, and close to it otherwise; a text of the grammar is
// rejected only when its value lies beyond the extended range.
#include "tests/fuzz/FuzzText.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

using namespace kassando;
using kassando::fuzz::fail;

namespace {

using Limits = std::numeric_limits<long double>;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The text taken apart by the amount grammar.
struct AmountText
{
    bool valid = false;
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
    bool exponentNegative = false;
    std::string exponentDigits;
};

AmountText split(const QString &text, QChar decimal)
{
    AmountText a;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto digitsFrom = [&](std::string &out) {
        while (i < n && isDigit(text[i]))
            out += char(text[i++].unicode());
    };
    while (i < n && text[i] == u' ')
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        a.negative = text[i++] == u'-';
    digitsFrom(a.integerDigits);
    bool separator = false;
    if (i < n && text[i] == decimal) {
        separator = true;
        ++i;
        digitsFrom(a.fractionDigits);
    }
    if (a.integerDigits.empty() && a.fractionDigits.empty() && !separator)
        return a;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            a.exponentNegative = text[i++] == u'-';
        digitsFrom(a.exponentDigits);
    }
    while (i < n && text[i] == u' ')
        ++i;
    a.valid = i == n;
    return a;
}

// The text's value by the C library's correctly rounded reading (this
// program never sets the C locale, so its decimal point is ".").
long double referenceValue(const AmountText &a)
{
    std::string s = a.negative ? "-" : "";
    s += a.integerDigits.empty() ? "0" : a.integerDigits;
    s += ".";
    s += a.fractionDigits.empty() ? "0" : a.fractionDigits;
    if (!a.exponentDigits.empty())
        s += (a.exponentNegative ? "e-" : "e") + a.exponentDigits;
    return std::strtold(s.c_str(), nullptr);
}

std::size_t significantDigits(const AmountText &a)
{
    const std::string all = a.integerDigits + a.fractionDigits;
    const std::size_t first = all.find_first_not_of('0');
    return first == std::string::npos ? 0 : all.size() - first;
}

// Exponent minus the count of fraction digits, saturated far out.
long long powerOfTen(const AmountText &a)
{
    long long exponent = 0;
    for (const char c : a.exponentDigits)
        exponent = std::min(exponent * 10 + (c - '0'), 1LL << 40);
    return (a.exponentNegative ? -exponent : exponent) - static_cast<long long>(a.fractionDigits.size());
}

// Within a hair of the largest extended, or past it.
bool atTheEdgeOfTheRange(long double v)
{
    return !std::isfinite(v) || std::fabs(v) >= Limits::max() * (1.0L - 0x1p-40L);
}

void check(const QString &text, QChar decimal)
{
    const AmountText a = split(text, decimal);
    long double value = 0;
    try {
        value = parseAmount(text);
    } catch (const EConvertError &e) {
        if (e.message() != QStringLiteral("'") + text +
                               QStringLiteral("' n'est pas une valeur en virgule flottante correcte"))
            fail("the message does not name the whole text", text);
        // A text of the grammar fails only beyond the range; the digits
        // themselves are gathered in extended, so thousands of them
        // overflow too.
        if (a.valid && !atTheEdgeOfTheRange(referenceValue(a)) && significantDigits(a) < 4900)
            fail("a text of the grammar was rejected", text);
        return;
    }
    if (!a.valid)
        fail("a text outside the amount grammar was accepted", text);
    if (!std::isfinite(value))
        fail("an accepted text gave a value out of range", text);
    const long double expected = referenceValue(a);
    if (std::signbit(value) != a.negative)
        fail("the sign is not the text's", text);
    const long long power = powerOfTen(a);
    if (significantDigits(a) <= 19 && power >= -27 && power <= 27) {
        if (value != expected)
            fail("the value is not the text's value rounded once", text);
        return;
    }
    if (!std::isfinite(expected)) {
        if (!atTheEdgeOfTheRange(value))
            fail("a value past the range read as a smaller one", text);
        return;
    }
    // Far powers and long mantissas gather a few roundings: still within
    // 2^-40 of the value, or a hair from zero in the denormal range.
    const long double error = std::fabs(value - expected);
    if (error > 0x1p-40L * std::fabs(expected) && error > Limits::min())
        fail("the value is far from the text's value", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::textOf(data, size);
    setSeparators(fuzz::kPointSettings);
    check(text, fuzz::kPointSettings.decimal);
    setSeparators(fuzz::kCommaSettings);
    check(text, fuzz::kCommaSettings.decimal);
    return 0;
}
