#pragma once
// Scanner of the formula evaluator: reads one token of the prepared text and returns its code.
// Inline, as the automaton calls it for every token.
//
//  - a digit or ".": a number. Digits and the first "." are taken (a second "." ends it; a lone
//    "." is BAD and nothing is taken); then an "E", one sign and at most three exponent digits
//    (a fourth digit starts the next token, so 1E1000 is 1E100 followed by 0). A text that is no
//    number (2E, 2E+) or lies beyond the range of a double is a math error; an underflow is 0.
//  - a letter: the function names are tried in the order of FunctionCode (SQRT before SQR, ASIN
//    before ABS ...); otherwise the letter is a variable.
//  - + - * / ^ : ( ) their tokens; anything else BAD.
// The prepared text has no blanks and ends in a 0 (InputView), so runs of digits and names stop
// there without a length test. Only the evaluator's own sources include this.

#include "formula/mparse_u_state.h"

#include <array>
#include <charconv>
#include <system_error>

namespace mparse_u {

namespace scan {

struct FunctionName {
  const char* Name;
  int Length;
};
inline constexpr FunctionName kFunctionNames[kFunctionCount] = {
    {"DEG", 3}, {"RAD", 3},   {"TAN", 3},  {"ASIN", 4}, {"ACOS", 4}, {"LOG", 3},
    {"FAK", 3}, {"ABS", 3},   {"ATAN", 4}, {"SWI", 3},  {"COS", 3},  {"EXP", 3},
    {"LN", 2},  {"ROUND", 5}, {"SIN", 3},  {"SQRT", 4}, {"SQR", 3},  {"TRUNC", 5},
};

// For every first letter the function codes starting with it, in scanner order, ended by -1.
constexpr int kMaxPerLetter = 5;
using LetterIndex = std::array<std::array<int8_t, kMaxPerLetter>, 26>;
constexpr LetterIndex MakeLetterIndex() {
  LetterIndex index{};
  for (auto& row : index) row.fill(-1);
  for (int f = 0; f < kFunctionCount; ++f) {
    auto& row = index[size_t(kFunctionNames[f].Name[0] - 'A')];
    int k = 0;
    while (row[size_t(k)] >= 0) ++k;
    row[size_t(k)] = int8_t(f);
  }
  return index;
}
inline constexpr LetterIndex kByFirstLetter = MakeLetterIndex();

// What the first character of a token starts, for the codes below 128: an operator's token
// code, or one of the classes below.
enum CharClass : uint8_t {
  kNumberStart = 16,  // a digit or "."
  kLetter,            // A..Z
  kZero,              // the end of the text, or a 0 inside it (BAD)
};
using ClassTable = std::array<uint8_t, 128>;
constexpr ClassTable MakeClassTable() {
  ClassTable t{};
  t.fill(BAD);
  t[0] = kZero;
  for (char c = '0'; c <= '9'; ++c) t[size_t(c)] = kNumberStart;
  t['.'] = kNumberStart;
  for (char c = 'A'; c <= 'Z'; ++c) t[size_t(c)] = kLetter;
  t['+'] = PLUS;
  t['-'] = MINUS;
  t['*'] = TIMES;
  t['/'] = DIVIDE;
  t['^'] = EXPO;
  t[':'] = COLON;
  t['('] = OPAREN;
  t[')'] = CPAREN;
  return t;
}
inline constexpr ClassTable kClass = MakeClassTable();

constexpr int kMaxExponentDigits = 3;

inline bool IsDigit(char16_t c) { return char16_t(c - '0') < 10; }

// Exact powers of ten up to 1E22, the range where a whole mantissa below 2^53 times or divided
// by one of them is rounded correctly in one operation.
inline constexpr double kPow10[] = {1E0,  1E1,  1E2,  1E3,  1E4,  1E5,  1E6,  1E7,
                                    1E8,  1E9,  1E10, 1E11, 1E12, 1E13, 1E14, 1E15,
                                    1E16, 1E17, 1E18, 1E19, 1E20, 1E21, 1E22};

// The standard conversion of the taken characters [start, end), "0" put before a leading ".";
// bad is set for a text that is no number or lies beyond the range of a double.
inline double ConvertNumberText(const char16_t* start, const char16_t* end, bool negativeExponent,
                                bool& bad) {
  char text[kPreparedRoom + 1];
  int n = 0;
  if (*start == '.') text[n++] = '0';
  for (const char16_t* c = start; c != end; ++c) text[n++] = char(*c);
  double value = 0;
  auto [ptr, ec] = std::from_chars(text, text + n, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    if (!negativeExponent) MathError = bad = true;
    return 0;
  }
  if (ec != std::errc() || ptr != text + n) {
    MathError = bad = true;
    return 0;
  }
  return value;
}

// The scan position and the token just read.
struct Scanner {
  const char16_t* Pos;
  const char16_t* End;     // the closing 0
  double Value = 0;        // of a NUM
  int16_t Index = 0;       // VarIndex of a VAR, FunctionCode of a FUNC
  bool BadNumber = false;  // a number text was no number or beyond the range

  TokenCode Number() {
    const char16_t* const start = Pos;
    const char16_t* c = start;
    const char16_t* point = nullptr;
    uint64_t mantissa = 0;
    int digits = 0;
    for (;; ++c) {
      if (IsDigit(*c)) {
        if (digits < 19) {
          mantissa = mantissa * 10 + unsigned(*c - '0');
          if (mantissa != 0) ++digits;
        } else {
          digits = 99;  // too many for the fast path
        }
      } else if (*c == '.' && !point) {
        point = c;
      } else {
        break;
      }
    }
    if (c - start == 1 && point == start) return BAD;  // a lone point: nothing is taken
    if (*c == 'E') {
      bool negative = false;
      ++c;
      if (*c == '+' || *c == '-') negative = *c++ == '-';
      for (int d = 0; d < kMaxExponentDigits && IsDigit(*c); ++d) ++c;
      Value = ConvertNumberText(start, c, negative, BadNumber);
    } else if (const int fraction = point ? int(c - point - 1) : 0;
               digits <= 15 && fraction <= 22) {
      // Plain decimals: the mantissa is exact, one division rounds correctly (and a division
      // by 1 changes nothing).
      Value = fraction == 0 ? double(mantissa) : double(mantissa) / kPow10[fraction];
    } else {
      Value = ConvertNumberText(start, c, false, BadNumber);
    }
    Pos = c;
    return NUM;
  }

  bool StartsWith(const FunctionName& f) const {
    // Stops at the closing 0 at the latest: no name holds one.
    for (int i = 0; i < f.Length; ++i)
      if (Pos[i] != char16_t(f.Name[i])) return false;
    return true;
  }

  TokenCode Name(char16_t letter) {
    for (int8_t f : kByFirstLetter[size_t(letter - 'A')]) {
      if (f < 0) break;
      if (StartsWith(kFunctionNames[f])) {
        Pos += kFunctionNames[f].Length;
        Index = f;
        return FUNC;
      }
    }
    Index = int16_t(letter - 'A' + 1);
    ++Pos;
    IsFormula = true;
    return VAR;
  }

  [[gnu::always_inline]] TokenCode Next() {
    const char16_t c = *Pos;
    const uint8_t k = c < 128 ? kClass[c] : uint8_t(BAD);
    if (k < kNumberStart) {
      ++Pos;
      return TokenCode(k);
    }
    if (k == kNumberStart) return Number();
    if (k == kLetter) return Name(c);
    if (Pos == End) return EOL;
    ++Pos;
    return BAD;
  }
};

}  // namespace scan

}  // namespace mparse_u
