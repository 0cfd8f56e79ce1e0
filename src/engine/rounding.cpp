#include "engine/rounding.h"

#include <cmath>

int RoundHalfEven(long double value) {
    // nearbyint follows the current rounding mode, which is to-nearest-even by default.
    return int(std::nearbyintl(value));
}
