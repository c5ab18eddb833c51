// The term splitting shared by the complex and the vector terms: where a term is split, in
// which order its parts are evaluated, precedence, associativity and the faults of a term.
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_termsplit.h"
#include "platform/text.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using tedit_u::TermSplitter;

// Real numbers under the scheme's rules, with a log of the atoms in the order they are read.
struct RealRules {
  using Value = double;
  // Combine needs a branch for each of these characters. The first four have their own case, and ^
  // is the one that reaches the default branch.
  static constexpr char kOperators[] = "+-*/^";
  QStringList atoms;

  // The splitter hands over the two parts as texts, not as values. Combine sends them back through
  // the splitter, which may split them again, and then joins the two numbers.
  Value Combine(QChar op, const QString& left, const QString& right,
                TermSplitter<RealRules>& splitter) {
    // Both parts are evaluated before any arithmetic, so a division by zero cannot keep an atom
    // out of the log.
    const std::pair<double, double> parts = splitter.EvalRightThenLeft(left, right);
    const double l = parts.first;
    const double r = parts.second;
    // A fault raised by the checked arithmetic has to be caught here and kept as the splitter's
    // failed state. EvalReal relies on this: it asks Failed() and catches nothing itself.
    return splitter.Guarded([&] {
      switch (op.unicode()) {
        case '+':
          return l + r;
        case '-':
          return l - r;
        case '*':
          return l * r;
        case '/':
          return tedit_u::CheckedDivide(l, r);
        default:
          // A power can leave the range of a double or have no real value, so its result is
          // checked like the quotient.
          return tedit_u::Checked(std::pow(l, r));
      }
    });
  }
  Value Atom(const QString& text, TermSplitter<RealRules>& splitter) {
    // The atom is logged before it is converted, so a text that is no number shows up in the log
    // too.
    atoms << text;
    if (const std::optional<double> v = platform::text::TextToNumber(text)) return *v;
    splitter.Fail();
    // The 0 only fills the return value after Fail(). It lets the evaluation go on and must not be
    // taken for a result.
    return 0;
  }
};

// Runs a term through the two steps in their needed order: signs are prepared first, then the term
// is split and evaluated. A failed term gives nullopt, so a real 0 and a failure stay distinct.
std::optional<double> EvalReal(const QString& term, QStringList* atoms = nullptr) {
  RealRules rules;
  TermSplitter<RealRules> splitter(rules);
  const double v = splitter.Eval(tedit_u::PrepareSignedTerm(term));
  // Copied before the failure test, because the log of a failed term is wanted as well.
  if (atoms) *atoms = rules.atoms;
  if (splitter.Failed()) return std::nullopt;
  return v;
}

