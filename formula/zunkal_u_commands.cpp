// The calculator line's commands pfz, qua, dif, int, nul, kom and gau.
//
// A command starts as a failure (" Fehler " with Lists.CalcError set) and only a command that got
// through all its checks and its routine clears Lists.CalcError and writes its result. Number
// arguments have their variable letters replaced by the values; a function f(x) keeps its
// letters. The routines that sample f(x) pass x in the variable X, so the user's X is put back
// after them, whether they succeed or fail.

#include "formula/mparse_u.h"
#include "formula/zunkal_u.h"
#include "formula/zunkal_u_line.h"
#include "platform/dialogs.h"
#include "platform/text.h"

#include <cmath>
#include <optional>
#include <utility>

namespace zunkal_u {

namespace {

using platform::text::Trim;

const QString kResultPrefix = QStringLiteral("z = ");

// Where the argument text ends: at the first ")" after the "(", or at a ")" that must be the
// last character of the line (a function f(x) may hold parentheses of its own).
enum class ArgumentEnd { FirstClose, LastCharacter };

std::optional<QString> ArgumentText(const QString& line, ArgumentEnd end) {
  const qsizetype open = line.indexOf(QChar('('));
  if (open < 0) return std::nullopt;
  qsizetype close = -1;
  if (end == ArgumentEnd::FirstClose)
    close = line.indexOf(QChar(')'), open + 1);
  else if (line.endsWith(QChar(')')) && line.size() - 1 > open)
    close = line.size() - 1;
  if (close < 0) return std::nullopt;
  return line.mid(open + 1, close - open - 1);
}

// Numbers of a comma list after the variable letters were replaced by their values; the
// count is 0 when a part is no number. The substituted text is kept for the report of int.
int SplitNumberArguments(QString& text) {
  CalcSubstituteVarValues(text);
  CalcSplitNumbers(text, Lists.CalcNumbers);
  return int(Lists.CalcNumbers[0]);
}

// A function argument "f, numbers...": f, and the numbers joined again for conversion.
struct FunctionArguments {
  QString f;
  QString numbers;
};

FunctionArguments SplitFunctionArguments(const QString& arg) {
  CalcSplitList(arg, QStringLiteral(","), Lists.CalcParts);
  const int count = Lists.CalcParts[0].toInt();
  FunctionArguments out;
  if (count < 1) return out;
  out.f = Lists.CalcParts[1];
  for (int i = 2; i <= count; ++i) {
    if (i > 2) out.numbers += QChar(',');
    out.numbers += Lists.CalcParts[size_t(i)];
  }
  return out;
}

// The derivative order: the rounded number, 0..2.
std::optional<int> DerivativeOrder(double n) {
  const std::optional<int> r = platform::text::RoundToInt(n);
  if (!r || *r < 0 || *r > 2) return std::nullopt;
  return r;
}

// Restores the variable X when the command ends.
class KeepX {
 public:
  KeepX() : saved_(X()) {}
  ~KeepX() { X() = saved_; }
  KeepX(const KeepX&) = delete;
  KeepX& operator=(const KeepX&) = delete;

 private:
  static double& X() { return mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('X'))]; }
  double saved_;
};

// Each handler gets the argument text and the line's text; on success it clears Lists.CalcError
// and sets the text. A handler that returns with Lists.CalcError set leaves the text to " Fehler ".

void PrimeFactorsCommand(const QString& argument, QString& text) {
  QString a = argument;
  CalcSubstituteVarValues(a);
  const std::optional<int> n = platform::text::TextToInt(Trim(a));
  if (!n) return;
  const int count = CalcPrimeFactors(Lists.CalcNumbers, *n);
  if (Lists.CalcError) return;
  if (count == 1 && Lists.CalcNumbers[1] == 0) {
    Lists.CalcError = true;  // 0 has no factorisation
    return;
  }
  QString factors;
  for (int i = 1; i <= count; ++i)
    factors += Trim(platform::text::FormatFixed(Lists.CalcNumbers[size_t(i)], 0, 0)) + QChar('*');
  text = kResultPrefix + factors + QChar('1');
}

void QuadraticCommand(const QString& argument, QString& text) {
  QString a = argument;
  if (SplitNumberArguments(a) != 3) return;
  Lists.CalcError = false;
  CalcSolveQuadratic(text, Lists.CalcNumbers[1], Lists.CalcNumbers[2], Lists.CalcNumbers[3]);
}

// The command's result from a routine of f(x): written unless the routine failed.
void WriteFunctionResult(double value, QString& text) {
  if (!Lists.CalcError) text = kResultPrefix + FormatNumber(value);
}

