/*
 * Turns the leading 60 bits of a digest into a dashed code, brings a typed code to that same form,
 * and compares the two as strings.
 */
#include "journal/CheckCode.h"

namespace kassando::journal {

namespace {

const QString kAlphabet = QStringLiteral("0123456789ABCDEFGHJKMNPQRSTVWXYZ");
constexpr int kCharacters = CheckCode::kBits / 5;
constexpr int kGroup = 4;

} // namespace

QString CheckCode::of(const QString &digest)
{
    bool ok = false;
    // The first 15 hexadecimal digits: 60 bits.
    const quint64 bits = digest.left(kBits / 4).toULongLong(&ok, 16);
    if (digest.size() < kBits / 4 || !ok)
        return {};
    QString code;
    for (int i = kCharacters - 1; i >= 0; --i) {
        // Highest five bits first: i = 11 shifts by 55, i = 0 by nothing. The dashes follow i = 8
        // and i = 4.
        code += kAlphabet.at(static_cast<qsizetype>((bits >> (5 * i)) & 0x1f));
        if (i > 0 && i % kGroup == 0)
            code += u'-';
    }
    return code;
}

QString CheckCode::normalized(const QString &typed)
{
    QString plain;
    for (QChar c : typed.toUpper()) {
        if (c.isSpace() || c == u'-' || c == QChar(0x2010) || c == QChar(0x2011) || c == QChar(0x2013))
            continue;
        if (c == u'O')
            c = u'0';
        else if (c == u'I' || c == u'L')
            c = u'1';
        if (!kAlphabet.contains(c))
            return {};
        plain += c;
    }
    if (plain.size() != kCharacters)
        return {};
    // Works from the back, at 8 then at 4, so that an inserted dash does not shift the next place.
    for (qsizetype at = plain.size() - kGroup; at > 0; at -= kGroup)
        plain.insert(at, u'-');
    return plain;
}

bool CheckCode::matches(const QString &typed, const QString &digest)
{
    const QString code = of(digest);
    // Unusable input on both sides would give two equal empty strings, hence the first test.
    return !code.isEmpty() && normalized(typed) == code;
}

} // namespace kassando::journal
