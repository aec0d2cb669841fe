/*
 * Builds the French wording for closings from amounts, dates and counts, holding no state. The
 * words for a zero écart and for speech come from closing::differenceText(), and the copy line
 * from ClosingMarks, so these match the wording used there. Amounts go through formatMoney(), with
 * the plus sign added here.
 */
#include "journal/browse/JournalTexts.h"

#include "closing/Closing.h"
#include "journal/ClosingMarks.h"

namespace kassando::journal {

namespace {

const QString kShortage = QStringLiteral("Manquant");
const QString kSurplus = QStringLiteral("Excédent");
const QChar kPlusSign = u'+';
const QString kSeparator = QStringLiteral(" · ");

// "1 clôture", "3 clôtures" (French takes the singular below two).
QString counted(std::int64_t n, const QString &singular, const QString &plural)
{
    // Zero takes the singular too: "0 manquant".
    return formatCount(n) + u' ' + (n < 2 ? singular : plural);
}

} // namespace

QString JournalTexts::ecartWord(Cents ecart)
{
    return ecart < 0 ? kShortage : ecart > 0 ? kSurplus : closing::differenceText(0);
}

QString JournalTexts::ecartCell(Cents ecart)
{
    // A zero écart is given in words alone, with neither sign nor amount.
    if (ecart == 0)
        return closing::differenceText(0);
    // formatMoney writes the minus sign; a surplus gets its plus.
    const QString amount = ecart > 0 ? kPlusSign + formatMoney(ecart) : formatMoney(ecart);
    return ecartWord(ecart) + u' ' + amount;
}

QString JournalTexts::beyondTolerance()
{
    return QStringLiteral("hors tolérance");
}

QString JournalTexts::ecartSpoken(Cents ecart)
{
    return closing::differenceText(ecart);
}

QString JournalTexts::copyOf(const ClosingNumber &number)
{
    return ClosingMarks::copyOf(number);
}

QString JournalTexts::day(const QDate &day)
{
    // The pattern is fixed, whatever the computer's locale; a null date gives an empty text.
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

QString JournalTexts::totals(const JournalTotals &totals)
{
    // Tests the closings shown, corrected ones included, so a list holding nothing but corrected
    // closings still gets the full line. Further down, a sum of zero gets no plus sign, and the
    // corrected part is left out when there are none.
    if (totals.closings == 0)
        return QStringLiteral("Aucune clôture");
    // The current closings are counted and summed; the corrected ones shown
    // beside them are only counted apart.
    return counted(totals.current(), QStringLiteral("clôture"), QStringLiteral("clôtures")) + kSeparator +
           QStringLiteral("somme des écarts") + QChar(0x202F) + QStringLiteral(": ") +
           (totals.ecartSum > 0 ? kPlusSign + formatMoney(totals.ecartSum) : formatMoney(totals.ecartSum)) +
           kSeparator + counted(totals.shortages, QStringLiteral("manquant"), QStringLiteral("manquants")) +
           (totals.corrected > 0 ? kSeparator + counted(totals.corrected, QStringLiteral("corrigée"),
                                                        QStringLiteral("corrigées"))
                                 : QString());
}

} // namespace kassando::journal
