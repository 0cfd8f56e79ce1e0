// Fractional values become whole numbers by rounding to nearest with ties to even,
// everywhere a size, a percentage or an angle is rounded.
#pragma once

// Round to nearest, ties to even (2.5 -> 2, 3.5 -> 4).
int RoundHalfEven(long double value);
