// The sum of amounts as the counting sheet adds them.
#pragma once

#include <QString>

#include <span>

namespace kassando {

// Reads each text by the amount parse and keeps it as a double; adds them in
// the order given, from the first, in extended precision; gives the sum as
// a double. The first text the amount parse rejects throws its conversion
// error. No text gives 0.
double sumAmounts(std::span<const QString> texts);

} // namespace kassando
