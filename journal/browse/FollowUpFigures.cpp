/*
 * Tallies the journal's écarts in one pass over the rows, into one line per till and one per
 * cashier. compute() turns the scope into a journal filter, tests the rows it gets again, then
 * adds the écart to two lines, the till's and the cashier's, so both lists count the same
 * closings. Nothing is sorted until the pass is over.
 */
#include "journal/browse/FollowUpFigures.h"

#include "journal/Journal.h"

#include <algorithm>

namespace kassando::journal {

Cents FollowUpLine::meanEcart() const
{
    if (closings == 0)
        return 0;
    // Integer division drops the remainder, so half the divisor is added to the magnitude first
    // and the sign put back last: −10 cents over 4 closings gives (10 + 2) / 4 = 3, hence −3 for
    // an exact −2.5.
    const Cents magnitude = ecartSum < 0 ? -ecartSum : ecartSum;
    const Cents rounded = (magnitude + closings / 2) / closings;
    return ecartSum < 0 ? -rounded : rounded;
}

void FollowUpLine::add(Cents ecart, const FollowUpSettings &settings)
{
    ++closings;
    ecartSum += ecart;
    // An écart of zero counts as a closing but as neither shortage nor surplus.
    if (ecart < 0) {
        ++shortages;
        largestShortage = std::min(largestShortage, ecart);
    } else if (ecart > 0) {
        ++surpluses;
    }
    if (settings.beyondTolerance(ecart))
        ++beyondTolerance;
}

JournalFilter FollowUpScope::filter() const
{
    JournalFilter filter;
    filter.from = from;
    filter.to = to;
    // The filter is given a till only when there is exactly one; with several, compute() sorts the
    // rows out through takes().
    if (tills.size() == 1)
        filter.till = tills.front();
    filter.scope = JournalFilter::Scope::Current;
    return filter;
}

QString FollowUpFigures::unnamedCashier()
{
    return QStringLiteral("(non renseigné)");
}

FollowUpFigures FollowUpFigures::compute(const Journal &journal, const FollowUpScope &scope,
                                         const FollowUpSettings &settings)
{
    // A shop has a few tills and a few cashiers: a short list searched from
    // the line last met is quicker than a map for 100 000 rows.
    std::vector<FollowUpLine> tills;
    std::vector<FollowUpLine> cashiers;
    const auto lineOf = [](std::vector<FollowUpLine> &lines, const QString &name,
                           FollowUpLine::Kind kind) -> FollowUpLine & {
        for (FollowUpLine &line : lines)
            if (line.name == name)
                return line;
        // Adding a line may move the others in memory, so a returned reference holds only until
        // the next call on the same list; the callers below use it at once.
        FollowUpLine &added = lines.emplace_back();
        added.kind = kind;
        added.name = name;
        return added;
    };
    const QString unnamed = unnamedCashier();
    journal.forEachRow(scope.filter(), [&](const JournalRow &row) {
        if (!row.isCurrent() || !scope.takes(row))
            return;
        lineOf(tills, row.till, FollowUpLine::Kind::Till).add(row.ecart, settings);
        const bool padded =
            !row.countedBy.isEmpty() && (row.countedBy.front().isSpace() || row.countedBy.back().isSpace());
        // Outer spaces would otherwise split one cashier over two lines; a name made of spaces
        // alone becomes empty and goes under the unnamed line.
        const QString cashier = padded ? row.countedBy.trimmed() : row.countedBy;
        lineOf(cashiers, cashier.isEmpty() ? unnamed : cashier, FollowUpLine::Kind::Cashier)
            .add(row.ecart, settings);
    });
    const auto byName = [](const FollowUpLine &a, const FollowUpLine &b) { return a.name < b.name; };
    std::sort(tills.begin(), tills.end(), byName);
    std::sort(cashiers.begin(), cashiers.end(), byName);
    return {std::move(tills), std::move(cashiers)};
}

} // namespace kassando::journal
