#pragma once
// Unit mparse_u: the formula evaluator and the variable bank A..Z.
//
// A formula is built from numbers, the variables A..Z, + - * / ^, unary minus, parentheses and
// the function names DEG RAD TAN ASIN ACOS LOG FAK ABS ATAN SWI COS EXP LN ROUND SIN SQRT SQR
// TRUNC; angles are in degrees and case does not matter. The evaluator is a one-pass
// shift-reduce parser that computes each value when its production is reduced. It works on
// unit-level state (a fixed 30-entry stack and a fixed input buffer) and allocates nothing, so
// it is not re-entrant: only the GUI thread calls it, one call at a time.

#include <QString>

#include <array>

namespace mparse_u {

// The 26 variables A..Z at index 1..26 (index 0 is unused); X (index 24) is the argument of
// f(x) for every routine that samples a function. The evaluator only reads them.
extern std::array<double, 27> ScriptVariables;
// Index of a variable letter in ScriptVariables.
constexpr int VarIndexOf(char upperLetter) { return upperLetter - 'A' + 1; }

// The status variable most callers pass to EvaluateFormula.
extern int ParseStatus;

// Status values of EvaluateFormula. A value is valid when the status is 1..3.
constexpr int kStatusSyntaxError = 0;
constexpr int kStatusNumber = 1;
constexpr int kStatusFormula = 2;    // at least one variable letter was read
constexpr int kStatusMathError = 4;  // added to 1 or 2

// Evaluates a formula text. Returns the value, or 0 on any error; status as above (0, 1, 2,
// 5 or 6). A stack overflow also writes three lines to the standard output.
double EvaluateFormula(const QString& s, int& status);

// The text preparation, as the evaluator applies it, for callers and tests that want to see it.
// StripFormulaBlanks deletes every " " and only that character.
QString StripFormulaBlanks(const QString& s);
// Blanks deleted, a..z upper-cased, PI replaced by its digits, "(-" and "(+" rewritten and a
// leading sign turned into a factor. Nothing when the result is longer than kMaxFormulaLength.
bool NormalizeFormula(const QString& s, QString& prepared);

// The longest prepared formula text; a longer one is a syntax error.
constexpr int kMaxFormulaLength = 159;
// The text put in place of PI.
inline constexpr char PiText[] = "3.14159265358979";

// Puts the variables back to 0 and clears the parser state and the kept formulas.
void ResetUnit();

// The evaluator keeps the last few dozen formula texts it parsed, keyed by the exact text, and
// evaluates a repeated text from what it kept (a plot, an integral or a script loop evaluates
// one text many times with new variable values); the results are those of a fresh parse.
// Off parses every text afresh, for the checks that compare both ways; the table is emptied.
enum class FormulaCache { On, Off };
void SetFormulaCache(FormulaCache mode);

}  // namespace mparse_u
