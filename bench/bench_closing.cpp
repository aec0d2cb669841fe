// The float split of a closing (closing/FloatSplit.cpp): how long it takes
// and how much memory it holds at its peak, for floats up to 1 000 € on any
// count and up to 100 000 € on counts of up to 2 147 483 647 per row.
//
// The split builds sixteen reach sets of U + 1 bits (U = the float plus one
// 500-euro note, or the whole count when smaller), adding each row by
// binary splitting of its count, then walks from the 500-euro note down
// testing each candidate in the set of the rows below; see the proof in
// FloatSplit.cpp. The cases below are chosen to make it work hardest:
//  - every row full (2 147 483 647 pieces): the 1-cent coins fill the set
//    at once, and the rows above cost nothing more;
//  - no 1-cent coin, every other row full: 1 and 3 cents can never be made,
//    so no set is ever full and every row does all its passes;
//  - no coin below 10 cents: every set holds multiples of 10 only, and
//    the float is one cent off, so that no exact way exists and the nearest
//    amounts are looked for as well;
//  - a till as one is counted at night (a few dozen pieces of each).
// The peak of the heap the split holds is counted by a global operator new
// and reported as peak_MB beside the time.
#include "closing/Closing.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_current{0};
std::atomic<std::size_t> g_peak{0};

} // namespace

// The heap in use, with its peak, for the peak_MB counter. Each block
// carries its size in front of it.
void *operator new(std::size_t size)
{
    constexpr std::size_t header = alignof(std::max_align_t);
    void *block = std::malloc(size + header);
    if (!block)
        throw std::bad_alloc();
    *static_cast<std::size_t *>(block) = size;
    const std::size_t now = g_current.fetch_add(size) + size;
    std::size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char *>(block) + header;
}

void operator delete(void *pointer) noexcept
{
    if (!pointer)
        return;
    constexpr std::size_t header = alignof(std::max_align_t);
    void *block = static_cast<char *>(pointer) - header;
    g_current.fetch_sub(*static_cast<std::size_t *>(block));
    std::free(block);
}

void operator delete(void *pointer, std::size_t) noexcept
{
    operator delete(pointer);
}

namespace {

using kassando::Cents;
using kassando::closing::Counts;

constexpr std::int64_t kFull = 2147483647;

Counts everyRowFull()
{
    Counts counts;
    counts.fill(kFull);
    return counts;
}

Counts noCentCoin()
{
    Counts counts = everyRowFull();
    counts[0] = 0;
    return counts;
}

Counts noCoinBelowTenCents()
{
    Counts counts = everyRowFull();
    counts[0] = counts[1] = counts[2] = 0;
    return counts;
}

Counts nightTill()
{
    return {48, 37, 52, 61, 44, 39, 57, 41, 23, 31, 27, 12, 4, 1, 0};
}

// Times the working out of one float on one count (the split, or the
// nearest amounts when no exact way exists), and counts its peak memory.
void runSplit(benchmark::State &state, const Counts &counted, Cents floatToKeep)
{
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = g_current.load();
        g_peak.store(before);
        auto outcome = kassando::closing::workOutFloat(counted, floatToKeep);
        benchmark::DoNotOptimize(outcome);
        peak = std::max(peak, g_peak.load() - before);
    }
    state.counters["peak_MB"] = double(peak) / (1024.0 * 1024.0);
}

constexpr Cents kThousand = 100'000;           // 1 000 €
constexpr Cents kHundredThousand = 10'000'000; // 100 000 €

void BM_Split_EveryRowFull(benchmark::State &state)
{
    runSplit(state, everyRowFull(), state.range(0));
}
BENCHMARK(BM_Split_EveryRowFull)
    ->Arg(15000)
    ->Arg(kThousand)
    ->Arg(kHundredThousand)
    ->Unit(benchmark::kMicrosecond);

void BM_Split_NoCentCoin(benchmark::State &state)
{
    runSplit(state, noCentCoin(), state.range(0));
}
BENCHMARK(BM_Split_NoCentCoin)
    ->Arg(15000)
    ->Arg(kThousand)
    ->Arg(kHundredThousand)
    ->Unit(benchmark::kMicrosecond);

// One cent off a multiple of ten: no exact way, the nearest amounts too.
void BM_Split_NoExactWay(benchmark::State &state)
{
    runSplit(state, noCoinBelowTenCents(), state.range(0) - 1);
}
BENCHMARK(BM_Split_NoExactWay)
    ->Arg(15000)
    ->Arg(kThousand)
    ->Arg(kHundredThousand)
    ->Unit(benchmark::kMicrosecond);

void BM_Split_NightTill(benchmark::State &state)
{
    runSplit(state, nightTill(), state.range(0));
}
BENCHMARK(BM_Split_NightTill)->Arg(15000)->Arg(kThousand)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
