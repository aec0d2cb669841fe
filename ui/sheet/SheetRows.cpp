/*
 * Holds the labels and field names of the counting rows as constant data over string literals,
 * with nothing to allocate or free.
 */
#include "ui/sheet/SheetRows.h"

namespace kassando {

// Position is the only link between a row and its handler and face value: index 8, edB5, goes with
// edB5Change, which calls recomputeRow(8). Reorder all these tables together, coins first, because
// btnEffacerClick splits at kCoinCount. A missing entry would compile, leaving null names.
const std::array<SheetRow, kRowCount> kSheetRows = {{
    {u"Nombre de pièces de 1 cent     :", "ed001", "edT001"},
    {u"Nombre de pièces de 2 cents   :", "ed002", "edT002"},
    {u"Nombre de pièces de 5 cents   :", "ed005", "edT005"},
    {u"Nombre de pièces de 10 cents :", "ed10", "edT10"},
    {u"Nombre de pièces de 20 cents :", "ed20", "edT20"},
    {u"Nombre de pièces de 50 cents :", "ed50", "edT50"},
    {u"Nombre de pièces de 1 euro     :", "ed1", "edT1"},
    {u"Nombre de pièces de 2 euros   :", "ed2", "edT2"},
    {u"Nombre de billets de 5 Euros      :", "edB5", "edTB5"},
    {u"Nombre de billets de 10 Euros    :", "edB10", "edTB10"},
    {u"Nombre de billets de 20 Euros    :", "edB20", "edTB20"},
    {u"Nombre de billets de 50 Euros    :", "edB50", "edTB50"},
    {u"Nombre de billets de 100 Euros  :", "edB100", "edTB100"},
    {u"Nombre de billets de 200 Euros  :", "edB200", "edTB200"},
    {u"Nombre de billets de 500 Euros  :", "edB500", "edTB500"},
}};

} // namespace kassando
