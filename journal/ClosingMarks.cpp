#include "journal/ClosingMarks.h"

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

QStringList ClosingMarks::links(const RecordedClosing &recorded)
{
    return links(recorded.corrects, recorded.correctedBy);
}

} // namespace kassando::journal
