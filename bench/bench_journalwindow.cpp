// The journal window on a journal of 100 000 closings, offscreen: opening it
// to its first rows (the journal opened and checked, the first page and the
// totals read, the window built, shown and painted), a filter by till and by
// period, and the export of everything as CSV.
//
// The journal is generated once, through the journal's own record(), into
// the file KASSANDO_BENCH_JOURNAL names (by default journal-100000.sqlite in
// the current folder), and reused by later runs: each closing is durable on
// its own, so the first run takes minutes.
#include "bench/OffscreenBenchmarkMain.h"
#include "journal/Journal.h"
#include "journal/browse/JournalCsv.h"
#include "journal/browse/JournalTableModel.h"
#include "ui/journal/JournalWindow.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTableView>
#include <QUuid>

#include <cstdio>
#include <memory>

namespace {

using namespace kassando::journal;

constexpr int kClosings = 100000;
const QDate kFirstDay(2020, 1, 1);
const QStringList kTills{QStringLiteral("Caisse 1"), QStringLiteral("Caisse 2"), QStringLiteral("Caisse 3"),
                         QStringLiteral("Caisse 4")};

QString journalFile()
{
    const QByteArray named = qgetenv("KASSANDO_BENCH_JOURNAL");
    return named.isEmpty() ? QStringLiteral("journal-100000.sqlite") : QString::fromLocal8Bit(named);
}

// Four tills closing every day from 2020 on, with counts that vary from one
// closing to the next.
kassando::closing::Closing closing(int i)
{
    kassando::closing::Entry entry;
    entry.shop = QStringLiteral("Boulangerie Martin");
    entry.till = kTills.at(i % kTills.size());
    entry.day = kFirstDay.addDays(i / kTills.size());
    entry.moment = QDateTime(entry.day, QTime(20, 0));
    for (std::size_t row = 0; row < entry.counts.size(); ++row)
        entry.counts[row] = (i * 7 + int(row) * 13) % 40;
    entry.floatToKeep = entry.counts[0]; // the 1-cent coins, kept
    entry.expected = 500000 + (i % 17) * 37 - 300;
    entry.countedBy = QStringLiteral("Camille");
    entry.verifiedBy = QStringLiteral("Dominique");
    return kassando::closing::Closing(std::move(entry));
}

const StoreLocation &generatedJournal()
{
    static const StoreLocation location = [] {
        const StoreLocation where = StoreLocation::sqlite(journalFile());
        const auto journal = Journal::open(where);
        const std::int64_t have = journal->totals({}).closings;
        if (have < kClosings) {
            std::fprintf(stderr, "Generating %d closings in %s...\n", kClosings - int(have),
                         qPrintable(where.sqliteFile));
            for (int i = int(have); i < kClosings; ++i)
                journal->record(QUuid::createUuid(), closing(i));
        }
        return where;
    }();
    return location;
}

void BM_OpenWindowToFirstRows(benchmark::State &state)
{
    const StoreLocation &where = generatedJournal();
    for (auto _ : state) {
        JournalWindow window(Journal::open(where));
        window.show();
        auto *list = window.findChild<QTableView *>();
        list->viewport()->repaint();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.model().rowCount());
    }
}
BENCHMARK(BM_OpenWindowToFirstRows)->Unit(benchmark::kMillisecond);

void BM_FilterByTill(benchmark::State &state)
{
    const auto journal = Journal::open(generatedJournal());
    JournalTableModel model(*journal);
    int k = 0;
    for (auto _ : state) {
        JournalFilter filter;
        filter.till = kTills.at(k++ % kTills.size());
        model.setFilter(filter);
        benchmark::DoNotOptimize(model.totals().ecartSum);
    }
}
BENCHMARK(BM_FilterByTill)->Unit(benchmark::kMillisecond);

void BM_FilterByPeriod(benchmark::State &state)
{
    const auto journal = Journal::open(generatedJournal());
    JournalTableModel model(*journal);
    for (auto _ : state) {
        JournalFilter filter;
        filter.from = QDate(2022, 1, 1);
        filter.to = QDate(2022, 12, 31);
        filter.till = kTills.at(1);
        model.setFilter(filter);
        benchmark::DoNotOptimize(model.totals().ecartSum);
    }
}
BENCHMARK(BM_FilterByPeriod)->Unit(benchmark::kMillisecond);

void BM_ExportEverything(benchmark::State &state)
{
    const auto journal = Journal::open(generatedJournal());
    const QString target = journalFile() + QStringLiteral(".csv");
    std::int64_t rows = 0;
    for (auto _ : state) {
        QFile file(target);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        rows = JournalCsv::write(*journal, {}, file, target);
        file.close();
    }
    state.counters["rows"] = double(rows);
    QFile::remove(target);
}
BENCHMARK(BM_ExportEverything)->Unit(benchmark::kMillisecond);

} // namespace

KASSANDO_OFFSCREEN_BENCHMARK_MAIN()
