/*
 * Builds the French lines that tie a closing to others, each a fixed phrase followed by
 * ClosingNumber::inSentence(). The links overload for a recorded closing starts from the lines of
 * the other one and adds the check code computed from its digest.
 */
#include "journal/ClosingMarks.h"

#include "journal/CheckCode.h"

#include "journal/Journal.h"

namespace kassando::journal {

QString ClosingMarks::copyOf(const ClosingNumber &number)
{
    return QStringLiteral("Copie de la ") + number.inSentence();
}

QString ClosingMarks::corrects(const ClosingNumber &number)
{
    return QStringLiteral("Corrige la ") + number.inSentence();
}

QString ClosingMarks::correctedBy(const ClosingNumber &number)
{
    return QStringLiteral("Corrigée par la ") + number.inSentence();
}

QStringList ClosingMarks::links(const std::optional<ClosingNumber> &correctsNumber,
                                const std::optional<ClosingNumber> &correctedByNumber)
{
    QStringList lines;
    if (correctsNumber)
        lines << corrects(*correctsNumber);
    if (correctedByNumber)
        lines << correctedBy(*correctedByNumber);
    return lines;
}

QString ClosingMarks::checkCode(const QString &code)
{
    return u"Code de contrôle\u202F: " + code;
}

QStringList ClosingMarks::links(const RecordedClosing &recorded)
{
    QStringList lines = links(recorded.corrects, recorded.correctedBy);
    // The code is empty when the digest is too short or not hexadecimal; its line is then left
    // out.
    if (const QString code = CheckCode::of(recorded.digest); !code.isEmpty())
        lines << checkCode(code);
    return lines;
}

} // namespace kassando::journal
