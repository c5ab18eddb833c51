// Scanner of the formula evaluator: reads one token from the prepared text into CurToken.

#include "formula/mparse_u_state.h"

#include <charconv>
#include <system_error>

namespace mparse_u {

namespace {

bool IsDigit(char16_t c) { return c >= '0' && c <= '9'; }

// The most exponent digits a number takes; a further digit starts the next token, so 1E1000
// reads as 1E100 followed by the number 0.
constexpr int kMaxExponentDigits = 3;

// Converts the taken characters [start, end) of ParseInput. A text that is no number (2E, 2E+)
// or lies beyond the range of a double is a math error; an underflow gives 0.
double ConvertNumber(int start, int end, bool negativeExponent) {
  char text[kMaxFormulaLength + 2];
  int n = 0;
  if (ParseInput.Chars[start] == '.') text[n++] = '0';
  for (int i = start; i < end; ++i) text[n++] = char(ParseInput.Chars[i]);
  double value = 0;
  auto [ptr, ec] = std::from_chars(text, text + n, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    if (negativeExponent) return 0;
    MathError = true;
    return 0;
  }
  if (ec != std::errc() || ptr != text + n) {
    MathError = true;
    return 0;
  }
  return value;
}

TokenCode ScanNumber() {
  const char16_t* c = ParseInput.Chars;
  const int len = ParseInput.Length;
  int pos = ScanPos;
  bool point = false;
  while (pos < len && (IsDigit(c[pos]) || (c[pos] == '.' && !point))) {
    if (c[pos] == '.') point = true;
    ++pos;
  }
  if (pos - ScanPos == 1 && c[ScanPos] == '.') return BAD;  // a lone point: nothing is taken
  bool negativeExponent = false;
  if (pos < len && c[pos] == 'E') {
    ++pos;
    if (pos < len && (c[pos] == '+' || c[pos] == '-')) negativeExponent = c[pos++] == '-';
    for (int d = 0; d < kMaxExponentDigits && pos < len && IsDigit(c[pos]); ++d) ++pos;
  }
  CurToken.Value = ConvertNumber(ScanPos, pos, negativeExponent);
  ScanPos = pos;
  return NUM;
}

bool InputStartsWith(const FunctionEntry& f) {
  if (ScanPos + f.Length > ParseInput.Length) return false;
  const char16_t* c = ParseInput.Chars + ScanPos;
  for (int i = 0; i < f.Length; ++i)
    if (c[i] != char16_t(f.Name[i])) return false;
  return true;
}

TokenCode ScanName() {
  for (int i = 0; i < kFunctionCount; ++i) {
    if (InputStartsWith(kFunctions[i])) {
      ScanPos += kFunctions[i].Length;
      CurToken.FuncIndex = int16_t(i);
      return FUNC;
    }
  }
  CurToken.VarIndex = int16_t(ParseInput.Chars[ScanPos] - 'A' + 1);
  ++ScanPos;
  IsFormula = true;
  return VAR;
}

TokenCode OperatorToken(char16_t c) {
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

}  // namespace

bool IsVariableName(char16_t c) { return c >= 'A' && c <= 'Z'; }

TokenCode NextToken() {
  while (ScanPos < ParseInput.Length && ParseInput.Chars[ScanPos] == ' ') ++ScanPos;
  if (ScanPos >= ParseInput.Length) return EOL;
  char16_t c = ParseInput.Chars[ScanPos];
  if (IsDigit(c) || c == '.') return ScanNumber();
  if (IsVariableName(c)) return ScanName();
  ++ScanPos;
  return OperatorToken(c);
}

}  // namespace mparse_u
