/*
 * Writes whole cents as text using integer arithmetic only, so no digit is lost to rounding. The
 * public functions choose the separators and the sign, and centsFigure() and groupedDigits() do
 * the work.
 */
#include "numbers/Money.h"

#include <cmath>

namespace kassando {

namespace {

// The magnitude as unsigned, so that the lowest value has one too.
std::uint64_t magnitude(std::int64_t value)
{
    // Unsigned subtraction wraps, so -5 gives 5 and the lowest value gives 2^63, which the signed
    // type cannot hold.
    return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                     : static_cast<std::uint64_t>(value);
}

QString groupedDigits(std::uint64_t value, QChar separator)
{
    const QString digits = QString::number(value);
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes in where a multiple of three digits remains: 12345 gets one before the
        // 3. A null separator turns grouping off.
        if (i > 0 && (digits.size() - i) % 3 == 0 && !separator.isNull())
            grouped.append(separator);
        grouped.append(digits.at(i));
    }
    return grouped;
}

QString centsFigure(Cents amount, QChar thousands, QChar decimal, QChar minus)
{
    const std::uint64_t m = magnitude(amount);
    const std::uint64_t cents = m % 100;
    QString text = groupedDigits(m / 100, thousands) + decimal;
    if (cents < 10)
        text.append(u'0');
    text.append(QString::number(cents));
    // The sign comes from the amount, as -4 cents has 0 whole euros and must still read "−0,04".
    return amount < 0 ? minus + text : text;
}

} // namespace

QString formatMoney(Cents amount)
{
    return formatMoneyFigure(amount) + kNoBreakSpace + QChar(0x20AC);
}

QString formatMoneyFigure(Cents amount)
{
    return centsFigure(amount, kThousandsSpace, u',', kMinusSign);
}

QString formatFrancs(Cents centimes)
{
    return formatMoneyFigure(centimes) + kNoBreakSpace + u'F';
}

QString formatCount(std::int64_t count)
{
    const QString digits = groupedDigits(magnitude(count), kThousandsSpace);
    return count < 0 ? kMinusSign + digits : digits;
}

QString plainDecimal(Cents amount)
{
    return plainDecimal(amount, u'.');
}

QString plainDecimal(Cents amount, QChar decimal)
{
    // No grouping and an ASCII hyphen, since programs may not read the typographic signs as part
    // of a number.
    return centsFigure(amount, QChar(), decimal, u'-');
}

Cents toCents(long double euros)
{
    // 0.125 becomes 12.5 and gives 13; -0.125 gives -13. The result must fit in 64 bits.
    return std::llroundl(euros * 100.0L);
}

} // namespace kassando
