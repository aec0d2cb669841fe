// The two commands' own work, offscreen, on a typical till: reading the
// count into a report, writing its clipboard forms, laying out and painting
// its page at printer resolution.
#include "base/Version.h"
#include "bench/OffscreenBenchmarkMain.h"
#include "report/Report.h"
#include "report/ReportPage.h"
#include "report/ReportText.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QString>

namespace {

using kassando::report::Report;
using kassando::report::ReportPage;
using kassando::report::ReportText;

// Fifteen counts with the line totals they give by hand, as the sheet would supply them: 23 coins
// of 1 cent make 0.23, 14 notes of 20 euros make 280, and the fifteen lines add up to 1001.06.
// Both tables are indexed up to Report::kRowCount, so they need a value for each row, in the same
// order.
Report::Input typicalTill()
{
    static const char *const lineTotals[] = {"0.23", "0.28", "0.85", "3.1", "3.6", "6", "27", "30",
                                             "40",   "110",  "280",  "300", "200", "0", "0"};
    static const int counts[] = {23, 14, 17, 31, 18, 12, 27, 15, 8, 11, 14, 6, 2, 0, 0};
    Report::Input input;
    for (std::size_t i = 0; i < Report::kRowCount; ++i) {
        input.counts[i] = QString::number(counts[i]);
        input.lineTotals[i] = QString::fromLatin1(lineTotals[i]);
    }
    input.grandTotal = QStringLiteral("1001.06");
    // A fixed moment, so that each run builds the same text.
    input.when = QDateTime(QDate(2024, 6, 4), QTime(14, 5));
    input.program = kassando::programTitle();
    return input;
}

void BM_BuildReport(benchmark::State &state)
{
    // Prepared before the loop, so that the timing holds the building of the report and not the
    // making of its input.
    const Report::Input input = typicalTill();
    for (auto _ : state)
        benchmark::DoNotOptimize(Report::build(input).lines().size());
}
BENCHMARK(BM_BuildReport);

void BM_ClipboardForms(benchmark::State &state)
{
    const Report report = Report::build(typicalTill());
    for (auto _ : state)
        benchmark::DoNotOptimize(ReportText::mimeData(report)->html().size());
}
BENCHMARK(BM_ClipboardForms);

// An A4 image at 300 dpi stands in for the printer.
QImage &page()
{
    static QImage image = [] {
        QImage i(QSize(2480, 3508), QImage::Format_RGB32);
        // 300 dots per inch over 0.0254 m is 11811 dots per metre. Code that asks the image for
        // its resolution gets the printer's figure and not a screen's.
        i.setDotsPerMeterX(11811);
        i.setDotsPerMeterY(11811);
        return i;
    }();
    return image;
}

void BM_LayOutPage(benchmark::State &state)
{
    const Report report = Report::build(typicalTill());
    for (auto _ : state)
        benchmark::DoNotOptimize(ReportPage(report, page()).texts().size());
}
BENCHMARK(BM_LayOutPage)->Unit(benchmark::kMicrosecond);

void BM_PaintPage(benchmark::State &state)
{
    const Report report = Report::build(typicalTill());
    // Laid out once before the loop: only the filling and the painting are timed here, the layout
    // having its own benchmark above.
    const ReportPage laidOut(report, page());
    for (auto _ : state) {
        page().fill(Qt::white);
        // The painter ends with each pass, so the next fill finds no painter active on the image.
        QPainter painter(&page());
        laidOut.paint(painter);
    }
}
BENCHMARK(BM_PaintPage)->Unit(benchmark::kMillisecond);

} // namespace

KASSANDO_OFFSCREEN_BENCHMARK_MAIN()
