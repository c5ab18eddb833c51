#pragma once
// The calculator unit's plain routines: the shared number format, the comma lists, text
// replacement, prime factors, the quadratic equation and the routines of a function in x. They
// need no window (the window TForm13 is in formula/zunkal_u.h), so the interpreter's core uses
// them too.

#include <QString>

#include <array>

// The calculator's numeric routines, the shared number format and the comma lists. They work
// on unit-level lists and report failures through Lists.CalcError only; none needs a window.
namespace zunkal_u {

// --- shared number format ------------------------------------------------------------------------
// Decimals (0..14) and field width of every number the calculator and the math scripts write.
struct NumberFormatState {
  int Decimals = 2;
  int NumWidth = 10;
};
inline NumberFormatState Format;
// The player's default number of decimals for computed exercises.
constexpr int DefaultValueDecimals = 2;
// A number in the shared format: fixed-point with Format.Decimals decimals, right-aligned to
// Format.NumWidth and trimmed (so 3.5 with 2 decimals is "3.50"; never "-0.00", never an exponent).
QString FormatNumber(double value);

// --- comma lists ---------------------------------------------------------------------------------
// Element 0 holds the count (as text, or as a number); elements 1..count the items.
constexpr int kMaxListItems = 100;
using CalcTextList = std::array<QString, kMaxListItems + 1>;
using CalcNumberList = std::array<double, kMaxListItems + 1>;
struct ListState {
  CalcTextList CalcParts{};
  CalcNumberList CalcNumbers{};
  // The error and abort flag of the routines: set on failure, read right after each call.
  bool CalcError = false;
};
inline ListState Lists;
// The bound of sampled function values.
constexpr double CalcClamp = 1E36;

// S without any " ".
QString CalcRemoveBlanks(const QString& s);
// Splits at Sep into trimmed parts (a missing final Sep is added, so "" gives one empty part).
// A text of more than kMaxListItems parts is refused: the count is 0.
void CalcSplitList(const QString& s, const QString& sep, CalcTextList& parts);
// Splits at "," and converts each part (point as decimal separator, optional sign and exponent).
// Numbers[0] is the count when every part converted, else 0.
void CalcSplitNumbers(const QString& s, CalcNumberList& numbers);
// Each number of a comma list without a leading "+" and without trailing zeros after its point
// (3.50,+2.000,-1.0 gives 3.5,2,-1); "" when a part is no number. Uses Lists.CalcParts.
QString FormatNumberList(const QString& s);

// --- text replacement ----------------------------------------------------------------------------
// Replaces every Old by New (New may contain Old); IgnoreCase compares upper-cased. Returns the
// number of replacements; nothing happens when S, Old or New is empty.
int CalcReplaceText(QString& s, const QString& oldText, const QString& newText, bool ignoreCase);
// 1-based position of Sub in S from position From, or 0; MatchCase 0 compares upper-cased.
int CalcPosFrom(const QString& s, const QString& sub, int from, int matchCase);
// Replaces the occurrence CalcPosFrom finds by New; returns its position or 0.
int CalcReplaceFirst(QString& s, const QString& oldText, const QString& newText, int matchCase,
                     int from);
// Every variable letter (either case) becomes the variable's value as a tidy number text. The
// exponent letter of a number (1e3, 2.5E-4) is no variable. Uses Lists.CalcParts.
void CalcSubstituteVarValues(QString& s);
// All 26 variables become 0.
void CalcClearVariables();

// --- algebra -------------------------------------------------------------------------------------
// Prime factors of abs(x) in ascending order into List[1..count]; a number without factors (a
// prime, 0, 1) gives itself with its sign. Polls Esc before every odd trial divisor: pressed sets
// Lists.CalcError and gives 0, as does a factor list that would not fit.
int CalcPrimeFactors(CalcNumberList& list, double x);
// Solves a x^2 + b x + c = 0 into Text ("x = 2.00, y = 2.00", " x = 2.00, y = 1.00",
// "z = 1.00 +/- i*2.00"). With a = b = 0, or when a number leaves the range of a double,
// Lists.CalcError is set and Text is left as it was.
void CalcSolveQuadratic(QString& text, double a, double b, double c);

// --- functions in x ------------------------------------------------------------------------------
// f at x (through the variable X), clamped to +-CalcClamp; Lists.CalcError when f fails (value 0).
double CalcEvalAt(const QString& f, double x);
// The n-th derivative (n 0..2) at x. Any failed sample sets Lists.CalcError and gives 1E18.
double CalcDerivative(const QString& f, int n, double x);
// Simpson's rule with 1000 intervals. Lists.CalcError and 0 when a sample fails or f changes its
// sign between neighbouring samples.
double CalcIntegralSimpson(const QString& f, double a, double b);
// The area under the standard normal density between 0 and x (positive for either sign).
double CalcGaussIntegral(double x);
// A zero of the n-th derivative of f on [a, b] by bisection, with the busy cursor; polls Esc at
// every step. Lists.CalcError and 0 on Esc, when the interval can no longer be halved, or after
// kMaxZeroSteps steps.
constexpr int kMaxZeroSteps = 5000;
double CalcFindZero(const QString& f, int n, double a, double b);

}  // namespace zunkal_u
