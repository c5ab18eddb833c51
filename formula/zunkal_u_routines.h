#pragma once
// The calculator unit's plain routines: the shared number format, the comma lists, text
// replacement, prime factors, the quadratic equation and the routines of a function in x. They
// need no window (the window TForm13 is in formula/zunkal_u.h), so the interpreter's core uses
// them too.

#include <QString>

#include <array>
#include <functional>
#include <optional>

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
// The text a variable (index 1..26 in ScriptVariables) is replaced by: its value with 16
// decimals as FormatNumberList tidies it (FormatFixed(v, 20, 16) without padding, trailing
// zeros and point). Valid until the next call for the same variable.
const QString& CalcVarValueText(int index);
// That text read as a number (TextToNumber(CalcVarValueText(index))).
std::optional<double> CalcVarValueNumber(int index);
// The same into value; false when the text reads as no number (for callers that ask on every
// line: nothing to unpack).
bool CalcVarValueNumber(int index, double& value);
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
// The routines of a function in x exist once; the calculator and the math scripts each call them
// with their own rules: the bound of sampled values, the flag failures go to, whether the zero
// search shows the busy cursor, and how many halvings the zero search may take.
enum class SearchCursor { Busy, Unchanged };
struct SamplingRules {
  double clamp = 0;
  bool* error = nullptr;  // set on failure, cleared where each routine says
  SearchCursor cursor = SearchCursor::Busy;
  int maxSteps = 0;
};
// How a zero search ended.
enum class SearchEnd { Found, Aborted, Failed };
struct ZeroSearch {
  double x = 0;  // the zero found; 0 otherwise
  SearchEnd end = SearchEnd::Failed;
  int halvings = 0;  // how often the interval was halved
};
// One value of an integrand; sets failed when it cannot be formed.
using Integrand = std::function<double(double x, bool& failed)>;

// f at x (through the variable X), clamped to +-rules.clamp; *rules.error := whether f failed
// (the value is 0 then).
double EvalAt(const SamplingRules& rules, const QString& f, double x);
// The n-th derivative (n 0..2) at x by the five-point rule, after probes at x - 1E-6, x and
// x + 1E-6. Any failed sample sets *rules.error and gives 1E18 (0 for n = 0); n > 2 fails.
double DerivativeAt(const SamplingRules& rules, const QString& f, int n, double x);
// Simpson's rule with 1000 intervals over [a, b] of any integrand. *rules.error and 0 when a
// sample fails or the integrand changes its sign between neighbouring samples or through
// samples that are exactly zero (the rule does not integrate across a sign change; a zero
// sample where the integrand only touches the axis is none).
double SimpsonOf(const SamplingRules& rules, const Integrand& g, double a, double b);
// SimpsonOf the formula f.
double IntegralSimpson(const SamplingRules& rules, const QString& f, double a, double b);
// The area under the standard normal density between 0 and x (positive for either sign).
double GaussIntegral(const SamplingRules& rules, double x);
// A zero of the n-th derivative of f on [a, b] by bisection; polls Esc at every step (Aborted).
// Failed when the interval can no longer be halved or after rules.maxSteps steps; *rules.error
// is set unless the zero was found.
ZeroSearch FindZero(const SamplingRules& rules, const QString& f, int n, double a, double b);

// The calculator's rules: clamp CalcClamp, Lists.CalcError, the busy cursor, kMaxZeroSteps.
constexpr int kMaxZeroSteps = 5000;
SamplingRules CalcRules();

// The calculator's routines: the ones above with CalcRules().
double CalcEvalAt(const QString& f, double x);
double CalcDerivative(const QString& f, int n, double x);
double CalcIntegralSimpson(const QString& f, double a, double b);
double CalcGaussIntegral(double x);
// 0 and Lists.CalcError on Esc, when the interval can no longer be halved, or after
// kMaxZeroSteps steps.
double CalcFindZero(const QString& f, int n, double a, double b);

}  // namespace zunkal_u
