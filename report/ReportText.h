// The report for the clipboard, as a spreadsheet-ready table in its two
// forms (SpreadsheetTable): the title, the date, the column titles, then the
// table's lines.
//
// The value column holds the fifteen line values alone, so that a sum over
// it is the till: the subtotals and the grand total stand in two columns of
// their own to its right ("Nombre total", "Valeur totale"), each on a row
// that says what it is, and the francs, a reference, in the last of them.
#pragma once

#include "print/SpreadsheetTable.h"

#include <QString>

#include <memory>

class QMimeData;

namespace kassando::report {

class Report;

class ReportText
{
public:
    // The columns of the copied table, from 0.
    enum Column
    {
        kLabelColumn,
        kCountColumn,
        kValueColumn,
        kTotalCountColumn,
        kTotalValueColumn,
    };

    static print::SpreadsheetTable table(const Report &report);

    // The plain-text form, with the program's decimal separator.
    static QString plainText(const Report &report);
    static QString html(const Report &report);

    // Both forms at once, as the clipboard takes them.
    static std::unique_ptr<QMimeData> mimeData(const Report &report);
};

} // namespace kassando::report
