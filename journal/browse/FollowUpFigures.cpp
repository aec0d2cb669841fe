#include "journal/browse/FollowUpFigures.h"

#include "journal/Journal.h"

#include <map>

namespace kassando::journal {

Cents FollowUpLine::meanEcart() const
{
    if (closings == 0)
        return 0;
    const Cents magnitude = ecartSum < 0 ? -ecartSum : ecartSum;
    const Cents rounded = (magnitude + closings / 2) / closings;
    return ecartSum < 0 ? -rounded : rounded;
}

void FollowUpLine::add(Cents ecart, const FollowUpSettings &settings)
{
    ++closings;
    ecartSum += ecart;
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
    std::map<QString, FollowUpLine> tills;
    std::map<QString, FollowUpLine> cashiers;
    const auto lineOf = [](std::map<QString, FollowUpLine> &lines, const QString &name,
                           FollowUpLine::Kind kind) -> FollowUpLine & {
        auto found = lines.find(name);
        if (found == lines.end()) {
            found = lines.emplace(name, FollowUpLine{}).first;
            found->second.kind = kind;
            found->second.name = name;
        }
        return found->second;
    };
    journal.forEachRow(scope.filter(), [&](const JournalRow &row) {
        if (!row.isCurrent() || !scope.takes(row))
            return;
        lineOf(tills, row.till, FollowUpLine::Kind::Till).add(row.ecart, settings);
        const QString cashier =
            row.countedBy.trimmed().isEmpty() ? unnamedCashier() : row.countedBy.trimmed();
        lineOf(cashiers, cashier, FollowUpLine::Kind::Cashier).add(row.ecart, settings);
    });
    FollowUpFigures figures;
    for (auto &[name, line] : tills)
        figures.tills.push_back(std::move(line));
    for (auto &[name, line] : cashiers)
        figures.cashiers.push_back(std::move(line));
    return figures;
}

} // namespace kassando::journal
