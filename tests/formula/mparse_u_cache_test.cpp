// The evaluator's kept formulas: a repeated text gives what a fresh parse gives, with the
// current variables. The differential check evaluates seeded random formulas once with every
// text parsed afresh and once with the table on, in the same order, and compares statuses,
// values (bit for bit) and the standard output.

#include "formula/mparse_u.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using mparse_u::EvaluateFormula;
using mparse_u::FormulaCache;
using mparse_u::ScriptVariables;
using mparse_u::SetFormulaCache;
using mparse_u::VarIndexOf;

class FormulaCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { mparse_u::ResetUnit(); }
  void TearDown() override {
    SetFormulaCache(FormulaCache::On);
    mparse_u::ResetUnit();
  }
};

// Random formulas: mostly well formed (numbers of every kind, variables, operators, unary
// minus, PI, the functions in any case, blanks), some with a bad character or number, some
// nested deep enough to overflow the stack, some random characters of the formula alphabet.
class FormulaMaker {
 public:
  explicit FormulaMaker(uint32_t seed) : rng_(seed) {}

  std::string Make() {
    const int kind = Pick(20);
    if (kind == 0) return Soup();
    if (kind == 1) {
      const int depth = 24 + Pick(8);  // 28 and more overflow
      return std::string(size_t(depth), '(') + "X" + std::string(size_t(depth), ')');
    }
    std::string s;
    if (Pick(6) == 0) s += Pick(2) ? "-" : "+";
    Expr(s, 0);
    return s;
  }

 private:
  std::mt19937 rng_;

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  void MaybeBlank(std::string& s) {
    if (Pick(7) == 0) s += ' ';
  }

  void Expr(std::string& s, int depth) {
    Operand(s, depth);
    const int more = Pick(4);
    for (int i = 0; i < more; ++i) {
      MaybeBlank(s);
      static const char* const kOps[] = {"+", "-", "*", "/", "^", "+", "*", "-"};
      s += Pick(60) == 0 ? (Pick(2) ? ":" : ",") : kOps[Pick(8)];
      MaybeBlank(s);
      Operand(s, depth);
    }
  }

  void Operand(std::string& s, int depth) {
    if (Pick(5) == 0) s += '-';
    const int kind = depth > 4 ? Pick(3) : Pick(6);
    switch (kind) {
      case 0: {
        static const char* const kNumbers[] = {"0",
                                               "1",
                                               "2",
                                               "3",
                                               "0.5",
                                               ".5",
                                               "10",
                                               "1E3",
                                               "7.25",
                                               "1.5E-3",
                                               "2E",
                                               "1E400",
                                               "1E-400",
                                               "1E1000",
                                               "1.2.3",
                                               ".",
                                               "123456789012345678901",
                                               "0.000000000001",
                                               "4.9",
                                               "150",
                                               "1E-13",
                                               "2.5"};
        s += kNumbers[Pick(int(std::size(kNumbers)))];
        break;
      }
      case 1: {
        static const char kLetters[] = "ABCXYZxyzE";
        s += kLetters[Pick(int(sizeof kLetters) - 1)];
        break;
      }
      case 2:
        s += Pick(2) ? "PI" : "pi";
        break;
      case 3:
      case 4: {
        static const char* const kNames[] = {"DEG", "RAD", "TAN",   "ASIN", "ACOS", "LOG",
                                             "FAK", "ABS", "ATAN",  "SWI",  "COS",  "EXP",
                                             "LN",  "SIN", "ROUND", "SQRT", "SQR",  "TRUNC"};
        std::string name = kNames[Pick(int(std::size(kNames)))];
        if (Pick(2))
          for (char& c : name) c = char(c - 'A' + 'a');
        s += name;
        [[fallthrough]];
      }
      default:
        s += '(';
        MaybeBlank(s);
        Expr(s, depth + 1);
        s += ')';
        break;
    }
  }

  std::string Soup() {
    static const char kAlphabet[] = "0123456789.E+-*/^():,XYZ SINCOPQ";
    std::string s;
    const int n = Pick(24);
    for (int i = 0; i < n; ++i) s += kAlphabet[Pick(int(sizeof kAlphabet) - 1)];
    return s;
  }
};

