#include "numbers/NumberText.h"

#include "base/SeamResets.h"
#include "numbers/NumberTextDetail.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace kassando {

namespace {

// ---------------------------------------------------------------------------
// Separators: two settings shared by the whole process.

constexpr QChar kDefaultDecimal{u'.'};
constexpr QChar kDefaultThousands{u','};

Separators g_separators{kDefaultDecimal, kDefaultThousands};

[[noreturn]] void throwCountError(const QString &text)
{
    throw EConvertError(QStringLiteral("'") + text +
                        QStringLiteral("' n'est pas une valeur entière correcte"));
}

[[noreturn]] void throwAmountError(const QString &text)
{
    throw EConvertError(QStringLiteral("'") + text +
                        QStringLiteral("' n'est pas une valeur en virgule flottante correcte"));
}

constexpr bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Value of a hexadecimal digit, or -1.
constexpr int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// ---------------------------------------------------------------------------
// Powers of ten in extended.

// 10^0 .. 10^31, each the nearest extended value (the compiler rounds these
// literals correctly). 10^0 .. 10^27 are exact: 10^n = 2^n * 5^n and 5^27
// still fits in the 64-bit significand.
constexpr long double kSmallPow10[32] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,
                                         1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L,
                                         1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L,
                                         1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
constexpr int kMaxExactPow10 = 27;

// 10^(32 * 2^k) for k = 0..7, each the nearest extended value.
constexpr long double kBinaryPow10[8] = {1e32L, 1e64L, 1e128L, 1e256L, 1e512L, 1e1024L, 1e2048L, 1e4096L};

// Largest n for which 10^n is finite in extended (the largest extended is
// about 1.19e4932).
constexpr int kMaxFinitePow10 = 4932;

// 10^n for 0 <= n <= kMaxFinitePow10: exact up to 27, beyond that the exact
// low part times at most eight rounded binary powers, a few units in the last
// place at worst.
long double pow10(int n)
{
    if (n <= kMaxExactPow10)
        return kSmallPow10[n];
    long double result = kSmallPow10[n & 31];
    n >>= 5;
    for (int k = 0; n != 0; ++k, n >>= 1) {
        if (n & 1)
            result *= kBinaryPow10[k];
    }
    return result;
}

// magnitude * 10^power for a whole-number magnitude read from a text. For
// powers within +-27 this is one correctly rounded multiplication or division.
long double scaleByPow10(long double magnitude, long long power)
{
    if (magnitude == 0.0L || power == 0)
        return magnitude;
    if (power > 0) {
        // magnitude is a non-zero whole number, so at least 1: anything past
        // 10^4932 is beyond the extended range.
        if (power > kMaxFinitePow10)
            return std::numeric_limits<long double>::infinity();
        return magnitude * pow10(static_cast<int>(power));
    }
    long long remaining = -power;
    // magnitude is below 1.19e4932 and the smallest extended is about
    // 3.6e-4951: past this the quotient rounds to zero.
    constexpr long long kBeyondUnderflow = 2 * kMaxFinitePow10 + 100;
    if (remaining > kBeyondUnderflow)
        return 0.0L;
    while (remaining > kMaxFinitePow10) {
        magnitude /= kBinaryPow10[7];
        remaining -= 4096;
    }
    return magnitude / pow10(static_cast<int>(remaining));
}

// ---------------------------------------------------------------------------
// Decimal form of a value.

constexpr int kDecimalDigits = 18;

// The magnitude rounded to 18 significant digits, to nearest with ties to
// even: digits d1..d18 (d1 not zero) and exponent N with
// magnitude ~ 0.d1d2...d18 * 10^N. The magnitude must be finite and non-zero.
struct DecimalForm
{
    char digits[kDecimalDigits];
    int count = 0;
    int exponent = 0;
};

DecimalForm decimalForm(long double magnitude)
{
    // The library's conversion is exactly rounded. It writes d1.d2...d18e±X;
    // the character(s) between d1 and d2 may come from the C library's
    // locale, so only the digits and the exponent are taken from it.
    char buffer[64];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                                       std::chars_format::scientific, kDecimalDigits - 1);
    DecimalForm form;
    const char *p = buffer;
    const char *const end = written.ptr;
    while (p != end && *p != 'e') {
        if (*p >= '0' && *p <= '9' && form.count < kDecimalDigits)
            form.digits[form.count++] = *p;
        ++p;
    }
    int exponent = 0;
    bool negative = false;
    if (p != end)
        ++p; // 'e'
    if (p != end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    while (p != end && *p >= '0' && *p <= '9')
        exponent = exponent * 10 + (*p++ - '0');
    form.exponent = (negative ? -exponent : exponent) + 1;
    while (form.count < kDecimalDigits)
        form.digits[form.count++] = '0';
    return form;
}

// Adds one unit at digit position count-1 of the form cut to count digits.
// A carry out of the first digit leaves the single digit 1 and raises N.
void roundUpAt(DecimalForm &form, int count)
{
    int i = count - 1;
    while (i >= 0 && form.digits[i] == '9') {
        form.digits[i] = '0';
        --i;
    }
    if (i >= 0) {
        ++form.digits[i];
        form.count = count;
    } else {
        form.digits[0] = '1';
        form.count = 1;
        ++form.exponent;
    }
}

void dropTrailingZeros(DecimalForm &form)
{
    while (form.count > 0 && form.digits[form.count - 1] == '0')
        --form.count;
}

// Small fixed buffer for building a result without intermediate allocations.
class TextBuffer
{
public:
    void append(char16_t c) { m_chars[m_size++] = c; }
    void append(QChar c) { m_chars[m_size++] = c.unicode(); }
    void appendAscii(char c) { m_chars[m_size++] = static_cast<char16_t>(c); }
    QString toString() const { return QString(reinterpret_cast<const QChar *>(m_chars), m_size); }

private:
    char16_t m_chars[48];
    qsizetype m_size = 0;
};

} // namespace

