// Suivi, the recaps and the accountant's entries on a journal of 100 000
// closings (four tills, four closings a day from 2000 on, one in a hundred
// corrected; made once per run in a temporary folder): Suivi for
// everything, a year's recap read and painted as the preview does, a
// year's entries written to a file.
#include "OffscreenBenchmarkMain.h"
#include "journal/Journal.h"
#include "journal/browse/CashEntries.h"
#include "journal/browse/CashRecap.h"
#include "journal/browse/FollowUpFigures.h"
#include "journal/recap/RecapDocument.h"
#include "ui/journal/EcartChart.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace kassando;
using namespace kassando::journal;

closing::Closing closingAt(int index)
{
    QRandomGenerator random(static_cast<quint32>(index));
    closing::Entry entry;
    entry.shop = QStringLiteral("Boulangerie du Marché");
    entry.till = QStringLiteral("Caisse %1").arg(1 + index % 4);
    entry.day = QDate(2000, 1, 1).addDays(index / 4);
    for (std::size_t row = 0; row < entry.counts.size(); ++row)
        entry.counts.at(row) = random.bounded(0, 40);
    entry.counts.at(0) += 1;
    entry.floatToKeep = 1;
    entry.expected = closing::totals(entry.counts).all + random.bounded(-500, 500);
    entry.countedBy = index % 3 == 0 ? QStringLiteral("Camille") : QStringLiteral("Dominique");
    return closing::Closing(entry);
}

constexpr int kLarge = 100000;

const QString &largeJournal()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        const auto journal = Journal::open(StoreLocation::sqlite(path));
        for (int start = 0; start < kLarge; start += 1000) {
            std::vector<std::pair<QUuid, closing::Closing>> batch;
            for (int index = start; index < start + 1000; ++index)
                batch.emplace_back(QUuid::createUuid(), closingAt(index));
            const std::vector<ClosingNumber> numbers = journal->recordManyForTesting(batch);
            // One in a hundred corrected by the next batch's first records.
            for (std::size_t i = 0; i < numbers.size(); i += 100)
                journal->record(QUuid::createUuid(), closingAt(start + int(i)), numbers[i]);
        }
        return path;
    }();
    return file;
}

struct Opened
{
    std::unique_ptr<Journal> journal;
    Opened() : journal(Journal::open(StoreLocation::sqlite(largeJournal()))) { journal->waitForCheck(); }
};

void BM_FollowUpOfEverything(benchmark::State &state)
{
    const Opened opened;
    for (auto _ : state)
        benchmark::DoNotOptimize(FollowUpFigures::compute(*opened.journal, {}, FollowUpSettings{}));
}
BENCHMARK(BM_FollowUpOfEverything)->Unit(benchmark::kMillisecond);

void BM_RecapOfAYear(benchmark::State &state)
{
    const Opened opened;
    for (auto _ : state)
        benchmark::DoNotOptimize(CashRecap::year(*opened.journal, 2040));
}
BENCHMARK(BM_RecapOfAYear)->Unit(benchmark::kMillisecond);

// What the print preview asks: the year's recap read, laid out and painted
// sheet by sheet at the screen's resolution (A4 at 96 dpi).
void BM_RecapOfAYearToThePreview(benchmark::State &state)
{
    const Opened opened;
    QImage sheet(794, 1123, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(3780);
    sheet.setDotsPerMeterY(3780);
    int pages = 0;
    for (auto _ : state) {
        const RecapDocument document(CashRecap::year(*opened.journal, 2040), QStringLiteral("Kassando"));
        pages = document.pageCount();
        for (int page = 0; page < pages; ++page) {
            sheet.fill(Qt::white);
            QPainter painter(&sheet);
            document.paint(painter, page, sheet);
        }
    }
    state.counters["sheets"] = pages;
}
BENCHMARK(BM_RecapOfAYearToThePreview)->Unit(benchmark::kMillisecond);

// A year's chart of the four tills: its series read from the journal, then
// painted as Suivi shows it.
void BM_ChartOfAYear(benchmark::State &state)
{
    const Opened opened;
    FollowUpScope year;
    year.from = QDate(2040, 1, 1);
    year.to = QDate(2040, 12, 31);
    EcartChart chart;
    for (auto _ : state) {
        chart.setData(EcartChartData::read(*opened.journal, year, FollowUpSettings{}));
        benchmark::DoNotOptimize(chart.picture(QSize(830, 240)));
    }
}
BENCHMARK(BM_ChartOfAYear)->Unit(benchmark::kMillisecond);

void BM_EntriesOfAYear(benchmark::State &state)
{
    const Opened opened;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("ecritures.txt"));
    for (auto _ : state) {
        QFile file(target);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        benchmark::DoNotOptimize(CashEntries::write(*opened.journal, QDate(2040, 1, 1), QDate(2040, 12, 31),
                                                    {}, FollowUpSettings{}, CashEntries::Separator::Tab, file,
                                                    target));
        file.close();
    }
}
BENCHMARK(BM_EntriesOfAYear)->Unit(benchmark::kMillisecond);

} // namespace

KASSANDO_OFFSCREEN_BENCHMARK_MAIN()
