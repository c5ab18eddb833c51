#pragma once
// The number routines behind the number-theory commands (tedit_u_numbertheory.cpp).

#include <QString>

#include <cstdint>
#include <vector>

namespace tedit_u {

// The digit alphabet of DZN and NZD (digit value = index).
inline const QString Digits36 = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// The greatest common divisor of |a| and |b| (b when a is 0).
int64_t Gcd(int64_t a, int64_t b);
// |a| * |b| / Gcd(a, b), rounded; both 0 fails the command.
double Lcm(int64_t a, int64_t b);
// 1 for a prime and for 1, else 0.
int IsPrime(int64_t x);
// The prime factors of |x| in ascending order; a number without factors (a prime, 0, 1) gives
// itself with its sign. Trial division stops once the rest is used up (the calculator's twin
// goes on to half the number). ScriptError := false first; Esc, polled before every odd
// divisor, ends it with ScriptError set and no factors.
int ScriptPrimeFactors(int64_t x, std::vector<int64_t>& factors);
// The digits of value in base (2..36); "0" for 0, "" for a negative value. ScriptError :=
// false, or true with the result "0" for a base outside 2..36.
QString DecToBase(int64_t value, int base);
// The value of digits (either case) in base; ScriptError and 0 for a base outside 2..36 or a
// digit that does not belong to it; a value beyond 64 bits fails the command.
int64_t BaseToDec(const QString& digits, int base);

}  // namespace tedit_u
