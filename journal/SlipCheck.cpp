/*
 * Holds the number and the check code typed from a slip against the journal, stopping at the first
 * test that fails. The forms of both are tested before the journal is read, so a typing mistake
 * gets its own answer and costs no search.
 */
#include "journal/SlipCheck.h"

#include "journal/CheckCode.h"
#include "journal/Journal.h"

namespace kassando::journal {

SlipCheck::Answer SlipCheck::check(const Journal &journal, const QString &numberText, const QString &code)
{
    const std::optional<ClosingNumber> number = ClosingNumber::parse(numberText);
    if (!number)
        return {Verdict::BadNumber,
                QStringLiteral("Tapez le numéro de la clôture comme le bordereau l\u2019imprime, par exemple "
                               "2027-000042.")};
    if (CheckCode::normalized(code).isEmpty())
        return {Verdict::BadCode,
                QStringLiteral("Tapez le code de contrôle du bordereau\u202F: douze lettres "
                               "et chiffres, par exemple K7QM-2XTA-9PLC.")};
    const std::optional<RecordedClosing> recorded = journal.find(*number);
    if (!recorded)
        return {Verdict::NotInJournal,
                u"Le bordereau de la " + number->inSentence() +
                    u" ne correspond pas au journal\u202F: le journal n\u2019a pas de clôture de ce numéro."};
    // Matched against the digest recorded with the closing. The code goes in as typed; its
    // normalized form above served only to test its shape.
    if (!CheckCode::matches(code, recorded->digest))
        return {Verdict::Different,
                u"Le bordereau de la " + number->inSentence() +
                    u" ne correspond pas au journal\u202F: la clôture que le journal garde sous ce numéro "
                    u"n\u2019est pas celle que ce papier a imprimée."};
    return {Verdict::Conforming,
            u"Le bordereau de la " + number->inSentence() + u" est conforme au journal."};
}

} // namespace kassando::journal
