/*
 * Builds a cash book for a period by adding up current closings. read groups the rows by day and
 * till, asks the journal for the sums carried from 1 January to the eve of the period, then walks
 * the groups in order to give each line its running total. RecapSums does the adding at each step,
 * whether from a row, from the journal's own totals or from other sums.
 */
#include "journal/browse/CashRecap.h"

#include "journal/Journal.h"

#include <QLocale>

#include <algorithm>
#include <map>

namespace kassando::journal {

void RecapSums::add(const JournalRow &row)
{
    ++closings;
    counted += row.counted;
    expected += row.expected;
    ecart += row.ecart;
    floatKept += row.floatKept;
    bank += row.bank;
}

void RecapSums::add(const JournalTotals &totals)
{
    // The totals cover more than one closing, so their count of current ones is added instead of
    // one.
    closings += totals.current();
    counted += totals.counted;
    expected += totals.expected;
    ecart += totals.ecartSum;
    floatKept += totals.floatKept;
    bank += totals.bank;
}

void RecapSums::add(const RecapSums &other)
{
    closings += other.closings;
    counted += other.counted;
    expected += other.expected;
    ecart += other.ecart;
    floatKept += other.floatKept;
    bank += other.bank;
}

namespace {

// The current closings' sums between two days (null: no bound) at the tills.
RecapSums sumsBetween(const Journal &journal, QDate from, QDate to, const QStringList &tills)
{
    RecapSums sums;
    JournalFilter filter;
    filter.from = from;
    filter.to = to;
    filter.scope = JournalFilter::Scope::Current;
    if (tills.isEmpty()) {
        sums.add(journal.totals(filter));
        return sums;
    }
    // One question per till, as the filter holds a single name. The names must differ: one listed
    // twice would be summed twice.
    for (const QString &till : tills) {
        filter.till = till;
        sums.add(journal.totals(filter));
    }
    return sums;
}

} // namespace

QString CashRecap::title() const
{
    if (period == Period::Year)
        return QStringLiteral("Récapitulatif de l’année ") + QString::number(from.year());
    const QString month =
        QLocale(QLocale::French, QLocale::France).standaloneMonthName(from.month()).toLower();
    // "de" is elided before a vowel: "mois d’avril", "mois d’octobre", but "mois de mars".
    const bool vowel =
        QStringLiteral("aeiouAEIOU").contains(month.front()) || month.front() == QChar(0x00E9) /* é */;
    return QStringLiteral("Récapitulatif du mois ") + (vowel ? QStringLiteral("d’") : QStringLiteral("de ")) +
           month + u' ' + QString::number(from.year());
}

QString CashRecap::tillsText() const
{
    return tills.isEmpty() ? QStringLiteral("Toutes les caisses") : tills.join(QStringLiteral(", "));
}

CashRecap CashRecap::month(const Journal &journal, int year, int month, const QStringList &tills)
{
    const QDate from(year, month, 1);
    // The day before the next month's first, whatever the month's length: for February 2028, 1
    // March less one day is 29 February.
    return read(journal, Period::Month, from, from.addMonths(1).addDays(-1), tills);
}

CashRecap CashRecap::year(const Journal &journal, int year, const QStringList &tills)
{
    return read(journal, Period::Year, QDate(year, 1, 1), QDate(year, 12, 31), tills);
}

CashRecap CashRecap::read(const Journal &journal, Period period, QDate from, QDate to,
                          const QStringList &tills)
{
    CashRecap recap;
    recap.period = period;
    recap.from = from;
    recap.to = to;
    recap.tills = tills;
    // The key's order, day and then till, is the order of the lines. Several closings of one till
    // on one day fall under one key and make one line.
    std::map<std::pair<QDate, QString>, RecapSums> days;
    JournalFilter filter;
    filter.from = from;
    filter.to = to;
    filter.scope = JournalFilter::Scope::Current;
    if (tills.size() == 1)
        filter.till = tills.front();
    journal.forEachRow(filter, [&](const JournalRow &row) {
        if (!row.isCurrent() || (!tills.isEmpty() && !tills.contains(row.till)))
            return;
        days[{row.day, row.till}].add(row);
        // Compared by number, not by day or order of arrival. Both ends stay empty when no row is
        // taken.
        if (!recap.first || row.number < *recap.first)
            recap.first = row.number;
        if (!recap.last || *recap.last < row.number)
            recap.last = row.number;
    });
    // Before the period, since 1 January of its first day's year.
    const QDate january(from.year(), 1, 1);
    // A period that starts on 1 January carries nothing; otherwise its eve would fall in the year
    // before. From 1 March, the sums run from 1 January to the last of February. The period should
    // stay within one year, as the running sum is not restarted.
    RecapSums running = from > january ? sumsBetween(journal, january, from.addDays(-1), tills) : RecapSums{};
    recap.lines.reserve(days.size());
    for (const auto &[key, sums] : days) {
        // Added before the line is made, so that the line includes itself: with 500 carried, lines
        // of 200 and 300 show 700 and 1000, while the period's total is 500.
        running.add(sums);
        recap.total.add(sums);
        recap.lines.push_back({key.first, key.second, sums, running});
    }
    // Without any line, this is still the sum carried into the period.
    recap.sinceJanuary = running;
    // The null date leaves the start open, and to keeps closings after the period out.
    recap.perpetual = sumsBetween(journal, QDate(), to, tills);
    return recap;
}

} // namespace kassando::journal
