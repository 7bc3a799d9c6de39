// The ball's radicand, evaluated with a 64-bit significand on any processor: the depths of the
// last cuts depend on that precision, and long double has it only on x86.
#pragma once

namespace globturn {

// R·R − (x − R)·(x − R) with each operation rounded to nearest (ties to even) to a 64-bit
// significand, with an exponent range wide enough that no step overflows or underflows, then
// rounded once more to double. A result beyond the doubles comes back as an infinity, which the
// caller reports as an overflow.
double ExtendedRadicand(double x, double radius);

// The same in 64-bit integers, on every platform. ExtendedRadicand takes this way too unless
// long double is x87 extended under an ABI that keeps its precision at 64 bits, where the
// hardware is quicker; tests compare the two.
double ExtendedRadicandInIntegers(double x, double radius);

// Whether ExtendedRadicand evaluates in long double here.
extern const bool RadicandUsesLongDouble;

} // namespace globturn
