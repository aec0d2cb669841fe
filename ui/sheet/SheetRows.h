// The counting window's fifteen rows, in the order of kDenominations
// (numbers/Denominations.h): each row's caption, its count field's and its
// line-total field's names. The form builds a row from each
// (KassandoForm), and the window attaches a handler to each
// (TfrmKassando::connectHandlers).
#pragma once

#include "numbers/Denominations.h"

#include <QStringView>

#include <array>

namespace kassando {

struct SheetRow
{
    QStringView caption;   // the row's label, runs of blanks included
    const char *countName; // objectName of the count field
    const char *totalName; // objectName of the line-total field
};

extern const std::array<SheetRow, kRowCount> kSheetRows;

} // namespace kassando
