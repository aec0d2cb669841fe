/*
 * Turns the texts of a counting sheet into figures, subtotals and one ordered table that other
 * code can lay out. build does the conversions first, then copies the shown texts, adds up the
 * counts and finally has buildLines assemble the table from the filled fields. Amounts come from
 * the displayed line totals and grand total; they are not recomputed from counts and
 * denominations.
 */
#include "report/Report.h"

#include "numbers/AmountSum.h"
#include "numbers/Denominations.h"
#include "numbers/Francs.h"
#include "numbers/NumberText.h"

#include <QLocale>

#include <span>

namespace kassando::report {

namespace {

using Kind = Report::Line::Kind;

const QString kTitle = QStringLiteral("Comptage de caisse");
const QString kDenominationHeading = QStringLiteral("Coupure");
const QString kCountHeading = QStringLiteral("Nombre");
const QString kValueHeading = QStringLiteral("Valeur");
const QString kCoinsLabel = QStringLiteral("Total des pièces");
const QString kNotesLabel = QStringLiteral("Total des billets");
const QString kTotalLabel = QStringLiteral("Total en euros");
const QString kFrancsLabel = QStringLiteral("Valeur en francs");

} // namespace

QString Report::denominationName(std::size_t row)
{
    return kDenominations.at(row).name.toString();
}

QString Report::title()
{
    return kTitle;
}

QString Report::dateLine() const
{
    // "Le mardi 4 juin 2024 à 14 h 05"; the first of the month is "1er".
    const QLocale french(QLocale::French);
    const QDate day = m_when.date();
    const QString dayOfMonth = day.day() == 1 ? QStringLiteral("1er") : QString::number(day.day());
    // The quotes in the time format keep " h " literal; H has no leading zero but mm has, so five
    // past nine reads "9 h 05".
    return QStringLiteral("Le ") + french.dayName(day.dayOfWeek()) + QLatin1Char(' ') + dayOfMonth +
           QLatin1Char(' ') + french.monthName(day.month()) + QLatin1Char(' ') + QString::number(day.year()) +
           QStringLiteral(" à ") + french.toString(m_when.time(), QStringLiteral("H' h 'mm"));
}

Report Report::build(const Input &input)
{
    Report report;
    for (std::size_t i = 0; i < kRowCount; ++i)
        report.m_counts[i] = parseCount(input.counts[i]);
    const std::span<const QString> lineTotals(input.lineTotals);
    // The split relies on the row order, coins first: the first kCoinCount texts make the coin
    // value and the rest the note value.
    report.m_coinValue = formatGeneral(sumAmounts(lineTotals.first(kCoinCount)));
    report.m_noteValue = formatGeneral(sumAmounts(lineTotals.subspan(kCoinCount)));
    report.m_francs = formatGeneral(eurosToFrancs(static_cast<double>(parseAmount(input.grandTotal))));

    // The texts are kept as they were given, not formatted again from the parsed numbers, so the
    // table shows what the fields showed.
    report.m_lineTotals = input.lineTotals;
    report.m_grandTotal = input.grandTotal;
    // The sums are 64-bit, so adding up 32-bit counts over these few rows cannot overflow.
    for (std::size_t i = 0; i < kRowCount; ++i)
        (i < kCoinCount ? report.m_coinCount : report.m_noteCount) += report.m_counts[i];
    report.m_when = input.when;
    report.m_program = input.program;
    // This must come last: the lines copy the counts, subtotals and totals, and a field filled
    // later would be missing from the table.
    report.buildLines();
    return report;
}

void Report::buildLines()
{
    m_lines.append({Kind::Heading, kDenominationHeading, kCountHeading, kValueHeading});
    for (std::size_t i = 0; i < kRowCount; ++i) {
        m_lines.append(
            {Kind::Denomination, denominationName(i), QString::number(m_counts[i]), m_lineTotals[i]});
        // True just after the last coin row, which puts the coin subtotal between the coins and
        // the notes.
        if (i + 1 == kCoinCount)
            m_lines.append({Kind::Subtotal, kCoinsLabel, QString::number(m_coinCount), m_coinValue});
    }
    m_lines.append({Kind::Subtotal, kNotesLabel, QString::number(m_noteCount), m_noteValue});
    // The two total lines have no number of pieces, so their count cell is empty; readers of the
    // table must allow for that.
    m_lines.append({Kind::Total, kTotalLabel, QString(), m_grandTotal});
    m_lines.append({Kind::Francs, kFrancsLabel, QString(), m_francs});
}

} // namespace kassando::report
