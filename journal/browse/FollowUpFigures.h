// Suivi's figures: for a period and the tills chosen, one line per till and
// one per cashier ("Compté par"), from the current closings only (a closing
// a later one corrects is left out, its correction counted in its place).
#pragma once

#include "journal/JournalQuery.h"
#include "journal/browse/FollowUpSettings.h"

#include <QStringList>

#include <vector>

namespace kassando::journal {

class Journal;

struct FollowUpLine
{
    enum class Kind
    {
        Till,    // Caisse
        Cashier, // Compté par
    };
    Kind kind = Kind::Till;
    QString name;
    std::int64_t closings = 0;
    Cents ecartSum = 0;
    std::int64_t shortages = 0;
    std::int64_t surpluses = 0;
    Cents largestShortage = 0; // the most negative écart (≤ 0); 0 when no shortage
    std::int64_t beyondTolerance = 0;

    // The mean écart to the cent, halves away from zero; 0 without closings.
    Cents meanEcart() const;
    // Adds one current closing's écart.
    void add(Cents ecart, const FollowUpSettings &settings);
};

// What Suivi is asked for: the business days (null bounds: no bound) and
// the tills (empty: every till).
struct FollowUpScope
{
    QDate from;
    QDate to;
    QStringList tills;

    bool takes(const JournalRow &row) const { return tills.isEmpty() || tills.contains(row.till); }
    JournalFilter filter() const;
};

struct FollowUpFigures
{
    std::vector<FollowUpLine> tills;    // sorted by name
    std::vector<FollowUpLine> cashiers; // sorted by name; an empty "Compté par" as "(non renseigné)"

    // Reads the journal once. Throws the journal's error when it cannot.
    static FollowUpFigures compute(const Journal &journal, const FollowUpScope &scope,
                                   const FollowUpSettings &settings);

    // The name a closing without "Compté par" is counted under.
    static QString unnamedCashier();
};

} // namespace kassando::journal
