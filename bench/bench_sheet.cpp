// One keystroke's full recomputation through the real fields of the
// counting window, offscreen: the row handler, the line-total write, the
// grand total over fifteen parses, and its write.
#include "bench/OffscreenBenchmarkMain.h"
#include "platform/events/Edit.h"
#include "ui/sheet/TfrmKassando.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

kassando::TfrmKassando &window()
{
    static kassando::TfrmKassando w;
    return w;
}

void BM_KeystrokeRecomputation(benchmark::State &state)
{
    kassando::platform::Edit *ed10 = window().countField(3);
    // A typical till: every row holds a count.
    for (std::size_t i = 0; i < 15; ++i)
        window().countField(i)->writeText(QString::number(17 + int(i) * 3));
    const QString texts[2] = {QStringLiteral("123"), QStringLiteral("1234")};
    int n = 0;
    for (auto _ : state) {
        ed10->writeText(texts[n ^= 1]); // the text changes at every write, as a keystroke does
        benchmark::DoNotOptimize(window().edTotal()->text().size());
    }
}
BENCHMARK(BM_KeystrokeRecomputation);

void BM_GrandTotal(benchmark::State &state)
{
    for (auto _ : state)
        window().edT001Change();
}
BENCHMARK(BM_GrandTotal);

} // namespace

KASSANDO_OFFSCREEN_BENCHMARK_MAIN()
