// The fifteen euro denominations, in screen order: eight coins, then seven
// notes. Each row names its caption, its count field, its line-total field,
// its face value, whether it is a coin, and its name in a report of the
// count. Plain data: the window attaches a handler to each row
// (TfrmKassando::connectHandlers), the report reads the names.
#pragma once

#include <QStringView>

#include <array>
#include <cstddef>

namespace kassando {

struct Denomination
{
    QStringView caption;   // the row's label, runs of blanks included
    const char *countName; // objectName of the count field
    const char *totalName; // objectName of the line-total field
    long double faceValue; // in euros; the nearest extended value to the decimal face value
    bool isCoin;
    QStringView name; // in a report of the count: "Pièce de 1 centime", "Billet de 5 euros"
};

inline constexpr std::size_t kRowCount = 15;
inline constexpr std::size_t kCoinCount = 8;

extern const std::array<Denomination, kRowCount> kDenominations;

} // namespace kassando
