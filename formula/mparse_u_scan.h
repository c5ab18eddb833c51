#pragma once
// Scanner of the formula evaluator: reads one token of the prepared text into CurToken and
// returns its code. Inline, as the automaton calls it for every token.
//
//  - a digit or ".": a number. Digits and the first "." are taken (a second "." ends it; a lone
//    "." is BAD and nothing is taken); then an "E", one sign and at most three exponent digits
//    (a fourth digit starts the next token, so 1E1000 is 1E100 followed by 0). A text that is no
//    number (2E, 2E+) or lies beyond the range of a double is a math error; an underflow is 0.
//  - a letter: the function names are tried in the order of FunctionCode (SQRT before SQR, ASIN
//    before ABS ...); otherwise the letter is a variable.
//  - + - * / ^ : ( ) their tokens; anything else BAD.
// Only the caller's internal header includes this.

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
    {"DEG", 3}, {"RAD", 3},  {"TAN", 3},   {"ASIN", 4}, {"ACOS", 4}, {"LOG", 3},
    {"FAK", 3}, {"ABS", 3},  {"ATAN", 4},  {"SWI", 3},  {"COS", 3},  {"EXP", 3},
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

constexpr int kMaxExponentDigits = 3;

inline bool IsDigit(char16_t c) { return c >= '0' && c <= '9'; }

// Exact powers of ten up to 1E22, the range where a whole mantissa below 2^53 times or divided
// by one of them is rounded correctly in one operation.
inline constexpr double kPow10[] = {1E0,  1E1,  1E2,  1E3,  1E4,  1E5,  1E6,  1E7,
                                    1E8,  1E9,  1E10, 1E11, 1E12, 1E13, 1E14, 1E15,
                                    1E16, 1E17, 1E18, 1E19, 1E20, 1E21, 1E22};

// The standard conversion of the taken characters [start, end), "0" put before a leading ".".
inline double ConvertNumberText(const char16_t* c, int start, int end, bool negativeExponent) {
  char text[kMaxFormulaLength + 2];
  int n = 0;
  if (c[start] == '.') text[n++] = '0';
  for (int i = start; i < end; ++i) text[n++] = char(c[i]);
  double value = 0;
  auto [ptr, ec] = std::from_chars(text, text + n, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    if (!negativeExponent) MathError = true;
    return 0;
  }
  if (ec != std::errc() || ptr != text + n) {
    MathError = true;
    return 0;
  }
  return value;
}

inline TokenCode ScanNumber() {
  const char16_t* c = ParseInput.Chars;
  const int len = ParseInput.Length;
  const int start = ScanPos;
  int pos = start;
  int pointAt = -1;
  uint64_t mantissa = 0;
  int digits = 0;
  while (pos < len && (IsDigit(c[pos]) || (c[pos] == '.' && pointAt < 0))) {
    if (c[pos] == '.') {
      pointAt = pos;
    } else if (digits < 19) {
      mantissa = mantissa * 10 + unsigned(c[pos] - '0');
      if (mantissa != 0) ++digits;
    } else {
      digits = 99;  // too many for the fast path
    }
    ++pos;
  }
  if (pos - start == 1 && pointAt == start) return BAD;  // a lone point: nothing is taken
  const int fraction = pointAt < 0 ? 0 : pos - pointAt - 1;
  if (pos < len && c[pos] == 'E') {
    bool negative = false;
    ++pos;
    if (pos < len && (c[pos] == '+' || c[pos] == '-')) negative = c[pos++] == '-';
    for (int d = 0; d < kMaxExponentDigits && pos < len && IsDigit(c[pos]); ++d) ++pos;
    CurToken.Value = ConvertNumberText(c, start, pos, negative);
  } else if (digits <= 15 && fraction <= 22) {
    // Plain decimals: the mantissa is exact, one division rounds correctly.
    CurToken.Value = double(mantissa) / kPow10[fraction];
  } else {
    CurToken.Value = ConvertNumberText(c, start, pos, false);
  }
  ScanPos = pos;
  return NUM;
}

inline bool InputStartsWith(const FunctionName& f) {
  if (ScanPos + f.Length > ParseInput.Length) return false;
  const char16_t* c = ParseInput.Chars + ScanPos;
  for (int i = 0; i < f.Length; ++i)
    if (c[i] != char16_t(f.Name[i])) return false;
  return true;
}

inline TokenCode ScanName(char16_t letter) {
  for (int8_t f : kByFirstLetter[size_t(letter - 'A')]) {
    if (f < 0) break;
    if (InputStartsWith(kFunctionNames[f])) {
      ScanPos += kFunctionNames[f].Length;
      CurToken.FuncCode = f;
      return FUNC;
    }
  }
  CurToken.VarIndex = int16_t(letter - 'A' + 1);
  ++ScanPos;
  IsFormula = true;
  return VAR;
}

inline TokenCode OperatorToken(char16_t c) {
  switch (c) {
    case '+': return PLUS;
    case '-': return MINUS;
    case '*': return TIMES;
    case '/': return DIVIDE;
    case '^': return EXPO;
    case ':': return COLON;
    case '(': return OPAREN;
    case ')': return CPAREN;
    default: return BAD;
  }
}

}  // namespace scan

inline bool IsVariableName(char16_t c) { return c >= 'A' && c <= 'Z'; }

inline TokenCode NextToken() {
  while (ScanPos < ParseInput.Length && ParseInput.Chars[ScanPos] == ' ') ++ScanPos;
  if (ScanPos >= ParseInput.Length) return EOL;
  const char16_t c = ParseInput.Chars[ScanPos];
  if (scan::IsDigit(c) || c == '.') return scan::ScanNumber();
  if (IsVariableName(c)) return scan::ScanName(c);
  ++ScanPos;
  return scan::OperatorToken(c);
}

}  // namespace mparse_u
