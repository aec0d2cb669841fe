#include "numbers/Denominations.h"

namespace kassando {

// The long double literals are the extended values nearest to the decimal
// face values; 0.5 and the whole values are exact.
const std::array<Denomination, kRowCount> kDenominations = {{
    {u"Nombre de pièces de 1 cent     :", "ed001", "edT001", 0.01L, true, u"Pièce de 1 centime"},
    {u"Nombre de pièces de 2 cents   :", "ed002", "edT002", 0.02L, true, u"Pièce de 2 centimes"},
    {u"Nombre de pièces de 5 cents   :", "ed005", "edT005", 0.05L, true, u"Pièce de 5 centimes"},
    {u"Nombre de pièces de 10 cents :", "ed10", "edT10", 0.1L, true, u"Pièce de 10 centimes"},
    {u"Nombre de pièces de 20 cents :", "ed20", "edT20", 0.2L, true, u"Pièce de 20 centimes"},
    {u"Nombre de pièces de 50 cents :", "ed50", "edT50", 0.5L, true, u"Pièce de 50 centimes"},
    {u"Nombre de pièces de 1 euro     :", "ed1", "edT1", 1.0L, true, u"Pièce de 1 euro"},
    {u"Nombre de pièces de 2 euros   :", "ed2", "edT2", 2.0L, true, u"Pièce de 2 euros"},
    {u"Nombre de billets de 5 Euros      :", "edB5", "edTB5", 5.0L, false, u"Billet de 5 euros"},
    {u"Nombre de billets de 10 Euros    :", "edB10", "edTB10", 10.0L, false, u"Billet de 10 euros"},
    {u"Nombre de billets de 20 Euros    :", "edB20", "edTB20", 20.0L, false, u"Billet de 20 euros"},
    {u"Nombre de billets de 50 Euros    :", "edB50", "edTB50", 50.0L, false, u"Billet de 50 euros"},
    {u"Nombre de billets de 100 Euros  :", "edB100", "edTB100", 100.0L, false, u"Billet de 100 euros"},
    {u"Nombre de billets de 200 Euros  :", "edB200", "edTB200", 200.0L, false, u"Billet de 200 euros"},
    {u"Nombre de billets de 500 Euros  :", "edB500", "edTB500", 500.0L, false, u"Billet de 500 euros"},
}};

} // namespace kassando