// Values for the variables that reach the domain limits and the quarter turns.
std::array<double, 27> VariableSet(std::mt19937& rng) {
  static const double kValues[] = {0,  1,     -1,    2,      0.5, -2.5, 30,  90, 180,
                                   45, 1e-13, 1e200, -1e200, 450, 451,  151, -8, 1e18};
  std::array<double, 27> v{};
  for (int i = 1; i <= 26; ++i) {
    const int k = std::uniform_int_distribution<int>(0, int(std::size(kValues)))(rng);
    v[size_t(i)] = k < int(std::size(kValues))
                       ? kValues[k]
                       : std::uniform_real_distribution<double>(-100, 100)(rng);
  }
  return v;
}

struct Outcome {
  int status;
  double value;
};

bool Same(const Outcome& a, const Outcome& b) {
  return a.status == b.status && std::memcmp(&a.value, &b.value, sizeof a.value) == 0;
}

// Evaluates every formula under every variable set, in groups: within a group each variable
// set in turn over all its formulas, so texts come again after others (in groups of 5 a text
// is kept at its second call and run from the table from the third on; groups of 45 push
// entries out).
// What evaluate() gives with every text parsed afresh, then with the table on.
template <class Evaluate>
std::pair<std::vector<Outcome>, std::vector<Outcome>> FreshAndKept(const Evaluate& evaluate) {
  SetFormulaCache(FormulaCache::Off);
  std::vector<Outcome> fresh = evaluate();
  SetFormulaCache(FormulaCache::On);
  std::vector<Outcome> kept = evaluate();
  return {std::move(fresh), std::move(kept)};
}

std::vector<Outcome> EvaluateAll(const std::vector<QString>& formulas,
                                 const std::vector<std::array<double, 27>>& sets,
                                 std::string& out) {
  std::vector<Outcome> results;
  testing::internal::CaptureStdout();
  size_t start = 0;
  for (int g = 0; start < formulas.size(); ++g) {
    const size_t end = std::min(formulas.size(), start + (g % 2 ? 45 : 5));
    for (const auto& vars : sets) {
      ScriptVariables = vars;
      for (size_t i = start; i < end; ++i) {
        Outcome o{};
        o.value = EvaluateFormula(formulas[i], o.status);
        results.push_back(o);
      }
    }
    start = end;
  }
  out = testing::internal::GetCapturedStdout();
  return results;
}

TEST_F(FormulaCacheTest, KeptFormulasGiveWhatAFreshParseGives) {
  FormulaMaker maker(20261226);
  std::vector<QString> formulas;
  for (int i = 0; i < 4000; ++i) formulas.push_back(QString::fromStdString(maker.Make()));
  std::mt19937 rng(4711);
  std::vector<std::array<double, 27>> sets;
  for (int i = 0; i < 5; ++i) sets.push_back(VariableSet(rng));

  SetFormulaCache(FormulaCache::Off);
  std::string freshOut, keptOut;
  const std::vector<Outcome> fresh = EvaluateAll(formulas, sets, freshOut);
  SetFormulaCache(FormulaCache::On);
  const std::vector<Outcome> kept = EvaluateAll(formulas, sets, keptOut);

  ASSERT_EQ(fresh.size(), kept.size());
  int differences = 0;
  for (size_t i = 0; i < fresh.size() && differences < 10; ++i) {
    if (Same(fresh[i], kept[i])) continue;
    ++differences;
    ADD_FAILURE() << "call " << i << ": fresh " << fresh[i].status << " " << fresh[i].value
                  << ", kept " << kept[i].status << " " << kept[i].value;
  }
  EXPECT_EQ(freshOut, keptOut) << "the stack-overflow lines";
  // The check covers every kind of result.
  int byStatus[7] = {};
  for (const Outcome& o : fresh) ++byStatus[o.status];
  for (int s : {0, 1, 2, 5, 6}) EXPECT_GT(byStatus[s], 20) << "status " << s;
  EXPECT_NE(freshOut.find("STACK-"), std::string::npos);
}

