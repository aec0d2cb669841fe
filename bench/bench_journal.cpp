// The journal of closings on SQLite: a durable record, and what the journal
// window asks of a journal of 100 000 closings (made once per run, in a
// temporary folder, a thousand closings per transaction): the opening and
// its first page, the check that runs beside it, a filtered page, the
// totals, every row of the journal for an export, one closing read whole.
#include "journal/Journal.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace kassando;
using journal::Journal;
using journal::JournalFilter;
using journal::StoreLocation;

// Closing `index` of a journal of several tills over several years.
closing::Closing closingAt(int index)
{
    // Seeded with the index, the generator gives the same counts and expected amount for an index
    // on every run, so runs are measured on the same closings.
    QRandomGenerator random(static_cast<quint32>(index));
    closing::Entry entry;
    entry.shop = QStringLiteral("Boulangerie du Marché");
    // Four closings share each day, one per till: index 5 is Caisse 2 on 2 January 2000, and the
    // last index, 99 999, falls in 2068.
    entry.till = QStringLiteral("Caisse %1").arg(1 + index % 4);
    entry.day = QDate(2000, 1, 1).addDays(index / 4);
    for (std::size_t row = 0; row < entry.counts.size(); ++row)
        entry.counts.at(row) = random.bounded(0, 40);
    // The draw can give 0, so one more piece is added: row 0 then always holds the coin the float
    // below needs.
    entry.counts.at(0) += 1;
    entry.floatToKeep = 1; // one cent: a float always made exactly
    // Worked out after the extra coin, so the gap between count and expected amount stays between
    // -500 and 499 cents.
    entry.expected = closing::totals(entry.counts).all + random.bounded(-500, 500);
    entry.countedBy = QStringLiteral("Camille");
    entry.verifiedBy = QStringLiteral("Dominique");
    entry.observations = index % 10 == 0 ? QStringLiteral("Rouleau de pièces de 2 € ouvert.") : QString();
    return closing::Closing(entry);
}

constexpr int kLarge = 100000;

// Built on the first call and shared by the benchmarks that read it. They call it ahead of their
// timed loop, which keeps the generation out of their figures. The folder is static too, so the
// file lasts until the program ends.
const QString &largeJournal()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        const auto journal = Journal::open(StoreLocation::sqlite(path));
        // Each pass records a full thousand, so kLarge has to stay a multiple of 1000 or the last
        // batch would run past it.
        for (int start = 0; start < kLarge; start += 1000) {
            std::vector<std::pair<QUuid, closing::Closing>> batch;
            for (int index = start; index < start + 1000; ++index)
                batch.emplace_back(QUuid::createUuid(), closingAt(index));
            journal->recordManyForTesting(batch);
        }
        return path;
    }();
    return file;
}

// Works on a journal of its own, empty at first and growing by one closing per iteration. Building
// the closing and its identifier is part of the measured time.
void BM_RecordDurable(benchmark::State &state)
{
    QTemporaryDir dir;
    const auto journal = Journal::open(StoreLocation::sqlite(dir.filePath(QStringLiteral("journal.sqlite"))));
    int index = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(journal->record(QUuid::createUuid(), closingAt(index++)));
}
BENCHMARK(BM_RecordDurable)->Unit(benchmark::kMillisecond);

void BM_OpenAndFirstPage(benchmark::State &state)
{
    const QString &file = largeJournal();
    for (auto _ : state) {
        auto journal = Journal::open(StoreLocation::sqlite(file));
        benchmark::DoNotOptimize(journal->rows({}, {std::nullopt, 200}));
        state.PauseTiming(); // the check, which runs beside, is let go
        journal.reset();
        state.ResumeTiming();
    }
}
// The count is fixed because the library otherwise repeats until enough measured time has built
// up, and the paused closing would not count towards it.
BENCHMARK(BM_OpenAndFirstPage)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OpenAndCheck(benchmark::State &state)
{
    const QString &file = largeJournal();
    for (auto _ : state) {
        // The journal is destroyed at the end of each pass with the clock running, so the figure
        // includes closing it.
        const auto journal = Journal::open(StoreLocation::sqlite(file));
        journal->waitForCheck();
        benchmark::DoNotOptimize(journal->isReadOnly());
    }
}
BENCHMARK(BM_OpenAndCheck)->Unit(benchmark::kMillisecond)->Iterations(5);

struct Opened
{
    std::unique_ptr<Journal> journal;
    // Waiting here keeps the check from running beside the reads that are timed afterwards.
    Opened() : journal(Journal::open(StoreLocation::sqlite(largeJournal()))) { journal->waitForCheck(); }
};

// Matches 365 of the 100 000 closings: one a day for this till in 2010.
JournalFilter oneTillOneYear()
{
    JournalFilter filter;
    filter.till = QStringLiteral("Caisse 2");
    filter.from = QDate(2010, 1, 1);
    filter.to = QDate(2010, 12, 31);
    return filter;
}

void BM_FilteredPage(benchmark::State &state)
{
    const Opened opened;
    for (auto _ : state)
        benchmark::DoNotOptimize(opened.journal->rows(oneTillOneYear(), {std::nullopt, 200}));
}
BENCHMARK(BM_FilteredPage)->Unit(benchmark::kMillisecond);

void BM_TotalsOfEverything(benchmark::State &state)
{
    const Opened opened;
    for (auto _ : state)
        benchmark::DoNotOptimize(opened.journal->totals({}));
}
BENCHMARK(BM_TotalsOfEverything)->Unit(benchmark::kMillisecond);

void BM_TotalsOfOneTillOneYear(benchmark::State &state)
{
    const Opened opened;
    for (auto _ : state)
        benchmark::DoNotOptimize(opened.journal->totals(oneTillOneYear()));
}
BENCHMARK(BM_TotalsOfOneTillOneYear)->Unit(benchmark::kMillisecond);

void BM_EveryRow(benchmark::State &state)
{
    const Opened opened;
    for (auto _ : state) {
        std::int64_t sum = 0;
        // Adding up a field makes the callback use each row, and the sum is then kept from being
        // optimised away.
        opened.journal->forEachRow({}, [&](const journal::JournalRow &row) { sum += row.ecart; });
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EveryRow)->Unit(benchmark::kMillisecond);

void BM_ReadOneWhole(benchmark::State &state)
{
    const Opened opened;
    // Looked up once before the loop, so that only the reading is timed. The dereference relies on
    // the journal holding at least one closing.
    const journal::ClosingNumber newest = *opened.journal->newest();
    for (auto _ : state)
        benchmark::DoNotOptimize(opened.journal->read({newest.serial - 5000, newest.year}));
}
BENCHMARK(BM_ReadOneWhole)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Created before any benchmark runs and alive until the last one has ended, which is why main
    // is written out here.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
