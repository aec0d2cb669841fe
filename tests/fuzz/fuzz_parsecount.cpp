// libFuzzer target: the count parse on any text, under both decimal
// separators. It must never crash; it either rejects the text with the
// count message naming the whole text, or gives exactly the count that a
// plain reading of the count grammar gives.
#include "tests/fuzz/FuzzText.h"

#include <optional>

using namespace kassando;
using kassando::fuzz::fail;

namespace {

bool isDecimalDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(QChar c)
{
    return isDecimalDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Digits without their leading zeros ("0" stays "0").
QStringView significant(QStringView digits)
{
    qsizetype i = 0;
    while (i + 1 < digits.size() && digits[i] == u'0')
        ++i;
    return digits.mid(i);
}

// The count grammar read the plain way: leading blanks, then a hexadecimal
// prefix and at most eight significant hex digits, or an optional sign and
// decimal digits within the 32-bit range; nothing after.
std::optional<std::int32_t> referenceCount(const QString &text)
{
    QStringView rest(text);
    while (!rest.isEmpty() && rest.front() == u' ')
        rest = rest.mid(1);
    for (const QStringView prefix :
         {QStringView(u"0x"), QStringView(u"0X"), QStringView(u"$"), QStringView(u"x"), QStringView(u"X")}) {
        if (!rest.startsWith(prefix))
            continue;
        const QStringView digits = rest.mid(prefix.size());
        if (digits.isEmpty())
            return std::nullopt;
        for (const QChar c : digits)
            if (!isHexDigit(c))
                return std::nullopt;
        const QStringView value = significant(digits);
        if (value.size() > 8)
            return std::nullopt;
        bool ok = false;
        const std::uint32_t bits = value.toUInt(&ok, 16);
        if (!ok)
            fail("reference: hex digits not read", text);
        return static_cast<std::int32_t>(bits);
    }
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == u'+' || rest.front() == u'-')) {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    if (rest.isEmpty())
        return std::nullopt;
    for (const QChar c : rest)
        if (!isDecimalDigit(c))
            return std::nullopt;
    const QStringView value = significant(rest);
    if (value.size() > 10)
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (const QChar c : value)
        magnitude = magnitude * 10 + (c.unicode() - u'0');
    const std::int64_t count = negative ? -magnitude : magnitude;
    if (count < INT32_MIN || count > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(count);
}

void check(const QString &text)
{
    const std::optional<std::int32_t> expected = referenceCount(text);
    try {
        const std::int32_t count = parseCount(text);
        if (!expected)
            fail("a text outside the count grammar was accepted", text);
        if (count != *expected)
            fail("the count differs from the grammar's", text);
    } catch (const EConvertError &e) {
        if (expected)
            fail("a count was rejected", text);
        if (e.message() !=
            QStringLiteral("'") + text + QStringLiteral("' n'est pas une valeur entière correcte"))
            fail("the message does not name the whole text", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::textOf(data, size);
    setSeparators(fuzz::kPointSettings);
    check(text);
    setSeparators(fuzz::kCommaSettings);
    check(text);
    return 0;
}