// Every form a kept program can take (a number or variable as the right operand of each
// operation, a power by a whole number, the stack forms, functions and negation), under
// variable values at the limits of each operation: the same as a fresh parse, bit for bit.
TEST_F(FormulaCacheTest, EveryOperationFormGivesWhatAFreshParseGives) {
  const char* const formulas[] = {
      "X+2", "X-2", "X*2", "X/2", "X/0", "X^2", "X+Y", "X-Y", "X*Y", "X/Y", "X^Y", "2^X", "X^0",
      "X^1", "X^3", "X^64", "X^65", "X^2.5", "X^1E3", "X^-2", "X^(0-3)", "X^2^3", "(X+1)^2",
      "X^(2)", "X*(Y+1)", "X-(Y-1)", "X/(Y+1)", "(X+1)^(Y-1)", "-X", "-X^2", "SIN(X)", "COS(X)",
      "TAN(X)", "SIN(X)*X^2+3*X-1", "FAK(X)^2", "SQRT(X)^3", "X*2+1", "1-X*X", "X^Y^2", "0^X",
      "X^0.5", "X*1E300*Y",
      // finite results whose sum lies beyond the range
      "X*1E8-X*1E8", "X*Y+X*Y-X*Y-X*Y", "-SIN(X)*(X+Y)", "SIN(X)/Y", "SIN(-X)^2+X/(Y*X)",
      "(X-Y)/(X+Y)*SIN(X*Y)",
      // a value and two operations with an operand, every pair
      "(X+Y)+3", "(X+Y)-3", "(X+Y)*3", "(X+Y)/Y", "(X-Y)+3", "(X-Y)-3", "(X-Y)*3", "(X-Y)/Y",
      "X*Y+3", "X*Y-3", "X*Y*3", "X*Y/Y", "X/Y+3", "X/Y-3", "X/Y*3", "X/Y/Y", "2*X+1", "X/0+1",
      "X*1E300*1E300-1", "1/X-1"};
  const double values[] = {
      0, -0.0, 1, -1, 2, -2, 0.5, -0.5, 3, 90, 180, 45, 1e-13, 1e150, -1e150, 1e300, -1e300, 64,
      -3.5, 150, 151, 1e-300, 30, -270, 7.25, 1e18,
      // around the range where a square is worked out inline
      1e97, -1e97, 1.0000000000000002e97, 5.9e97, 6e97, 1e-97, -1e-97, 9.999999999999999e-98,
      2.4e-98, 2.3e-98,
      // sines of whole turns and beyond, and values that are no numbers
      360, -360, 359.99999999999994, 720.5, 1e-12, -1e-12, std::numeric_limits<double>::infinity(),
      -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
  std::vector<std::array<double, 27>> sets;
  for (double x : values) {
    for (double y : {0.0, 2.0, -3.0, 0.5, 1e300}) {
      std::array<double, 27> v{};
      v[size_t(VarIndexOf('X'))] = x;
      v[size_t(VarIndexOf('Y'))] = y;
      sets.push_back(v);
    }
  }
  std::vector<QString> texts;
  for (const char* f : formulas) texts.push_back(QString::fromLatin1(f));
  // Each formula over all the sets in turn: kept at its second call, run from the table after.
  auto evaluate = [&] {
    std::vector<Outcome> results;
    for (const QString& text : texts) {
      for (const auto& vars : sets) {
        ScriptVariables = vars;
        Outcome o{};
        o.value = EvaluateFormula(text, o.status);
        results.push_back(o);
      }
    }
    return results;
  };
  const auto [fresh, kept] = FreshAndKept(evaluate);
  ASSERT_EQ(fresh.size(), kept.size());
  int differences = 0;
  for (size_t i = 0; i < fresh.size() && differences < 10; ++i) {
    if (Same(fresh[i], kept[i])) continue;
    ++differences;
    const std::array<double, 27>& vars = sets[i % sets.size()];
    ADD_FAILURE() << formulas[i / sets.size()] << " X = " << vars[size_t(VarIndexOf('X'))]
                  << " Y = " << vars[size_t(VarIndexOf('Y'))] << ": fresh " << fresh[i].status
                  << " " << fresh[i].value << ", kept " << kept[i].status << " " << kept[i].value;
  }
  // The values reach every outcome.
  int byStatus[7] = {};
  for (const Outcome& o : fresh) ++byStatus[o.status];
  EXPECT_GT(byStatus[2], 100);
  EXPECT_GT(byStatus[6], 100);
}

TEST_F(FormulaCacheTest, RepeatedTextUsesTheCurrentVariables) {
  const QString f = QStringLiteral("X*2+1");
  struct Step {
    double x;
    double value;
    int status;
  } steps[] = {{1, 3, 2}, {5, 11, 2}, {-0.5, 0, 2}, {1e308, 0, 6}, {2, 5, 2}};
  for (const Step& s : steps) {
    ScriptVariables[size_t(VarIndexOf('X'))] = s.x;
    int status = -1;
    EXPECT_EQ(EvaluateFormula(f, status), s.value) << "X = " << s.x;
    EXPECT_EQ(status, s.status) << "X = " << s.x;
  }
  // A math error of the text itself stays with every later call.
  const QString bad = QStringLiteral("X+1E400");
  for (double x : {1.0, 2.0}) {
    ScriptVariables[size_t(VarIndexOf('X'))] = x;
    int status = -1;
    EXPECT_EQ(EvaluateFormula(bad, status), 0);
    EXPECT_EQ(status, 6);
  }
  // A division by a variable fails only while it is 0.
  const QString div = QStringLiteral("1/X");
  for (const Step& s : {Step{0, 0, 6}, Step{4, 0.25, 2}, Step{0, 0, 6}}) {
    ScriptVariables[size_t(VarIndexOf('X'))] = s.x;
    int status = -1;
    EXPECT_EQ(EvaluateFormula(div, status), s.value);
    EXPECT_EQ(status, s.status);
  }
}

TEST_F(FormulaCacheTest, TextsAreKeptByTheirExactCharacters) {
  ScriptVariables[size_t(VarIndexOf('X'))] = 3;
  const struct {
    const char* text;
    double value;
    int status;
  } cases[] = {{"x*2", 6, 2},  {"X*2", 6, 2}, {"X*2 ", 6, 2}, {"X*3", 9, 2},
               {"X*2)", 0, 0}, {"2*2", 4, 1}, {"x*2", 6, 2},  {"X*3", 9, 2}};
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) {
      int status = -1;
      EXPECT_EQ(EvaluateFormula(QString::fromLatin1(c.text), status), c.value) << c.text;
      EXPECT_EQ(status, c.status) << c.text;
    }
  }
}

