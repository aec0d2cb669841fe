#include "numbers/Denominations.h"

namespace kassando {

// The long double literals are the extended values nearest to the decimal
// face values; 0.5 and the whole values are exact.
const std::array<Denomination, kRowCount> kDenominations = {{
    {0.01L, true, u"Pièce de 1 centime"},
    {0.02L, true, u"Pièce de 2 centimes"},
    {0.05L, true, u"Pièce de 5 centimes"},
    {0.1L, true, u"Pièce de 10 centimes"},
    {0.2L, true, u"Pièce de 20 centimes"},
    {0.5L, true, u"Pièce de 50 centimes"},
    {1.0L, true, u"Pièce de 1 euro"},
    {2.0L, true, u"Pièce de 2 euros"},
    {5.0L, false, u"Billet de 5 euros"},
    {10.0L, false, u"Billet de 10 euros"},
    {20.0L, false, u"Billet de 20 euros"},
    {50.0L, false, u"Billet de 50 euros"},
    {100.0L, false, u"Billet de 100 euros"},
    {200.0L, false, u"Billet de 200 euros"},
    {500.0L, false, u"Billet de 500 euros"},
}};

} // namespace kassando
