// The float kept for tomorrow: which of the pieces counted stay in the
// drawer and which go to the bank, or the nearest amounts that can be kept
// (defined in FloatSplit.cpp, with the proof of its rule).
#pragma once

#include "closing/Counts.h"

#include <optional>

namespace kassando::closing {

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

} // namespace kassando::closing
