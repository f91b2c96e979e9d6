// A sum whose two terms may both be not-a-numbers.
#pragma once

#include <cmath>

// Where both terms are not numbers, a sum is one of them, sign and all, and
// the sign shows in the output ("nan" or "-nan"). Which one a machine
// addition keeps depends on the order of its operands, which the compiler
// may swap, so this sum names it: the later term, b.
template <class T>
T plusKeepingLater(T a, T b) {
    return std::isnan(b) ? b : a + b;
}
