// Cost of the number text rules on the texts and values of the counting
// sheet: one keystroke writes two texts in the general number format and
// reads fifteen line totals by the amount parse.
#include "numbers/NumberText.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <array>
#include <cstddef>

namespace {

// Line totals and grand totals as the sheet computes them.
const std::array<long double, 8> kSheetValues = {
    0.0L, 3 * 0.1L, 7 * 0.05L, 123456789 * 0.01L, 2147483647 * 500.0L, 888.88L, 1908855264145.36L, -0.06L};

const std::array<QString, 8> kLineTotals = {QStringLiteral("0"),
                                            QStringLiteral("0.3"),
                                            QStringLiteral("0.35"),
                                            QStringLiteral("1234567.89"),
                                            QStringLiteral("1073741823500"),
                                            QStringLiteral("888.88"),
                                            QStringLiteral("1908855264145.36"),
                                            QStringLiteral("-0.06")};

void BM_FormatGeneral(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        QString text = kassando::formatGeneral(kSheetValues[i]);
        benchmark::DoNotOptimize(text.constData());
        i = (i + 1) % kSheetValues.size();
    }
}
BENCHMARK(BM_FormatGeneral);

void BM_ParseAmount(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kassando::parseAmount(kLineTotals[i]));
        i = (i + 1) % kLineTotals.size();
    }
}
BENCHMARK(BM_ParseAmount);

void BM_ParseCount(benchmark::State &state)
{
    const std::array<QString, 4> counts = {QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("-3"),
                                           QStringLiteral("2147483647")};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kassando::parseCount(counts[i]));
        i = (i + 1) % counts.size();
    }
}
BENCHMARK(BM_ParseCount);

} // namespace

BENCHMARK_MAIN();
