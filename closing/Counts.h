// The fifteen counts of a closing, and the error of a closing that cannot
// be worked out. Every amount of the closing's rules is whole cents
// (Cents, numbers/Money.h).
#pragma once

#include "base/Error.h"
#include "numbers/Denominations.h"
#include "numbers/Money.h"

#include <array>
#include <cstdint>
#include <tuple>

namespace kassando::closing {

using Counts = std::array<std::int64_t, 15>; // screen order: 1 cent ... 500 euros
static_assert(std::tuple_size_v<Counts> == kRowCount);

// The error of a closing that cannot be worked out: a French message saying
// what is wrong, shown as the program shows its other errors.
class EClosingError : public Error
{
public:
    using Error::Error;
};

} // namespace kassando::closing
