// What Suivi's chart shows, headless: for the period and the tills chosen,
// one series per till, each closing's écart as a point in the order of the
// business days (then of the numbers), with the running sum of the écarts
// and whether it lies beyond the tolerance; the tolerance itself; and the
// same facts as sentences, for a screen reader. Current closings only.
#pragma once

#include "journal/browse/FollowUpFigures.h"

#include <vector>

namespace kassando::journal {

struct EcartPoint
{
    QDate day;
    ClosingNumber number;
    Cents ecart = 0;
    Cents runningSum = 0; // the series' écarts summed up to this one
    bool beyond = false;  // beyond the tolerance
};

struct EcartSeries
{
    QString till;
    std::vector<EcartPoint> points;
};

struct EcartChartData
{
    Cents tolerance = 0;
    QDate first; // the first and the last business day shown; null when none
    QDate last;
    std::vector<EcartSeries> series; // by till's name

    // The largest écart and running sum either way (≥ 0), for the scales.
    Cents largestEcart() const;
    Cents largestRunningSum() const;

    // One sentence per series: "Caisse Nord : 5 clôtures du 30/12/2026 au
    // 01/03/2027, 3 manquants, 1 excédent, 2 hors tolérance (1,00 €), plus
    // grand manquant −20,00 € le 01/02/2027, somme des écarts −23,40 €."
    QStringList sentences() const;

    static EcartChartData read(const Journal &journal, const FollowUpScope &scope,
                               const FollowUpSettings &settings);
};

} // namespace kassando::journal
