// Money as it leaves the window: whole cents in a 64-bit integer, written the
// French way for paper, the clipboard and the journal.
//
// The counting sheet's own fields keep their number rules; these texts are
// for what a cashier reads away from the sheet: "1 413,76 €", two decimals
// after a comma, a narrow no-break space (U+202F) between thousands and a
// no-break space (U+00A0) before the euro sign; below zero a true minus
// sign (U+2212).
#pragma once

#include <QString>

#include <cstdint>

namespace kassando {

using Cents = std::int64_t;

inline constexpr QChar kThousandsSpace = QChar(0x202F); // narrow no-break space
inline constexpr QChar kNoBreakSpace = QChar(0x00A0);   // before the euro sign
inline constexpr QChar kMinusSign = QChar(0x2212);

// "1 413,76 €", "0,00 €", "−4,50 €".
QString formatMoney(Cents amount);

// The same without the currency sign: "1 413,76".
QString formatMoneyFigure(Cents amount);

// An amount in francs, as a reference beside the euros: "3 968,34 F".
QString formatFrancs(Cents centimes);

// A whole number with its thousands apart: "12 345", "−7".
QString formatCount(std::int64_t count);

// The amount as a plain decimal number a spreadsheet or a program reads in
// any locale: "1413.76", "-4.50", "0.00". Another decimal separator gives
// the number as a spreadsheet of a given locale reads it: a French one takes
// the comma, "1413,76".
QString plainDecimal(Cents amount, QChar decimalSeparator = u'.');

// An amount in euros (a figure of the counting sheet) to the nearest cent,
// halves away from zero.
Cents toCents(long double euros);

} // namespace kassando
