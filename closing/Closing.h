// The closing of a till: the money rules, headless, on Qt Core alone.
//
// A closing starts from the fifteen counts of the counting sheet and what
// the cashier enters beside them (the shop, the till, the day, the float to
// keep for tomorrow, the amount the register expects, the names and the
// observations). From these it works out the totals, the écart (counted
// minus expected), which pieces stay in the drawer as the float and which go
// to the bank. Every amount is whole cents in a 64-bit integer; nothing here
// is floating point.
//
// Closing is the one value of a whole closing: the window shows it, the
// bordereau prints it, the copy puts it on the clipboard and the journal
// records it.
//
// This header declares what Closing.cpp defines. The float split is in
// FloatSplit.h, typed amounts and amounts in words in MoneyText.h, the
// table of lines in ClosingTable.h and the sentences in ClosingWords.h.
#pragma once

#include "closing/Counts.h"
#include "closing/FloatSplit.h"
#include "numbers/Denominations.h"
#include "numbers/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kassando::closing {

// ---- Denominations in cents ------------------------------------------------------

// The face value of a row in cents: 1, 2, 5 ... 50000.
Cents faceCents(std::size_t row);

// Whether a row is a note (5 euros and up) or a coin.
bool isNote(std::size_t row);

// ---- Reading the count -------------------------------------------------------------

// The fifteen counts as the counting sheet shows them, read with the
// program's count rules: throws their conversion error (EConvertError) for
// the first text they reject, and EClosingError naming the row for a
// negative count.
Counts readCounts(const std::array<QString, kRowCount> &texts);

// Throws EClosingError naming the first row whose count is negative.
void checkCounts(const Counts &counts);

// ---- Totals and écart ------------------------------------------------------------------

struct Totals
{
    Cents coins = 0; // the eight coins together
    Cents notes = 0; // the seven notes together
    Cents all = 0;   // the whole count

    friend bool operator==(const Totals &, const Totals &) = default;
};

// The totals of a count. Throws EClosingError for a negative count.
Totals totals(const Counts &counts);

enum class Balance
{
    Exact,    // "Caisse juste"
    Surplus,  // more counted than expected
    Shortage, // less counted than expected
};

// The écart is counted − expected.
Balance balanceOf(Cents difference);

// "Caisse juste", "Excédent de 12,30 €", "Manquant de 4,50 €".
QString differenceText(Cents difference);

// The same in words: "Caisse juste", "Excédent de douze euros et trente
// centimes", "Manquant de quatre euros et cinquante centimes".
QString differenceInWords(Cents difference);

// Throws EClosingError with a French message when a float cannot be asked
// of a count: below zero, larger than the count, or above kMaxFloat.
void checkFloat(Cents floatToKeep, const Totals &counted);

// ---- A whole closing ------------------------------------------------------------------

// A closing as the cashier entered it.
struct Entry
{
    QString shop;          // "Établissement"
    QString till;          // "Caisse"
    QDate day;             // "Journée": the day the till is closed for
    QDateTime moment;      // when the closing was made, as the bordereau prints it
    Cents floatToKeep = 0; // "Fond de caisse à conserver"
    Cents expected = 0;    // "Montant attendu": what the register's Z ticket says
    QString countedBy;     // "Compté par"
    QString verifiedBy;    // "Vérifié par"
    QString observations;  // "Observations", any lines
    Counts counts{};       // the fifteen counts as read from the sheet, screen order

    friend bool operator==(const Entry &, const Entry &) = default;
};

// A closing: what was entered and what follows from it.
class Closing
{
public:
    // Works the closing out. Throws EClosingError for a negative count and
    // for a float that cannot be asked of the count (checkFloat).
    explicit Closing(Entry entry);

    const Entry &entry() const { return m_entry; }
    const Totals &totals() const { return m_totals; }
    Cents counted() const { return m_totals.all; }
    Cents difference() const { return m_totals.all - m_entry.expected; } // the écart
    Balance balance() const { return balanceOf(difference()); }

    // The split when the float can be made exactly; otherwise the nearest
    // amounts that can (exactly one of the two has a value).
    const std::optional<FloatSplit> &split() const { return m_split; }
    const std::optional<NearAmounts> &near() const { return m_near; }

    // What the float and the deposit come to, by rows and in all: the split's
    // when there is one; without one, nothing is kept and nothing deposited.
    Cents keptAmount() const;
    Cents bankAmount() const;
    Cents bankCoins() const; // the coins of the deposit, as one total
    Cents bankNotes() const;

    friend bool operator==(const Closing &, const Closing &) = default;

private:
    Entry m_entry;
    Totals m_totals;
    std::optional<FloatSplit> m_split;
    std::optional<NearAmounts> m_near;
};

} // namespace kassando::closing
