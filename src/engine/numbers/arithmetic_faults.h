// The arithmetic faults that end a schedule: invalid operation, division by zero and overflow,
// detected from the operands and results of the few operations that can raise them, so the
// schedule ends at the very operation that would trap.
#pragma once

#include <stdexcept>
#include <string_view>

namespace globturn {

// An error that ends a rebuild; its message is what the user reads.
class CutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view InvalidOperationMessage = "Invalid floating point operation";
inline constexpr std::string_view DivisionByZeroMessage = "Floating point division by zero";
inline constexpr std::string_view OverflowMessage = "Floating point overflow";

[[noreturn]] void Fault(std::string_view message);

// The value, or the overflow fault when it is infinite.
double CheckedResult(double value);

// The quotient, or the fault that 0/0 (invalid) or x/0 (division by zero) raises.
double Divide(double dividend, double divisor);

} // namespace globturn
