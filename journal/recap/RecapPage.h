// One sheet of a recap (journal/browse/CashRecap) as a cash book: on every
// sheet the title, the tills and the period, the sheet's number, the column
// titles and its lines (one per business day and till); on the last sheet
// the period's totals, the running total since 1 January, the perpetual
// total since the journal's first closing and the numbers of the first and
// the last closing included; the program at the foot. Laid out once for the
// paint device it is painted on (print/PageLayout), in the device's pixels.
#pragma once

#include "journal/browse/CashRecap.h"
#include "print/PageLayout.h"

namespace kassando::journal {

class RecapPage : public print::PageLayout
{
public:
    // How many lines a sheet holds, and how many sheets a recap takes.
    static int linesPerSheet();
    static int sheetCount(const CashRecap &recap);

    RecapPage(const CashRecap &recap, int sheet, const QString &program, const QPaintDevice &device);

    // The column titles, left to right.
    static QStringList titles();

private:
    void layOutHeading(const CashRecap &recap);
    void layOutColumns();
    void layOutLine(const QString &day, const QString &till, const RecapSums &sums, bool bold);
    void layOutTotals(const CashRecap &recap);
    void layOutFoot(const QString &program);
    qreal left() const;
    qreal right() const;
    qreal columnRight(int column) const;
};

} // namespace kassando::journal
