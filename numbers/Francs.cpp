/*
 * Converts by scaling to centimes, cutting the fraction and scaling back.
 */
#include "numbers/Francs.h"

#include "numbers/NumberText.h"

namespace kassando {

namespace {
constexpr long double kFrancRate = 6.55957L; // the nearest extended value
constexpr long double kCentimes = 100.0L;
} // namespace

double eurosToFrancs(double euros)
{
    const long double francs = kFrancRate * static_cast<long double>(euros);
    // 1 euro makes 655.957 centimes, cut to 655, so 6.55; -1 gives -6.55.
    const long double centimes = truncateWhole(francs * kCentimes);
    return static_cast<double>(centimes / kCentimes);
}

} // namespace kassando
