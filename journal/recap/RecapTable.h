// A recap as a table for the clipboard (print/SpreadsheetTable), both forms
// at once: the title, the tills and the period; the column titles; one row
// per business day and till with the running écart and deposit since
// 1 January; the period's totals, the running total since 1 January, the
// perpetual total; the first and the last closing's numbers.
#pragma once

#include "journal/browse/CashRecap.h"
#include "print/SpreadsheetTable.h"

namespace kassando::journal {

class RecapTable
{
public:
    static QStringList titles();
    static print::SpreadsheetTable of(const CashRecap &recap);
};

} // namespace kassando::journal