// f, the order n (0..2) and the points of dif and nul: count numbers in all. The numbers stand
// in Lists.CalcNumbers[1..count].
std::optional<std::pair<QString, int>> OrderArguments(const QString& argument, int count) {
  FunctionArguments args = SplitFunctionArguments(argument);
  if (SplitNumberArguments(args.numbers) != count) return std::nullopt;
  const std::optional<int> n = DerivativeOrder(Lists.CalcNumbers[1]);
  if (!n) return std::nullopt;
  return std::pair{args.f, *n};
}

void DerivativeCommand(const QString& argument, QString& text) {
  KeepX keep;
  const auto args = OrderArguments(argument, 2);
  if (!args) return;
  Lists.CalcError = false;
  WriteFunctionResult(CalcDerivative(args->first, args->second, Lists.CalcNumbers[2]), text);
}

void IntegralCommand(const QString& argument, QString& text) {
  KeepX keep;
  FunctionArguments args = SplitFunctionArguments(argument);
  const int count = SplitNumberArguments(args.numbers);
  if (count != 2 || Lists.CalcNumbers[2] <= Lists.CalcNumbers[1]) {
    platform::dialogs::Get().Message(args.numbers + QStringLiteral("...") + QString::number(count));
    return;
  }
  Lists.CalcError = false;
  WriteFunctionResult(CalcIntegralSimpson(args.f, Lists.CalcNumbers[1], Lists.CalcNumbers[2]),
                      text);
}

void ZeroCommand(const QString& argument, QString& text) {
  KeepX keep;
  const auto args = OrderArguments(argument, 3);
  if (!args) return;
  Lists.CalcError = false;
  WriteFunctionResult(
      CalcFindZero(args->first, args->second, Lists.CalcNumbers[2], Lists.CalcNumbers[3]), text);
}

// m! through the evaluator's FAK, which knows 0..150.
std::optional<double> Factorial(int m) {
  int status = 0;
  const double v =
      mparse_u::EvaluateFormula(QStringLiteral("fak(") + QString::number(m) + QChar(')'), status);
  if (status < mparse_u::kStatusNumber || status >= mparse_u::kStatusMathError) return std::nullopt;
  return v;
}

void CombinationsCommand(const QString& argument, QString& text) {
  QString a = argument;
  if (SplitNumberArguments(a) != 2) return;
  const std::optional<int> n = platform::text::RoundToInt(Lists.CalcNumbers[1]);
  const std::optional<int> k = platform::text::RoundToInt(Lists.CalcNumbers[2]);
  if (!n || !k || *n == 0 || *k == 0 || *k > *n) return;
  const std::optional<double> fn = Factorial(*n);
  const std::optional<double> fk = Factorial(*k);
  const std::optional<double> fnk = Factorial(*n - *k);
  if (!fn || !fk || !fnk) return;
  const double v = *fn / (*fk * *fnk);
  if (!std::isfinite(v)) return;
  Lists.CalcError = false;
  text = kResultPrefix + FormatNumber(v);
}

void GaussCommand(const QString& argument, QString& text) {
  KeepX keep;
  QString a = argument;
  CalcSubstituteVarValues(a);
  const std::optional<double> x = platform::text::TextToNumber(Trim(a));
  if (!x) return;
  Lists.CalcError = false;
  const double v = CalcGaussIntegral(*x);
  if (!Lists.CalcError) text = QStringLiteral("w = ") + FormatNumber(v);
}

struct Command {
  const char* word;
  ArgumentEnd end;
  void (*run)(const QString& argument, QString& text);
};

// Tested in this order: the first word found anywhere in the line selects the command.
constexpr Command kCommands[] = {
    {"pfz", ArgumentEnd::FirstClose, PrimeFactorsCommand},
    {"qua", ArgumentEnd::FirstClose, QuadraticCommand},
    {"dif", ArgumentEnd::LastCharacter, DerivativeCommand},
    {"int", ArgumentEnd::LastCharacter, IntegralCommand},
    {"nul", ArgumentEnd::LastCharacter, ZeroCommand},
    {"kom", ArgumentEnd::FirstClose, CombinationsCommand},
    {"gau", ArgumentEnd::FirstClose, GaussCommand},
};

}  // namespace

std::optional<QString> RunCalcCommand(const QString& line) {
  for (const Command& c : kCommands) {
    if (!line.contains(QLatin1String(c.word))) continue;
    QString text = kCalcErrorText;
    Lists.CalcError = true;
    if (const std::optional<QString> argument = ArgumentText(line, c.end)) c.run(*argument, text);
    return Lists.CalcError ? kCalcErrorText : text;
  }
  return std::nullopt;
}

}  // namespace zunkal_u
