// What the journal window asks of the journal: a filter, the rows it
// shows (one per closing, newest first), a page of them, and the totals of
// everything the filter selects.
#pragma once

#include "closing/Closing.h"
#include "journal/ClosingNumber.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace kassando::journal {

// A closing is current unless a later closing corrects it; a correction of
// a correction leaves only the last one current. A corrected closing stays
// in the journal and in the list, but no total counts it.
struct JournalFilter
{
    enum class Scope
    {
        All,     // every closing, corrected or not
        Current, // the current closings only: what the journal window shows by default
    };

    QDate from;               // first business day, inclusive; null: no lower bound
    QDate to;                 // last business day, inclusive; null: no upper bound
    QString till;             // one till (Caisse) by its exact name; empty: every till
    QString shop;             // one shop (Établissement); empty: every shop
    Scope scope = Scope::All; // which closings, current or all
};

// One line of the journal: what the list shows of a closing, no more.
struct JournalRow
{
    ClosingNumber number;
    std::optional<ClosingNumber> corrects; // the closing this one corrects
    QDate day;
    QString shop;
    QString till;
    QString countedBy;                        // "Compté par"
    Cents counted = 0;                        // compté
    Cents expected = 0;                       // attendu
    Cents ecart = 0;                          // counted − expected: below zero a shortage
    Cents floatKept = 0;                      // fond conservé
    Cents bank = 0;                           // remise en banque
    QDateTime recordedAt;                     // by the recording till's clock, with its offset from UTC
    std::optional<ClosingNumber> correctedBy; // the newest closing that corrects this one; none: current

    bool isCurrent() const { return !correctedBy; }
};

// A page of rows, newest first. Pass the last row's number of one page as
// `before` of the next: pages stay put while other tills record.
struct JournalPage
{
    std::optional<ClosingNumber> before; // only closings numbered below; none: from the newest
    int limit = 200;
};

// The closings a filter selects, and the figures of the current ones
// among them: a corrected closing is counted in `closings` and in
// `corrected`, never in a sum.
struct JournalTotals
{
    std::int64_t closings = 0;  // every closing the filter selects (the list's rows)
    std::int64_t corrected = 0; // those of them a later closing corrects
    std::int64_t current() const { return closings - corrected; }
    Cents counted = 0;
    Cents expected = 0;
    Cents ecartSum = 0;         // sum of the écarts
    std::int64_t shortages = 0; // closings with an écart below zero
    Cents shortageSum = 0;      // their écarts summed (≤ 0)
    std::int64_t surpluses = 0; // closings with an écart above zero
    Cents surplusSum = 0;       // (≥ 0)
    Cents floatKept = 0;
    Cents bank = 0;
};

} // namespace kassando::journal
