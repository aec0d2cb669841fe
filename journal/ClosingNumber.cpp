/*
 * Writes a closing's number as year and serial, alone or after a French phrase, and reads such
 * text back into a number.
 */
#include "journal/ClosingNumber.h"

#include <QRegularExpression>

namespace kassando::journal {

QString ClosingNumber::text() const
{
    return QStringLiteral("%1-%2").arg(year, 4, 10, QChar(u'0')).arg(serial, 6, 10, QChar(u'0'));
}

QString ClosingNumber::label() const
{
    // A no-break space keeps "n°" with its number.
    return QStringLiteral("Clôture n°") + QChar(0x00A0) + text();
}

QString ClosingNumber::inSentence() const
{
    return QStringLiteral("clôture n°") + QChar(0x00A0) + text();
}

std::optional<ClosingNumber> ClosingNumber::parse(const QString &text)
{
    // Unicode properties let \s match the no-break space that label() writes. A serial of at most
    // eighteen digits fits in 64 bits.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(?:Clôture\s+n°\s*)?(\d{4})-(\d{6,18})\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    ClosingNumber number;
    number.year = match.captured(1).toInt();
    bool ok = false;
    number.serial = match.captured(2).toLongLong(&ok);
    // The pattern lets zeros through: "2026-000000" matches it and is refused here.
    if (!ok || number.serial < 1 || number.year < 1)
        return std::nullopt;
    return number;
}

} // namespace kassando::journal
