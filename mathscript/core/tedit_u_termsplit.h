#pragma once
// The term splitting that the complex and the vector term evaluators share. A term is split at
// the last occurrence, outside all parentheses, of the first operator of an ordered list (the
// weakest first) that occurs there at all; the right part is evaluated first, then the left
// part, and the two are combined. A term without such an operator that begins with "(" loses
// its first and last character (the last is taken for the closing parenthesis) and is
// evaluated again; anything else is an atom. Splitting at the last occurrence of the weakest
// operator gives the usual precedence and left associativity: A-B-C is (A-B)-C and A^2^3 is
// (A^2)^3.
//
// A fault inside a term (an arithmetic failure, an empty part such as the right side of "A+",
// an atom that is no value) marks the whole term failed; the evaluation still goes on to its
// end, so every part is evaluated once, in the same order as without the fault.
//
// The value type comes with a rules type that the splitter is instantiated with:
//
//   struct Rules {
//     using Value = ...;                       // default-constructed: the zero value
//     static constexpr char kOperators[] = "+-*/^";
//     Value Combine(QChar op, const QString& left, const QString& right,
//                   TermSplitter<Rules>& splitter);
//     Value Atom(const QString& text, TermSplitter<Rules>& splitter);
//   };
//
// Combine evaluates the parts it needs through the splitter (EvalRightThenLeft for two terms)
// and runs its arithmetic through Guarded, which turns a CommandFailure into the term's fault.

#include "mathscript/core/tedit_u_failure.h"

#include <QString>

#include <utility>

namespace tedit_u {

// 1-based position of the last occurrence of op outside all parentheses, 0 when there is none.
// The text is scanned from its right end with a depth counter: ")" lowers it, "(" raises it,
// depth 0 is outside.
int FindTopLevelOp(QChar op, const QString& text);
// The text before position pos (1-based) and the text after it.
QString LeftOfOp(const QString& text, int pos);
QString RightOfOp(const QString& text, int pos);
// The text from 1-based position i to its end ("" past the end).
QString CopyFrom(const QString& text, int i);

// Blanks removed; a leading "+" or "-" becomes the factor "(0+1)*" or "(0-1)*" in front of
// the rest (so -A+B is read as (0-1)*A+B); then every "(-" becomes "((0-1)*" and every "(+"
// "((0+1)*" (so A*(-B) works; a sign right after an operator, as in A*-B, does not).
QString PrepareSignedTerm(const QString& term);

// Terms nested deeper than this (parentheses or operators) are a fault rather than a recursion
// without bound: a script line is far shorter than what it would take to reach it usefully.
inline constexpr int kMaxTermDepth = 400;

template <class Rules>
class TermSplitter {
 public:
  using Value = typename Rules::Value;

  explicit TermSplitter(Rules& rules) : rules_(rules) {}

  Value Eval(const QString& term) {
    if (depth_ >= kMaxTermDepth) {
      Fail();
      return Value{};
    }
    DepthGuard guard(depth_);
    for (const char* op = Rules::kOperators; *op != '\0'; ++op) {
      const int pos = FindTopLevelOp(QChar::fromLatin1(*op), term);
      if (pos > 0)
        return rules_.Combine(QChar::fromLatin1(*op), LeftOfOp(term, pos), RightOfOp(term, pos),
                              *this);
    }
    if (term.startsWith(QChar('(')))
      return Eval(term.size() >= 2 ? term.mid(1, term.size() - 2) : QString());
    return rules_.Atom(term, *this);
  }

  // The right part first, then the left part: {left value, right value}.
  std::pair<Value, Value> EvalRightThenLeft(const QString& left, const QString& right) {
    Value r = Eval(right);
    Value l = Eval(left);
    return {l, r};
  }

  // The value of an arithmetic step; a CommandFailure inside it marks the term failed and gives
  // the zero value.
  template <class Step>
  Value Guarded(Step step) {
    try {
      return step();
    } catch (const CommandFailure&) {
      Fail();
      return Value{};
    }
  }

  void Fail() { failed_ = true; }
  bool Failed() const { return failed_; }

 private:
  struct DepthGuard {
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    int& depth;
  };

  Rules& rules_;
  bool failed_ = false;
  int depth_ = 0;
};

}  // namespace tedit_u