// Positions count from 1, which leaves 0 free to mean that no such operator stands outside
// parentheses. Taking the last occurrence is what makes the operators left associative: 8-3-2 is
// split at its second minus into 8-3 and 2.
TEST(TermSplitTest, TheLastTopLevelOccurrenceIsFound) {
  struct Case {
    char op;
    const char* text;
    int pos;
    const char* why;
  } cases[] = {
      {'+', "A+B+C", 4, "the last occurrence"},
      {'+', "(A+B)", 0, "inside parentheses only"},
      {'*', "(A+B)*C", 6, "after a closed group"},
      {'-', "A-(B-C)", 2, "the one outside"},
      {'+', "", 0, "an empty text"},
      {'+', "A)+(B", 0, "unbalanced: the ( raises the depth before the + is seen"},
      {'^', "A^2^3", 4, "the last power"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tedit_u::FindTopLevelOp(QChar::fromLatin1(c.op), QString::fromLatin1(c.text)), c.pos)
        << c.text << ": " << c.why;
}

// The position is the 1-based one that FindTopLevelOp returns. The operator itself belongs to
// neither part, and a missing part is an empty text, which later fails as an atom.
TEST(TermSplitTest, PartsAroundAPosition) {
  EXPECT_EQ(tedit_u::LeftOfOp(QStringLiteral("A+B"), 2), QStringLiteral("A"));
  EXPECT_EQ(tedit_u::RightOfOp(QStringLiteral("A+B"), 2), QStringLiteral("B"));
  EXPECT_EQ(tedit_u::RightOfOp(QStringLiteral("A+"), 2), QString()) << "nothing after it";
  EXPECT_EQ(tedit_u::LeftOfOp(QStringLiteral("+A"), 1), QString()) << "nothing before it";
  EXPECT_EQ(tedit_u::CopyFrom(QStringLiteral("ABC"), 2), QStringLiteral("BC"));
  EXPECT_EQ(tedit_u::CopyFrom(QStringLiteral("ABC"), 4), QString()) << "past the end";
}

// A leading minus would be split with an empty left part and fail. Written as the factor (0-1) it
// has two proper parts, and in -A+B it applies to A alone.
TEST(TermSplitTest, SignsBecomeFactors) {
  struct Case {
    const char* term;
    const char* prepared;
    const char* why;
  } cases[] = {
      {"-A+B", "(0-1)*A+B", "a leading minus"},
      {"+A", "(0+1)*A", "a leading plus"},
      {"A*(-B)", "A*((0-1)*B)", "a sign after an opening parenthesis"},
      {"A*(+B)", "A*((0+1)*B)", "the same for plus"},
      {"A*-B", "A*-B", "a sign after an operator stays (and fails later)"},
      {" A + B ", "A+B", "blanks go"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tedit_u::PrepareSignedTerm(QString::fromLatin1(c.term)),
              QString::fromLatin1(c.prepared))
        << c.why;
}

// These terms go through the sign preparation too: -2+5 becomes (0-1)*2+5, which is -2+5 = 3.
TEST(TermSplitTest, PrecedenceAndAssociativity) {
  struct Case {
    const char* term;
    double value;
    const char* why;
  } cases[] = {
      {"8-3-2", 3, "left associative: (8-3)-2"},
      {"2^2^3", 64, "left associative: (2^2)^3"},
      {"2+3*4", 14, "* before +"},
      {"(2+3)*4", 20, "parentheses"},
      {"12/2/3", 2, "(12/2)/3"},
      {"2*3^2", 18, "^ before *"},
      {"-2+5", 3, "a leading sign is a factor"},
      {"4*(-2)", -8, "a sign after a parenthesis"},
      {"((7))", 7, "nested parentheses"},
  };
  for (const Case& c : cases) {
    const std::optional<double> v = EvalReal(QString::fromLatin1(c.term));
    // The value is dereferenced below, so a failed term has to end the test here.
    ASSERT_TRUE(v) << c.term;
    EXPECT_DOUBLE_EQ(*v, c.value) << c.term << ": " << c.why;
  }
}

// 1-2*3 is split at the minus first. Its right part 2*3 is evaluated before the 1, and within it
// the 3 comes before the 2, which gives the order 3, 2, 1.
TEST(TermSplitTest, TheRightPartIsEvaluatedBeforeTheLeftPart) {
  QStringList atoms;
  ASSERT_TRUE(EvalReal(QStringLiteral("1-2*3"), &atoms));
  EXPECT_EQ(atoms, QStringList({"3", "2", "1"}));
}

TEST(TermSplitTest, AFaultFailsTheTermButEveryPartIsStillEvaluated) {
  struct Case {
    const char* term;
    const char* why;
  } cases[] = {
      {"2+", "an empty right part"},
      {"*2", "an empty left part"},
      {"", "an empty term"},
      {"1/0+5", "a division by zero inside"},
      {"4*-2", "a sign after an operator: the part -2 is split at its minus"},
      {"(", "a lone parenthesis"},
      {"2E-3", "a signed exponent is split at its sign"},
  };
  for (const Case& c : cases) EXPECT_FALSE(EvalReal(QString::fromLatin1(c.term))) << c.why;

  QStringList atoms;
  EXPECT_FALSE(EvalReal(QStringLiteral("1/0+5"), &atoms));
  // The sum reads its right part 5 first, then the quotient reads 0 and 1. The division fails
  // after that, so all three atoms are in the log.
  EXPECT_EQ(atoms, QStringList({"5", "0", "1"})) << "the evaluation goes on to its end";
}

// Nested parentheses are evaluated by recursion, so the depth needs a limit. The test fixes that
// 50 levels pass and 1000 fail, not where the limit lies between them.
TEST(TermSplitTest, DeepNestingIsAFaultNotAnOverflowOfTheStack) {
  const QString deep = QString(1000, QChar('(')) + QStringLiteral("1") + QString(1000, QChar(')'));
  EXPECT_FALSE(EvalReal(deep));
  const QString shallow = QString(50, QChar('(')) + QStringLiteral("1") + QString(50, QChar(')'));
  EXPECT_EQ(EvalReal(shallow), 1.0) << "ordinary nesting works";
}

}  // namespace
