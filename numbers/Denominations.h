// The fifteen euro denominations, in screen order: eight coins, then seven
// notes. Each row gives its face value, whether it is a coin, and its name
// in a report of the count. Plain data; the counting window's own captions
// and field names for each row are in ui/sheet/SheetRows.h.
#pragma once

#include <QStringView>

#include <array>
#include <cstddef>

namespace kassando {

struct Denomination
{
    long double faceValue; // in euros; the nearest extended value to the decimal face value
    bool isCoin;
    QStringView name; // in a report of the count: "Pièce de 1 centime", "Billet de 5 euros"
};

inline constexpr std::size_t kRowCount = 15;
inline constexpr std::size_t kCoinCount = 8;

extern const std::array<Denomination, kRowCount> kDenominations;

} // namespace kassando
