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
#pragma once

#include "base/Error.h"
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

using Cents = std::int64_t;
using Counts = std::array<std::int64_t, 15>; // screen order: 1 cent ... 500 euros
static_assert(std::tuple_size_v<Counts> == kRowCount);

// "1 413,76 €": the program's one money format (numbers/Money.h).
using kassando::formatMoney;

// The error of a closing that cannot be worked out: a French message saying
// what is wrong, shown as the program shows its other errors.
class EClosingError : public Error
{
public:
    using Error::Error;
};

// ---- Denominations in cents ------------------------------------------------------

// The face value of a row in cents: 1, 2, 5 ... 50000.
Cents faceCents(std::size_t row);

// Whether a row is a note (5 euros and up) or a coin.
bool isNote(std::size_t row);

// ---- Typed amounts ------------------------------------------------------------------

// The largest amount a cashier may type: 999 999 999,99 €.
inline constexpr Cents kMaxTypedAmount = 99'999'999'999;

// What a cashier types for an amount: "150", "150,5", "150,50", "1 500,00 €",
// "1500.00"; the thousands apart by a space, U+00A0 or U+202F, in groups of
// three; a comma or a point before at most two decimals; the euro sign at
// the end, with or without a space before it. Throws EConvertError, the
// program's conversion error, with a French message naming the text for
// anything else: an empty text, letters, two separators, more than two
// decimals, a sign, more than kMaxTypedAmount.
Cents parseMoney(const QString &text);

// ---- Amounts in words -------------------------------------------------------------

// The amount in French words, as a bordereau writes it, in the traditional
// spelling: "mille quatre cent treize euros et soixante-seize centimes",
// "zéro euro", "un million d'euros", "cinquante centimes". Below zero,
// "moins " comes first.
QString amountInWords(Cents amount);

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

// ---- The float kept for tomorrow ------------------------------------------------------------

struct FloatSplit
{
    Counts keep; // the pieces left in the drawer, by row
    Counts bank; // the rest, taken to the bank

    friend bool operator==(const FloatSplit &, const FloatSplit &) = default;
};

// The largest float the split works out: 100 000,00 €.
inline constexpr Cents kMaxFloat = 10'000'000;

// The float made exactly of the pieces counted, keeping as few 500-euro
// notes as possible, then as few 200s, and so on down to the 1-cent coin:
// of all the exact ways, the one that sends the largest pieces to the bank.
// No value when no exact way exists (a negative float or one above the
// whole count included). Throws EClosingError for a negative count and for
// a float above kMaxFloat that the count could hold.
std::optional<FloatSplit> splitFloat(const Counts &counted, Cents floatToKeep);

// The amounts nearest to a float that the pieces counted make exactly.
struct NearAmounts
{
    Cents below = 0; // the largest exact amount under the float
    Cents above = 0; // the smallest exact amount over it

    friend bool operator==(const NearAmounts &, const NearAmounts &) = default;
};

// For a float between zero and the whole count that no way makes exactly:
// the nearest amounts below and above it that can be made. No value when
// the float can be made exactly or lies outside that range. Throws as
// splitFloat.
std::optional<NearAmounts> nearAmounts(const Counts &counted, Cents floatToKeep);

// Both at once, from one working out: the split, or the nearest amounts,
// or neither for a float outside zero ... the whole count.
struct FloatOutcome
{
    std::optional<FloatSplit> split;
    std::optional<NearAmounts> near;
};
FloatOutcome workOutFloat(const Counts &counted, Cents floatToKeep);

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
