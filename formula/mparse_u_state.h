#pragma once
// Internal state and operations of the formula evaluator, shared by its source files only.
// Callers use formula/mparse_u.h.

#include "formula/mparse_u.h"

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
// function's index in kFunctions (FUNC), and the value of a number or reduced nonterminal.
struct TokenRec {
  uint8_t State = 0;
  union {
    int16_t VarIndex;
    int16_t FuncIndex;
  };
  double Value = 0;
  TokenRec() : VarIndex(0) {}
};

constexpr int kStackSize = 30;

// The prepared formula: blanks deleted, upper-cased, rewritten. One slot more than the longest
// accepted text, so an over-long preparation is seen rather than cut.
struct FormulaBuffer {
  char16_t Chars[kMaxFormulaLength + 2];
  int Length = 0;
  bool TooLong = false;
};

// --- unit-level parser state --------------------------------------------------------------------
extern TokenRec ParserStack[kStackSize + 1];  // used from index 1
extern int StackTop;
extern TokenRec CurToken;      // filled by the scanner
extern TokenCode TokenType;    // the look-ahead
extern FormulaBuffer ParseInput;
extern int ScanPos;            // index of the next character of ParseInput to scan
extern bool TokenError;
extern bool MathError;
extern bool IsFormula;
extern double FactorialAcc;

// --- preparation (mparse_u_prepare.cpp) --------------------------------------------------------
// Fills ParseInput from s by the preparation steps; ParseInput.TooLong when the result is longer
// than kMaxFormulaLength.
void PrepareFormula(const QString& s);

// --- scanner (mparse_u_scan.cpp) ---------------------------------------------------------------
TokenCode NextToken();
bool IsVariableName(char16_t c);

// --- functions and operators (mparse_u_functions.cpp) ------------------------------------------
// Computes the value of one function into r; false on a domain error or a limit.
using FormulaFunction = bool (*)(long double x, long double& r);
struct FunctionEntry {
  const char* Name;
  int Length;
  FormulaFunction Apply;
};
// In the order the scanner tries them: a name that begins another must come after it.
extern const FunctionEntry kFunctions[];
extern const int kFunctionCount;

double ApplyFunction(int funcIndex, double x);
double Power(double base, double exponent);
double Add(double a, double b);
double Subtract(double a, double b);
double Multiply(double a, double b);
double Divide(double a, double b);

}  // namespace mparse_u
