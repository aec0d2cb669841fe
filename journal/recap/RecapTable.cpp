/*
 * Turns a recap into spreadsheet rows from top to bottom: headings, day lines, totals, then the
 * closing numbers. Amounts go in through Cell::money and counts through Cell::count. The column
 * order lives in titles(), in amounts() and in the cells that of() puts around them, so a column
 * added or moved must change in all of these.
 */
#include "journal/recap/RecapTable.h"

#include "journal/browse/JournalTexts.h"

namespace kassando::journal {

using print::SpreadsheetTable;
using Cell = SpreadsheetTable::Cell;
using Style = SpreadsheetTable::Style;

namespace {

// Gives the five amounts in the order of the titles from "Compté" to "Remise en banque". Day lines
// and totals both take them from here, which keeps them under the same columns.
QList<Cell> amounts(const RecapSums &sums)
{
    return {Cell::money(sums.counted), Cell::money(sums.expected), Cell::money(sums.ecart),
            Cell::money(sums.floatKept), Cell::money(sums.bank)};
}

} // namespace

QStringList RecapTable::titles()
{
    return {QStringLiteral("Journée"),
            QStringLiteral("Caisse"),
            QStringLiteral("Clôtures"),
            QStringLiteral("Compté"),
            QStringLiteral("Attendu"),
            QStringLiteral("Écart"),
            QStringLiteral("Fond conservé"),
            QStringLiteral("Remise en banque"),
            QStringLiteral("Écarts depuis le 1er janvier"),
            QStringLiteral("Remises depuis le 1er janvier")};
}

SpreadsheetTable RecapTable::of(const CashRecap &recap)
{
    SpreadsheetTable table(recap.title(), QStringLiteral("Du ") + JournalTexts::day(recap.from) +
                                              QStringLiteral(" au ") + JournalTexts::day(recap.to) +
                                              QStringLiteral(" · ") + recap.tillsText());
    QList<Cell> heads;
    for (const QString &title : titles())
        heads << Cell::label(title);
    table.addRow(Style::Heading, heads);
    // Three leading cells, five amounts and two running figures make ten cells, one for each
    // title.
    for (const RecapLine &line : recap.lines)
        table.addRow(Style::Normal, QList<Cell>{Cell::label(JournalTexts::day(line.day)),
                                                Cell::label(line.till), Cell::count(line.sums.closings)}
                                        << amounts(line.sums)
                                        << QList<Cell>{Cell::money(line.sinceJanuary.ecart),
                                                       Cell::money(line.sinceJanuary.bank)});
    // A total stops after eight cells, as the two running columns belong to day lines. The empty
    // cell holds the till's place, so that the count stays under "Clôtures".
    const auto total = [&](const QString &name, const RecapSums &sums) {
        table.addRow(Style::Total, QList<Cell>{Cell::label(name), Cell::empty(), Cell::count(sums.closings)}
                                       << amounts(sums));
    };
    total(QStringLiteral("Total de la période"), recap.total);
    total(QStringLiteral("Cumul depuis le 1er janvier"), recap.sinceJanuary);
    total(QStringLiteral("Total perpétuel"), recap.perpetual);
    // A recap without a first closing gets no reference row. The last closing is read under this
    // same test, so it must be set whenever the first is.
    if (recap.first)
        table.addRow(Style::Reference,
                     {Cell::label(QStringLiteral("Première clôture")), Cell::label(recap.first->text()),
                      Cell::label(QStringLiteral("Dernière clôture")), Cell::label(recap.last->text())});
    return table;
}

} // namespace kassando::journal
