/*
 * Gathers the écarts of current closings into one series per till and describes them for a chart
 * and in sentences. read collects the points as the journal gives them, sorts the series and their
 * points, and only then fills in the running sums and the overall first and last day. sentences
 * relies on that order: it takes the ends of a series for its dates and its last running sum for
 * the total.
 */
#include "journal/browse/EcartChartData.h"

#include "journal/Journal.h"
#include "journal/browse/JournalTexts.h"

#include <algorithm>

namespace kassando::journal {

namespace {

// Drops the sign, so that shortages and surpluses are measured alike.
Cents magnitude(Cents value)
{
    return value < 0 ? -value : value;
}

// French keeps the singular for zero: "0 manquant", "1 manquant", "2 manquants".
QString counted(std::int64_t count, const QString &one, const QString &many)
{
    return formatCount(count) + u' ' + (count > 1 ? many : one);
}

} // namespace

Cents EcartChartData::largestEcart() const
{
    // Stays 0 when there are no points, so a caller that divides by it must allow for that.
    Cents largest = 0;
    for (const EcartSeries &s : series)
        for (const EcartPoint &p : s.points)
            largest = std::max(largest, magnitude(p.ecart));
    return largest;
}

Cents EcartChartData::largestRunningSum() const
{
    // Looked for apart from the largest écart, as the sum can go further than any one point: -300
    // then -200 give 300 there and 500 here.
    Cents largest = 0;
    for (const EcartSeries &s : series)
        for (const EcartPoint &p : s.points)
            largest = std::max(largest, magnitude(p.runningSum));
    return largest;
}

QStringList EcartChartData::sentences() const
{
    QStringList sentences;
    for (const EcartSeries &s : series) {
        if (s.points.empty())
            continue;
        std::int64_t shortages = 0, surpluses = 0, beyond = 0;
        const EcartPoint *worst = nullptr;
        for (const EcartPoint &p : s.points) {
            // Each comparison adds 0 or 1. An écart of zero is neither a shortage nor a surplus,
            // so the two counts may come to less than the closings.
            shortages += p.ecart < 0;
            surpluses += p.ecart > 0;
            beyond += p.beyond;
            // The strict comparison keeps the earliest of equal shortages, the points being in
            // order of day.
            if (p.ecart < 0 && (!worst || p.ecart < worst->ecart))
                worst = &p;
        }
        QString text =
            QStringLiteral("Caisse ") + s.till + QStringLiteral("\u202F: ") +
            counted(std::int64_t(s.points.size()), QStringLiteral("clôture"), QStringLiteral("clôtures")) +
            QStringLiteral(" du ") + JournalTexts::day(s.points.front().day) + QStringLiteral(" au ") +
            JournalTexts::day(s.points.back().day) + QStringLiteral(", ") +
            counted(shortages, QStringLiteral("manquant"), QStringLiteral("manquants")) +
            QStringLiteral(", ") +
            counted(surpluses, QStringLiteral("excédent"), QStringLiteral("excédents")) +
            QStringLiteral(", ") + formatCount(beyond) + QStringLiteral(" hors tolérance (") +
            formatMoney(tolerance) + u')';
        // A series without a shortage leaves this part out. The amount keeps its minus sign when
        // it is formatted.
        if (worst)
            text += QStringLiteral(", plus grand manquant ") + formatMoney(worst->ecart) +
                    QStringLiteral(" le ") + JournalTexts::day(worst->day);
        text += QStringLiteral(", somme des écarts ") + formatMoney(s.points.back().runningSum) + u'.';
        sentences << text;
    }
    if (sentences.isEmpty())
        sentences << QStringLiteral("Aucune clôture sur la période et les caisses choisies.");
    return sentences;
}

EcartChartData EcartChartData::read(const Journal &journal, const FollowUpScope &scope,
                                    const FollowUpSettings &settings)
{
    EcartChartData data;
    data.tolerance = settings.tolerance;
    journal.forEachRow(scope.filter(), [&](const JournalRow &row) {
        // The scope is asked again for the row itself, after its filter has narrowed what the
        // journal gives.
        if (!row.isCurrent() || !scope.takes(row))
            return;
        auto found = std::find_if(data.series.begin(), data.series.end(),
                                  [&](const EcartSeries &s) { return s.till == row.till; });
        if (found == data.series.end()) {
            data.series.push_back({row.till, {}});
            // push_back may move the series and leave the old iterator dangling, so it is taken
            // again from the end.
            found = data.series.end() - 1;
        }
        // The running sum is 0 for now: rows arrive newest first, and adding here would sum from
        // the wrong end.
        found->points.push_back({row.day, row.number, row.ecart, 0, settings.beyondTolerance(row.ecart)});
    });
    std::sort(data.series.begin(), data.series.end(),
              [](const EcartSeries &a, const EcartSeries &b) { return a.till < b.till; });
    for (EcartSeries &s : data.series) {
        // The rows came newest first: by day, then by number.
        std::sort(s.points.begin(), s.points.end(), [](const EcartPoint &a, const EcartPoint &b) {
            return a.day != b.day ? a.day < b.day : a.number < b.number;
        });
        // Starts again for each till. Écarts of -500, 200 and -100 give running sums of -500, -300
        // and -400.
        Cents running = 0;
        for (EcartPoint &p : s.points) {
            running += p.ecart;
            p.runningSum = running;
        }
        if (!s.points.empty()) {
            // Tills may start and end on different days, so the chart's span is widened series by
            // series. An invalid date means that none has been taken yet.
            if (!data.first.isValid() || s.points.front().day < data.first)
                data.first = s.points.front().day;
            if (!data.last.isValid() || s.points.back().day > data.last)
                data.last = s.points.back().day;
        }
    }
    return data;
}

} // namespace kassando::journal
