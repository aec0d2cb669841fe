/*
 * Turns the fields' texts into whole numbers, then into one ordered list of lines. build() fills
 * in the figures first and calls buildLines() last, because the lines copy the figures as they
 * stand at that moment. dateLine() words the stored moment on request, in French whatever the
 * program's locale.
 */
#include "report/Report.h"

#include "numbers/Denominations.h"
#include "numbers/Francs.h"
#include "numbers/NumberText.h"

#include <QLocale>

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
const QString kFrancsLabel = QStringLiteral("Valeur en francs (contre-valeur indicative)");

} // namespace

QString Report::denominationName(std::size_t row)
{
    return kDenominations.at(row).name.toString();
}

QString Report::title()
{
    return kTitle;
}

QString Report::countHeading()
{
    return kCountHeading;
}

QString Report::valueHeading()
{
    return kValueHeading;
}

QString Report::dateLine() const
{
    // "Le mardi 4 juin 2024 à 14 h 05"; the first of the month is "1er".
    const QLocale french(QLocale::French);
    const QDate day = m_when.date();
    const QString dayOfMonth = day.day() == 1 ? QStringLiteral("1er") : QString::number(day.day());
    // The quotes in the time format keep the h a letter, not an hour field, between narrow
    // no-break spaces: 9:05 gives "9 h 05", hour unpadded, minutes on two digits.
    return QStringLiteral("Le ") + french.dayName(day.dayOfWeek()) + QLatin1Char(' ') + dayOfMonth +
           QLatin1Char(' ') + french.monthName(day.month()) + QLatin1Char(' ') + QString::number(day.year()) +
           QStringLiteral(" à ") + french.toString(m_when.time(), QStringLiteral("H'\u202Fh\u202F'mm"));
}

Report Report::build(const Input &input)
{
    Report report;
    // Every count is read before the first line total; merging the two loops would change which
    // bad text raises its error first.
    for (std::size_t i = 0; i < kRowCount; ++i)
        report.m_counts[i] = parseCount(input.counts[i]);
    for (std::size_t i = 0; i < kRowCount; ++i)
        report.m_lineValues[i] = toCents(parseAmount(input.lineTotals[i]));
    // The francs as the window gives them, from the grand total it shows.
    const long double grandTotal = parseAmount(input.grandTotal);
    // This text feeds the francs alone: the total in euros is summed from the line values.
    report.m_francs = toCents(eurosToFrancs(static_cast<double>(grandTotal)));

    // The values are already whole cents, so each subtotal is exactly the sum of its lines.
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const bool coin = i < kCoinCount;
        (coin ? report.m_coinCount : report.m_noteCount) += report.m_counts[i];
        (coin ? report.m_coinValue : report.m_noteValue) += report.m_lineValues[i];
    }
    report.m_when = input.when;
    report.m_program = input.program;
    report.buildLines();
    return report;
}

void Report::buildLines()
{
    m_lines.append({Kind::Heading, kDenominationHeading, std::nullopt, std::nullopt});
    for (std::size_t i = 0; i < kRowCount; ++i) {
        m_lines.append({Kind::Denomination, denominationName(i), m_counts[i], m_lineValues[i]});
        // True after the last coin only: with eight coins, at i = 7, which puts their subtotal
        // before the first note.
        if (i + 1 == kCoinCount)
            m_lines.append({Kind::Subtotal, kCoinsLabel, m_coinCount, m_coinValue});
    }
    m_lines.append({Kind::Subtotal, kNotesLabel, m_noteCount, m_noteValue});
    m_lines.append({Kind::Total, kTotalLabel, std::nullopt, grandTotal()});
    m_lines.append({Kind::Francs, kFrancsLabel, std::nullopt, m_francs});
}

} // namespace kassando::report
