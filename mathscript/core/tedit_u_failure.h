#pragma once
// The one failure type of script commands. A floating-point failure (invalid operation,
// division by zero, overflow), a failed file operation or an index outside a table ends the
// command in hand by throwing CommandFailure; the line executor catches it and sets the
// script's error flag without a message. Result lines written before the failure stay.

#include <exception>

namespace tedit_u {

struct CommandFailure : std::exception {
  const char* what() const noexcept override { return "script command failed"; }
};

// Throws CommandFailure. Not inline on purpose: one out-of-line throw keeps the callers small.
[[noreturn]] void FailCommand();

// The value itself when it is finite, else the command fails (NaN and infinity never reach a
// variable or a result line).
double Checked(double v);

// a / b, failing on a zero divisor and on a quotient outside the double range.
double CheckedDivide(double a, double b);

}  // namespace tedit_u