// Texts of one length that differ in one character, at the start, in the middle or at the end,
// are told apart at every length (the comparison goes by pieces of several characters), also
// right after the other one was used; null and empty texts are syntax errors at every call.
TEST_F(FormulaCacheTest, TextsOfEveryLengthAreToldApartByAnyCharacter) {
  ScriptVariables[size_t(VarIndexOf('X'))] = 1;
  std::vector<QString> texts;
  for (int length = 1; length <= 24; ++length) {
    for (int at : {0, length / 2, length - 1}) {
      std::string digits(size_t(length), '1'), other = digits;
      other[size_t(at)] = '2';
      texts.push_back(QString::fromStdString("X*" + digits));
      texts.push_back(QString::fromStdString("X*" + other));
      texts.push_back(QString::fromStdString(digits));
      texts.push_back(QString::fromStdString(other));
    }
  }
  // Each pair: the first text three times, the second three times, the first again.
  auto evaluate = [&] {
    std::vector<Outcome> results;
    for (size_t i = 0; i + 1 < texts.size(); i += 2) {
      for (size_t k : {i, i, i, i + 1, i + 1, i + 1, i}) {
        Outcome o{};
        o.value = EvaluateFormula(texts[k], o.status);
        results.push_back(o);
      }
    }
    return results;
  };
  const auto [fresh, kept] = FreshAndKept(evaluate);
  ASSERT_EQ(fresh.size(), kept.size());
  for (size_t i = 0; i < fresh.size(); ++i) {
    ASSERT_TRUE(Same(fresh[i], kept[i]))
        << texts[i / 7 * 2 + (i % 7 >= 3 && i % 7 < 6)].toStdString();
    ASSERT_NE(fresh[i].status, 0);
  }
  // After a text of length 0 was kept, and after another text.
  for (const QString& text :
       {QString(), QString(""), QString(), QString("X*2"), QString(), QString(""), QString("")}) {
    int status = -1;
    const double value = EvaluateFormula(text, status);
    if (text.isEmpty()) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(value, 0);
    } else {
      EXPECT_EQ(status, 2);
      EXPECT_EQ(value, 2);
    }
  }
}

TEST_F(FormulaCacheTest, StackOverflowLinesComeAtEveryCall) {
  const QString deep = QString(28, QChar('(')) + QStringLiteral("X") + QString(28, QChar(')'));
  for (int i = 0; i < 3; ++i) {
    int status = -1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(EvaluateFormula(deep, status), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n STACK-ÜBERLAUF BEI DER FORMELAUSWERTUNG ! \n\n")
        << "call " << i;
  }
}

TEST_F(FormulaCacheTest, ManyTextsInTurnStayRight) {
  // More texts than the table holds, in turn: entries are pushed out and parsed again.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 100; ++i) {
      ScriptVariables[size_t(VarIndexOf('A'))] = round;
      int status = -1;
      const double v = EvaluateFormula(QStringLiteral("A*1000+") + QString::number(i), status);
      EXPECT_EQ(v, round * 1000 + i);
      EXPECT_EQ(status, 2);
    }
  }
}

}  // namespace
