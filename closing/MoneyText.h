// What a cashier types for an amount, read into whole cents, and an amount
// written in French words (both defined in MoneyText.cpp).
#pragma once

#include "numbers/Money.h"

#include <QString>

namespace kassando::closing {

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
// "zéro euro", "un million d’euros", "cinquante centimes". Below zero,
// "moins " comes first.
QString amountInWords(Cents amount);

} // namespace kassando::closing