// ---------------------------------------------------------------------------
// Count parse

std::int32_t parseCount(const QString &text)
{
    const QChar *const chars = text.constData();
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && chars[i].unicode() == u' ')
        ++i;
    if (i == size)
        throwCountError(text);

    const char16_t first = chars[i].unicode();
    qsizetype hexStart = -1;
    if (first == u'$' || first == u'x' || first == u'X')
        hexStart = i + 1;
    else if (first == u'0' && i + 1 < size &&
             (chars[i + 1].unicode() == u'x' || chars[i + 1].unicode() == u'X'))
        hexStart = i + 2;

    if (hexStart >= 0) {
        if (hexStart == size)
            throwCountError(text);
        std::uint32_t value = 0;
        for (qsizetype j = hexStart; j < size; ++j) {
            const int digit = hexValue(chars[j].unicode());
            if (digit < 0 || value > 0x0FFFFFFFu)
                throwCountError(text);
            value = (value << 4) | static_cast<std::uint32_t>(digit);
        }
        return static_cast<std::int32_t>(value); // the 32 bits as two's complement
    }

    bool negative = false;
    if (first == u'+' || first == u'-') {
        negative = first == u'-';
        ++i;
    }
    if (i == size)
        throwCountError(text);
    // The magnitude may reach 2^31 for a negative count; stop as soon as it
    // passes that, so that any run of digits is safe.
    constexpr std::uint64_t kNegativeLimit = 2147483648u;
    const std::uint64_t limit = negative ? kNegativeLimit : kNegativeLimit - 1;
    std::uint64_t magnitude = 0;
    for (; i < size; ++i) {
        const char16_t c = chars[i].unicode();
        if (!isDigit(c))
            throwCountError(text);
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - u'0');
        if (magnitude > limit)
            throwCountError(text);
    }
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                    : static_cast<std::int32_t>(magnitude);
}

// ---------------------------------------------------------------------------
// Amount parse

