#pragma once
// Internal state and operations of the formula evaluator, shared by its source files only.
// Callers use formula/mparse_u.h.

#include "formula/mparse_u.h"
#include "formula/mparse_u_degrees.h"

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

// --- prepared formulas (mparse_u_cache.cpp) ----------------------------------------------------
// A text that was parsed once is kept with the outcome of its parse: a syntax error (and whether
// the stack overflowed), the result of a formula without variables, or the program of the
// automaton's reductions in the order it did them, which the next call with the same text runs
// on the current variables. Running the program repeats every operation of the parse on the
// same operands in the same order, so statuses, values and the standard-output lines stay the
// same. An operation whose right operand is a number or a variable takes it with it (one step
// instead of two, the same arithmetic); a power by a whole number up to 64 in size knows it as an
// integer. Every program starts with a Load.
enum class OpCode : uint8_t {
  Load,      // push the top value, then take *Operand (a number of the program or a variable)
  Negate,    // G -> - H
  Function,  // I -> FUNC ( E ), Index the function code
  // The binary operations on the value below the top and the top one ...
  Add,       // E -> E + T
  Subtract,  // E -> E - T
  Multiply,  // T -> T * F
  Divide,    // T -> T / F
  Power,     // F -> G ^ F
  // ... and on the top value and *Operand.
  AddOperand,
  SubtractOperand,
  MultiplyOperand,
  DivideOperand,
  PowerOperand,
  PowerWhole,  // the top value to the power Index (a number text of a whole value)
  Square,      // PowerWhole with Index 2
  Sine,        // the function SIN
};
// The distance from a binary operation to its form with an operand.
constexpr int kOperandForm = int(OpCode::AddOperand) - int(OpCode::Add);

struct Op {
  OpCode Code = OpCode::Load;
  int16_t Index = 0;
  const double* Operand = nullptr;  // Value, or the variable in ScriptVariables
  double Value = 0;
};
// Every operation comes from at least one character of the prepared text.
constexpr int kMaxOps = kMaxFormulaLength;
// Longer texts (blanks count) are not kept; they are parsed at every call.
constexpr int kMaxKeyLength = 192;

// Seen: nothing kept (the entry is being filled, or its program did not fit).
enum class ParseOutcome : uint8_t { Seen, SyntaxError, StackOverflow, Constant, Program };
struct PreparedFormula {
  int KeyLength = -1;  // -1: the slot is empty
  ParseOutcome Outcome = ParseOutcome::Seen;
  bool BadNumber = false;  // a number text that is no number (2E) or beyond the range (1E400)
  bool Plain = false;      // a program of operations that need no routine (mparse_u_cache.cpp)
  int OpCount = 0;
  // The routine of a plain program of one of the shapes that have one (mparse_u_cache.cpp).
  double (*Shape)(const PreparedFormula&, int&) = nullptr;
  int ConstantStatus = 0;  // Constant: a formula without variables always gives the same
  double ConstantValue = 0;
  char16_t Key[kMaxKeyLength];
  Op Ops[kMaxOps];
};

// Parses and evaluates s; when slot is given, the outcome is kept in it (mparse_u_parse.cpp).
double ParseAndEvaluate(const QString& s, int& status, PreparedFormula* slot);
// Empties the table of kept formulas.
void ClearPrepared();
// Writes the three stack-overflow lines and sets TokenError.
void StackOverflow();

// --- preparation (mparse_u_prepare.cpp) --------------------------------------------------------
// Prepares s and points ParseInput at the result; ParseInput.TooLong when it is longer than
// kMaxFormulaLength.
void PrepareFormula(const QString& s);

// --- functions and the power (mparse_u_functions.cpp) ------------------------------------------
// The value of a function of x, or 0 with MathError on a domain error or a limit.
double ApplyFunction(int code, double x);
// SIN as ApplyFunction computes it (an argument below 1E-12 in size counts as 0), inline for the
// kept programs.
[[gnu::always_inline]] inline double Sine(double x) {
  return degrees::SinDegreesRounded(std::fabs(x) < 1E-12 ? 0 : x);
}
double Power(double base, double exponent);
// Power for a whole exponent with |exponent| <= kMaxSquaringExponent, by repeated squaring.
constexpr int kMaxSquaringExponent = 64;
double PowerWhole(double base, int exponent);
// PowerWhole(base, 2), inline for the kept programs: the square in long double rounded to double
// where it surely lies within the power's limits (e^-450 and e^450, whose square roots are about
// 2.4E-98 and 5.9E97), PowerWhole itself for the rest (0, the limits, out of range).
[[gnu::always_inline]] inline double Square(double base) {
  const double a = std::fabs(base);
  if (a >= 1E-97 && a <= 1E97) [[likely]]
    return double((long double)base * base);
  return PowerWhole(base, 2);
}

// Rounds to double; a result beyond the range of a double is a math error and gives 0.
inline double CheckedResult(double r) {
  if (!std::isfinite(r)) [[unlikely]] {
    MathError = true;
    return 0;
  }
  return r;
}

}  // namespace mparse_u
