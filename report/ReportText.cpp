/*
 * Turns a report into spreadsheet rows for copying. table() walks the report's lines in order and
 * gives each one a row of five cells, in the order of ReportText::Column. plainText(), html() and
 * mimeData() each build that table anew and let it write itself out, so they agree on the rows and
 * nothing is kept between calls.
 */
#include "report/ReportText.h"

#include "report/Report.h"

#include <QMimeData>

namespace kassando::report {

using print::SpreadsheetTable;

namespace {

using Kind = Report::Line::Kind;
using Cell = SpreadsheetTable::Cell;
using Style = SpreadsheetTable::Style;

const QString kTotalCountHeading = QStringLiteral("Nombre total");
const QString kTotalValueHeading = QStringLiteral("Valeur totale");

// Tests whether a count is present, not its size: a present count of zero still gets a count cell.
Cell countCell(const Report::Line &line)
{
    return line.count ? Cell::count(*line.count) : Cell::empty();
}

Cell amountCell(const Report::Line &line)
{
    if (!line.amount)
        return Cell::empty();
    // The line's kind alone picks the currency; the amount is not converted here.
    return Cell::money(*line.amount, line.kind == Kind::Francs ? SpreadsheetTable::Currency::Franc
                                                               : SpreadsheetTable::Currency::Euro);
}

} // namespace

SpreadsheetTable ReportText::table(const Report &report)
{
    SpreadsheetTable table(report.title(), report.dateLine());
    for (const Report::Line &line : report.lines()) {
        const Cell label = Cell::label(line.label);
        // There is no default case: a kind added to Report::Line without a case here would add no
        // row.
        switch (line.kind) {
        case Kind::Heading:
            table.addRow(Style::Heading,
                         {label, Cell::label(Report::countHeading()), Cell::label(Report::valueHeading()),
                          Cell::label(kTotalCountHeading), Cell::label(kTotalValueHeading)});
            break;
        case Kind::Denomination:
            table.addRow(Style::Normal, {label, countCell(line), amountCell(line)});
            break;
        // Two empty cells move the figures past the count and value columns. With values 20 and 5
        // and a subtotal of 25, the value column still sums to 25, not 50.
        case Kind::Subtotal:
            table.addRow(Style::Subtotal,
                         {label, Cell::empty(), Cell::empty(), countCell(line), amountCell(line)});
            break;
        case Kind::Total:
            table.addRow(Style::Total,
                         {label, Cell::empty(), Cell::empty(), countCell(line), amountCell(line)});
            break;
        case Kind::Francs:
            table.addRow(Style::Reference,
                         {label, Cell::empty(), Cell::empty(), Cell::empty(), amountCell(line)});
            break;
        }
    }
    return table;
}

QString ReportText::plainText(const Report &report)
{
    return table(report).plainText();
}

QString ReportText::html(const Report &report)
{
    return table(report).html();
}

std::unique_ptr<QMimeData> ReportText::mimeData(const Report &report)
{
    return table(report).mimeData();
}

} // namespace kassando::report