long double parseAmount(const QString &text)
{
    const QChar *const chars = text.constData();
    const qsizetype size = text.size();
    const char16_t decimal = g_separators.decimal.unicode();
    qsizetype i = 0;
    while (i < size && chars[i].unicode() == u' ')
        ++i;

    bool negative = false;
    if (i < size && (chars[i].unicode() == u'+' || chars[i].unicode() == u'-')) {
        negative = chars[i].unicode() == u'-';
        ++i;
    }

    // Mantissa: every digit, before and after the separator, goes into one
    // whole number.
    long double mantissa = 0.0L;
    bool seenMantissa = false;
    long long fractionDigits = 0;
    while (i < size && isDigit(chars[i].unicode())) {
        mantissa = mantissa * 10.0L + static_cast<long double>(chars[i].unicode() - u'0');
        seenMantissa = true;
        ++i;
    }
    if (i < size && chars[i].unicode() == decimal) {
        seenMantissa = true;
        ++i;
        while (i < size && isDigit(chars[i].unicode())) {
            mantissa = mantissa * 10.0L + static_cast<long double>(chars[i].unicode() - u'0');
            ++fractionDigits;
            ++i;
        }
    }
    if (!seenMantissa)
        throwAmountError(text);

    // Exponent: the digits may be many; the value saturates far beyond any
    // power that keeps a non-zero mantissa in range, and far beyond any count
    // of fraction digits a text can hold.
    long long exponent = 0;
    if (i < size && (chars[i].unicode() == u'E' || chars[i].unicode() == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < size && (chars[i].unicode() == u'+' || chars[i].unicode() == u'-')) {
            negativeExponent = chars[i].unicode() == u'-';
            ++i;
        }
        constexpr long long kSaturated = 1LL << 40;
        while (i < size && isDigit(chars[i].unicode())) {
            if (exponent < kSaturated)
                exponent = exponent * 10 + (chars[i].unicode() - u'0');
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }

    while (i < size && chars[i].unicode() == u' ')
        ++i;
    if (i != size)
        throwAmountError(text);

    const long double magnitude = scaleByPow10(mantissa, exponent - fractionDigits);
    if (!std::isfinite(magnitude))
        throwAmountError(text);
    return negative ? -magnitude : magnitude;
}

// ---------------------------------------------------------------------------
// General number format

QString formatGeneral(long double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return QStringLiteral("INF");
    if (value == 0.0L)
        return QStringLiteral("0");

    constexpr int kShownDigits = 15;
    DecimalForm form = decimalForm(std::fabs(value));
    // Only the 16th of the 18 digits decides the rounding to 15.
    if (form.digits[kShownDigits] >= '5')
        roundUpAt(form, kShownDigits);
    else
        form.count = kShownDigits;
    dropTrailingZeros(form);

    const QChar decimal = g_separators.decimal;
    const int n = form.exponent;
    TextBuffer out;
    if (value < 0.0L)
        out.append(u'-');
    if (n >= -3 && n <= 15) {
        if (n >= 1) {
            for (int k = 0; k < n; ++k)
                out.appendAscii(k < form.count ? form.digits[k] : '0');
            if (form.count > n) {
                out.append(decimal);
                for (int k = n; k < form.count; ++k)
                    out.appendAscii(form.digits[k]);
            }
        } else {
            out.append(u'0');
            out.append(decimal);
            for (int k = 0; k < -n; ++k)
                out.append(u'0');
            for (int k = 0; k < form.count; ++k)
                out.appendAscii(form.digits[k]);
        }
    } else {
        out.appendAscii(form.digits[0]);
        if (form.count > 1) {
            out.append(decimal);
            for (int k = 1; k < form.count; ++k)
                out.appendAscii(form.digits[k]);
        }
        out.append(u'E');
        int power = n - 1;
        if (power < 0) {
            out.append(u'-');
            power = -power;
        }
        char exponentDigits[8];
        const std::to_chars_result r =
            std::to_chars(exponentDigits, exponentDigits + sizeof exponentDigits, power);
        for (const char *p = exponentDigits; p != r.ptr; ++p)
            out.appendAscii(*p);
    }
    return out.toString();
}

// ---------------------------------------------------------------------------
// Pattern number format
//
// The pattern language: "#" is a digit place that writes a digit only where
// the number has one, "0" a digit place that always writes one (a leading or
// trailing zero if need be); the leftmost integer place also takes every
// further integer digit. A "," anywhere turns on grouping of the whole integer
// part by threes with the thousands separator. The first "." separates the
// integer places from the decimal places and writes the decimal separator
// when a decimal digit follows. Text between double or between single quotes
// is copied without its quotes; any other character is copied as it stands.
// The value is rounded to the number of decimal places, halves away from
// zero, deciding on the value rounded to 18 significant digits. An empty
// pattern, an infinity or a NaN are written in the general number format.

namespace {

struct PatternLayout
{
    int integerPlaces = 0;
    int minIntegerDigits = 0; // from the first integer "0" to the last integer place
    int decimalPlaces = 0;
    int minDecimalDigits = 0; // up to the last decimal "0"
    bool grouping = false;
};

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

// The text of the quoted part opened at 'open', without its quotes, and the
// index just past it (a quote that is never closed runs to the end).
struct Quoted
{
    QStringView text;
    qsizetype next;
};

Quoted quotedAt(QStringView pattern, qsizetype open)
{
    const qsizetype close = pattern.indexOf(pattern.at(open), open + 1);
    if (close < 0)
        return {pattern.mid(open + 1), pattern.size()};
    return {pattern.mid(open + 1, close - open - 1), close + 1};
}

PatternLayout layoutOf(const QString &pattern)
{
    PatternLayout layout;
    int firstIntegerZero = -1;
    bool inDecimals = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (isQuote(c)) {
            i = quotedAt(pattern, i).next;
            continue;
        }
        if (c == u'#' || c == u'0') {
            if (inDecimals) {
                ++layout.decimalPlaces;
                if (c == u'0')
                    layout.minDecimalDigits = layout.decimalPlaces;
            } else {
                if (c == u'0' && firstIntegerZero < 0)
                    firstIntegerZero = layout.integerPlaces;
                ++layout.integerPlaces;
            }
        } else if (c == u',') {
            layout.grouping = true;
        } else if (c == u'.') {
            inDecimals = true;
        }
        ++i;
    }
    if (firstIntegerZero >= 0)
        layout.minIntegerDigits = layout.integerPlaces - firstIntegerZero;
    return layout;
}

// The digits a value shows in a pattern's places: rounded to the decimal
// places, halves away from zero, deciding on the 18-digit form; at least the
// pattern's minimum integer digits; decimalCount of the decimal digits shown
// (the trailing zeros beyond the pattern's minimum left out).
struct PatternDigits
{
    QString integer;
    QString decimals;
    qsizetype decimalCount = 0;
    bool negative = false;
};

PatternDigits roundedDigits(long double value, const PatternLayout &layout)
{
    PatternDigits digits;
    if (value != 0.0L) {
        DecimalForm form = decimalForm(std::fabs(value));
        const int kept = form.exponent + layout.decimalPlaces;
        if (kept < 0) {
            form.count = 0;
        } else if (kept < form.count) {
            if (form.digits[kept] >= '5') {
                roundUpAt(form, kept); // with kept == 0 this gives one unit of the last place
            } else {
                form.count = kept;
            }
        }
        dropTrailingZeros(form);
        if (form.count > 0) {
            digits.negative = value < 0.0L;
            const int n = form.exponent;
            for (int k = 0; k < n; ++k)
                digits.integer.append(QLatin1Char(k < form.count ? form.digits[k] : '0'));
            for (int k = 0; k < layout.decimalPlaces; ++k) {
                const int index = n + k;
                digits.decimals.append(
                    QLatin1Char(index >= 0 && index < form.count ? form.digits[index] : '0'));
            }
        }
    }
    while (digits.integer.size() < layout.minIntegerDigits)
        digits.integer.prepend(QChar(u'0'));
    if (digits.decimals.isEmpty())
        digits.decimals.fill(QChar(u'0'), layout.decimalPlaces);
    digits.decimalCount = digits.decimals.size();
    while (digits.decimalCount > layout.minDecimalDigits &&
           digits.decimals.at(digits.decimalCount - 1) == u'0')
        --digits.decimalCount;
    return digits;
}

// The pattern with the digits in their places, right-aligned on the integer
// places.
QString writePattern(const QString &pattern, const PatternLayout &layout, const PatternDigits &digits)
{
    const Separators seps = g_separators;
    const qsizetype integerCount = digits.integer.size();
    QString out;
    out.reserve(pattern.size() + integerCount + integerCount / 3 + digits.decimalCount + 2);
    bool signWritten = !digits.negative;
    auto writeSign = [&] {
        if (!signWritten) {
            out.append(u'-');
            signWritten = true;
        }
    };
    auto writeIntegerDigit = [&](qsizetype index) {
        out.append(digits.integer.at(index));
        const qsizetype digitsToTheRight = integerCount - 1 - index;
        if (layout.grouping && digitsToTheRight > 0 && digitsToTheRight % 3 == 0)
            out.append(seps.thousands);
    };
    int integerPlace = 0;
    int decimalPlace = 0;
    bool inDecimals = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (isQuote(c)) {
            const Quoted quoted = quotedAt(pattern, i);
            out.append(quoted.text);
            i = quoted.next;
            continue;
        }
        if (c == u'#' || c == u'0') {
            writeSign();
            if (inDecimals) {
                if (decimalPlace < digits.decimalCount)
                    out.append(digits.decimals.at(decimalPlace));
                ++decimalPlace;
            } else {
                const qsizetype index = integerCount - layout.integerPlaces + integerPlace;
                if (integerPlace == 0) {
                    for (qsizetype k = 0; k <= index; ++k)
                        writeIntegerDigit(k);
                } else if (index >= 0) {
                    writeIntegerDigit(index);
                }
                ++integerPlace;
            }
        } else if (c == u'.' && !inDecimals) {
            writeSign();
            inDecimals = true;
            if (digits.decimalCount > 0)
                out.append(seps.decimal);
        } else if (c != u',') {
            out.append(c);
        }
        ++i;
    }
    return out;
}

} // namespace

