// The month's and the year's recap ("Récapitulatif du mois", "… de
// l’année"), as a cash book: one line per business day and till (counted,
// expected, écart, float kept, deposit) with the running total since
// 1 January, the totals of the period, the running total since 1 January at
// the period's end and the perpetual total since the journal's first
// closing, and the numbers of the first and the last closing included.
// Current closings only.
#pragma once

#include "journal/JournalQuery.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace kassando::journal {

class Journal;

struct RecapSums
{
    std::int64_t closings = 0;
    Cents counted = 0;
    Cents expected = 0;
    Cents ecart = 0;
    Cents floatKept = 0;
    Cents bank = 0;

    void add(const JournalRow &row);
    void add(const JournalTotals &totals);
    void add(const RecapSums &other);
    friend bool operator==(const RecapSums &, const RecapSums &) = default;
};

struct RecapLine
{
    QDate day;
    QString till;
    RecapSums sums;
    RecapSums sinceJanuary; // from 1 January to this line, this line included
};

struct CashRecap
{
    enum class Period
    {
        Month,
        Year,
    };
    Period period = Period::Month;
    QDate from; // the period's first and last day
    QDate to;
    QStringList tills;                  // empty: every till
    std::vector<RecapLine> lines;       // by day, then by till
    RecapSums total;                    // the period's
    RecapSums sinceJanuary;             // from 1 January to the period's last day
    RecapSums perpetual;                // from the journal's first closing to the period's last day
    std::optional<ClosingNumber> first; // the lowest and the highest number included
    std::optional<ClosingNumber> last;

    // "Récapitulatif du mois de janvier 2027", "Récapitulatif de l’année 2027".
    QString title() const;
    // "Toutes les caisses" or the tills' names.
    QString tillsText() const;

    // Read from the journal; throws the journal's error when it cannot.
    static CashRecap month(const Journal &journal, int year, int month, const QStringList &tills = {});
    static CashRecap year(const Journal &journal, int year, const QStringList &tills = {});
    static CashRecap read(const Journal &journal, Period period, QDate from, QDate to,
                          const QStringList &tills);
};

} // namespace kassando::journal
