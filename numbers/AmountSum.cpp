/*
 * Folds the parsed texts into one extended running total.
 */
#include "numbers/AmountSum.h"

#include "numbers/NumberText.h"

namespace kassando {

double sumAmounts(std::span<const QString> texts)
{
    long double sum = 0.0L;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const double amount = static_cast<double>(parseAmount(texts[i]));
        // Starting from the first amount itself keeps "-0" negative; 0.0 + -0.0 would give +0.0.
        sum = i == 0 ? static_cast<long double>(amount) : sum + static_cast<long double>(amount);
    }
    return static_cast<double>(sum);
}

} // namespace kassando
