/*
 * Throws a CutError for a zero divisor or an infinite result; a NaN passes through CheckedResult
 * unchanged, because isinf is false for it.
 */
#include "arithmetic_faults.h"

#include <cmath>
#include <string>

namespace globturn {

void Fault(std::string_view message) {
    throw CutError(std::string(message));
}

double CheckedResult(double value) {
    if (std::isinf(value)) {
        Fault(OverflowMessage);
    }
    return value;
}

double Divide(double dividend, double divisor) {
    if (divisor == 0) {
        Fault(dividend == 0 ? InvalidOperationMessage : DivisionByZeroMessage);
    }
    return CheckedResult(dividend / divisor);
}

} // namespace globturn
