// The words the journal window and its export put on a closing: the écart
// with its word and its sign, the business day, and the line of totals
// under the list. Colour only helps: every text says the écart in words.
#pragma once

#include "journal/ClosingNumber.h"
#include "journal/JournalQuery.h"
#include "numbers/Money.h"

#include <QDate>
#include <QString>

namespace kassando::journal {

class JournalTexts
{
public:
    // The écart's word alone: "Manquant", "Excédent" or "Caisse juste".
    static QString ecartWord(Cents ecart);
    // The écart as the list shows it, word and sign: "Manquant −4,50 €",
    // "Excédent +12,30 €", "Caisse juste".
    static QString ecartCell(Cents ecart);
    // What an écart beyond the tolerance adds: "hors tolérance".
    static QString beyondTolerance();
    // The écart as a screen reader says it, the closing's own words:
    // "Manquant de 4,50 €", "Excédent de 12,30 €", "Caisse juste".
    static QString ecartSpoken(Cents ecart);

    // What a reprinted or recopied bordereau says at its top: "Copie de la
    // clôture n° 2027-000042".
    static QString copyOf(const ClosingNumber &number);

    // The business day as the list shows it: "02/01/2027".
    static QString day(const QDate &day);

    // The line under the list, the current closings counted and summed, the
    // corrected ones among those shown counted apart: "12 clôtures · somme
    // des écarts : −4,50 € · 3 manquants · 1 corrigée"; "Aucune clôture"
    // for none.
    static QString totals(const JournalTotals &totals);
};

} // namespace kassando::journal
