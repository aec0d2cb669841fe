// The main() of the micro-benchmarks that need the program's application
// object: Qt draws offscreen, so that they run without a display.
#pragma once

#include "platform/events/Application.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

// Expands to a whole main(), so a benchmark program invokes it once, at global scope. The platform
// variable is set before the application object is built, because Qt picks its platform plugin
// during that construction. Qt takes its own arguments out of argv first, then the benchmark
// library reads the rest, and the application object outlives every benchmark run.
#define KASSANDO_OFFSCREEN_BENCHMARK_MAIN()                                                                  \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));                                          \
        kassando::platform::Application app(argc, argv);                                                     \
        benchmark::Initialize(&argc, argv);                                                                  \
        benchmark::RunSpecifiedBenchmarks();                                                                 \
        benchmark::Shutdown();                                                                               \
        return 0;                                                                                            \
    }