QString formatPattern(const QString &pattern, long double value)
{
    if (pattern.isEmpty() || !std::isfinite(value))
        return formatGeneral(value);
    const PatternLayout layout = layoutOf(pattern);
    return writePattern(pattern, layout, roundedDigits(value, layout));
}

// ---------------------------------------------------------------------------
// Percent text and truncation

QString percentText(std::int32_t value)
{
    return QString::number(value) + QLatin1Char('%');
}

long double truncateWhole(long double value)
{
    return std::trunc(value);
}

// ---------------------------------------------------------------------------
// Separators

Separators separators()
{
    return g_separators;
}

void setSeparators(Separators s)
{
    g_separators = s;
}

namespace {
// The separators the program starts with.
[[maybe_unused]] const bool kSeparatorsSeamRegistered = registerSeamReset([] {
    setSeparators({kDefaultDecimal, kDefaultThousands});
});
} // namespace

Separators separatorsFrom(const QString &decimalPoint, const QString &groupSeparator)
{
    return Separators{decimalPoint.size() == 1 ? decimalPoint.at(0) : kDefaultDecimal,
                      groupSeparator.size() == 1 ? groupSeparator.at(0) : kDefaultThousands};
}

Separators separatorsFrom(const QLocale &locale)
{
    return separatorsFrom(locale.decimalPoint(), locale.groupSeparator());
}

namespace {
LocaleSource &localeSource()
{
    static LocaleSource source;
    return source;
}
} // namespace

void setLocaleSource(LocaleSource source)
{
    localeSource() = std::move(source);
}

namespace {
// The system's locale back.
[[maybe_unused]] const bool kLocaleSeamRegistered = registerSeamReset([] { setLocaleSource({}); });
} // namespace

void refreshSeparators()
{
    // The user's locale as Qt reports it. On Linux that is the environment
    // the program was started with (LC_ALL, LC_NUMERIC, LANG): no desktop
    // tells a running program that the number format changed, so a change
    // takes effect at the next start. The refresh on QEvent::LocaleChange
    // stands in for such an announcement.
    setSeparators(separatorsFrom(localeSource() ? localeSource()() : QLocale::system()));
}

} // namespace kassando
