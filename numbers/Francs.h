// The franc value of a euro amount, as the counting window shows it.
#pragma once

namespace kassando {

// 6.55957 francs per euro, computed in extended precision and truncated
// toward zero to whole centimes (not rounded); the result is a double.
double eurosToFrancs(double euros);

} // namespace kassando
