#pragma once
// Internal state and operations of the formula evaluator, shared by its source files only.
// Callers use formula/mparse_u.h.

#include "formula/mparse_u.h"

#include <cmath>
#include <cstdint>

namespace mparse_u {

// Token codes of the one-token look-ahead.
enum TokenCode : int16_t {
  PLUS = 0,
  MINUS = 1,
  TIMES = 2,
  DIVIDE = 3,
  EXPO = 4,
  COLON = 5,
  OPAREN = 6,
  CPAREN = 7,
  NUM = 8,
  VAR = 9,
  FUNC = 10,
  EOL = 11,
  BAD = 12,
};

// One parser stack entry: the automaton state it was pushed in, the variable index (VAR) or the
// function code (FUNC), and the value of a number or reduced nonterminal.
struct TokenRec {
  uint8_t State = 0;
  union {
    int16_t VarIndex;
    int16_t FuncCode;
  };
  double Value = 0;
  TokenRec() : VarIndex(0) {}
};

constexpr int kStackSize = 30;

// The prepared formula: Chars[0 .. Length - 1], followed by a 0 that ends the scanner's runs of
// digits and names without a length test (a 0 inside the text is told apart by its position).
// Room for the longest accepted text, what one step of the preparation can add before its length
// test (PI: the P already written and 15 more characters in place of the I) and the closing 0.
constexpr int kPreparedRoom = kMaxFormulaLength + 15 + 1;
struct InputView {
  const char16_t* Chars = nullptr;
  int Length = 0;
  bool TooLong = false;
};

// The functions, in the order the scanner tries their names.
enum FunctionCode : int16_t {
  FnDeg,
  FnRad,
  FnTan,
  FnAsin,
  FnAcos,
  FnLog,
  FnFak,
  FnAbs,
  FnAtan,
  FnSwi,
  FnCos,
  FnExp,
  FnLn,
  FnRound,
  FnSin,
  FnSqrt,
  FnSqr,
  FnTrunc,
  kFunctionCount
};

// --- unit-level parser state --------------------------------------------------------------------
// The automaton works on local copies of the top index, the look-ahead and the scan position (so
// that they stay in registers) and leaves them here when it ends.
extern TokenRec ParserStack[kStackSize + 1];  // used from index 1
extern int StackTop;
extern TokenRec CurToken;    // the last token the scanner read
extern TokenCode TokenType;  // the look-ahead
extern InputView ParseInput;
extern int ScanPos;  // index of the next character of ParseInput to scan
extern bool TokenError;
extern bool MathError;
extern bool IsFormula;
extern double FactorialAcc;

// --- preparation (mparse_u_prepare.cpp) --------------------------------------------------------
// Prepares s and points ParseInput at the result; ParseInput.TooLong when it is longer than
// kMaxFormulaLength.
void PrepareFormula(const QString& s);

// --- functions and the power (mparse_u_functions.cpp) ------------------------------------------
// The value of a function of x, or 0 with MathError on a domain error or a limit.
double ApplyFunction(int code, double x);
double Power(double base, double exponent);

// Rounds to double; a result beyond the range of a double is a math error and gives 0.
inline double CheckedResult(double r) {
  if (!std::isfinite(r)) [[unlikely]] {
    MathError = true;
    return 0;
  }
  return r;
}

}  // namespace mparse_u
