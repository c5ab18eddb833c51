// EvaluateFormula and the kept formulas: a table of 32 entries in 16 sets of two, keyed by the
// exact text and its hash. A hit compares the text with the kept one and runs the kept program
// on a local value stack; nothing is allocated. Each set replaces the entry it used less
// recently.

#include "formula/mparse_u_state.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

namespace mparse_u {

namespace {

constexpr int kSets = 16;
constexpr int kWays = 2;
// What a slot holds, in one small table that a lookup reads: the hash and length of a text
// seen once (only noted, so that a text evaluated once costs hardly more than its parse), or of
// a text kept in the slot's entry.
struct Tag {
  uint64_t Hash = 0;
  int32_t KeyLength = -1;  // -1: nothing
  bool Kept = false;
};
Tag Tags[kSets][kWays];
PreparedFormula Table[kSets][kWays];
// Per set, the way used last.
uint8_t LastUsed[kSets] = {};
// An entry that is never found: its key length is that of no text.
PreparedFormula None;
// The entry used last, or None: a loop that evaluates one text finds it without hashing.
PreparedFormula* Last = &None;
FormulaCache Mode = FormulaCache::On;

// A 64-bit hash of the length and every character, four at a time.
uint64_t HashText(const char16_t* p, int n) {
  constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
  uint64_t h = kMul ^ uint64_t(n);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    uint64_t w;
    std::memcpy(&w, p + i, sizeof w);
    h = (h ^ w) * kMul;
    h ^= h >> 29;
  }
  if (i < n) {
    uint64_t w = 0;
    std::memcpy(&w, p + i, size_t(n - i) * sizeof(char16_t));
    h = (h ^ w) * kMul;
    h ^= h >> 29;
  }
  return h ^ (h >> 32);
}

// The kept key equals the n characters of text (the lengths are equal): blocks of eight
// characters from the start and one more that ends with the last character (overlapping the one
// before it), shorter texts in two overlapping pieces; nothing is read outside the n characters.
template <class Word>
[[gnu::always_inline]] inline uint64_t Differs(const char16_t* key, const char16_t* text, int i) {
  Word a, b;
  std::memcpy(&a, key + i, sizeof a);
  std::memcpy(&b, text + i, sizeof b);
  return uint64_t(a ^ b);
}
[[gnu::always_inline]] inline bool SameChars(const char16_t* key, const char16_t* text, int n) {
  if (n >= 8) {
    for (int i = 0; i + 8 < n; i += 8)
      if ((Differs<uint64_t>(key, text, i) | Differs<uint64_t>(key, text, i + 4)) != 0)
        return false;
    return (Differs<uint64_t>(key, text, n - 8) | Differs<uint64_t>(key, text, n - 4)) == 0;
  }
  if (n >= 4) return (Differs<uint64_t>(key, text, 0) | Differs<uint64_t>(key, text, n - 4)) == 0;
  if (n >= 2) return (Differs<uint32_t>(key, text, 0) | Differs<uint32_t>(key, text, n - 2)) == 0;
  return n == 0 || Differs<uint16_t>(key, text, 0) == 0;
}

// The binary operations, as the automaton's reductions do them (mparse_u_parse.cpp).
[[gnu::always_inline]] inline double Binary(int op, double a, double b) {
  switch (op) {
    case int(OpCode::Add):
      return CheckedResult(a + b);
    case int(OpCode::Subtract):
      return CheckedResult(a - b);
    case int(OpCode::Multiply):
      return CheckedResult(a * b);
    case int(OpCode::Divide):
      if (b == 0) {  // a division by exactly 0 is a math error
        MathError = true;
        return 0;
      }
      return CheckedResult(a / b);
    default:
      return Power(a, b);
  }
}

// Runs a kept program with the current variables. A routine of its own, reached by a jump, so
// that the other outcomes do not set up its frame.
[[gnu::noinline]] double RunProgram(const PreparedFormula& f, int& status) {
  MathError = f.BadNumber;
  // The top value is t and the one below it u, both in registers, so that an operation on the two
  // does not wait for memory; the values under them are on a small stack.
  double below[kStackSize + 1];
  double* sp = below;
  const Op* op = f.Ops;
  const Op* const end = f.Ops + f.OpCount;
  double t = *op->Operand;  // the first Load, onto an empty stack
  double u = 0;
  while (++op != end) {
    switch (op->Code) {
      case OpCode::Load:
        *sp++ = u;
        u = t;
        t = *op->Operand;
        break;
      case OpCode::Negate:
        t = -t;
        break;
      case OpCode::Function:
        t = ApplyFunction(op->Index, t);
        break;
      case OpCode::Add:
        t = Binary(int(OpCode::Add), u, t);
        u = *--sp;
        break;
      case OpCode::Subtract:
        t = Binary(int(OpCode::Subtract), u, t);
        u = *--sp;
        break;
      case OpCode::Multiply:
        t = Binary(int(OpCode::Multiply), u, t);
        u = *--sp;
        break;
      case OpCode::Divide:
        t = Binary(int(OpCode::Divide), u, t);
        u = *--sp;
        break;
      case OpCode::Power:
        t = Binary(int(OpCode::Power), u, t);
        u = *--sp;
        break;
      case OpCode::AddOperand:
        t = Binary(int(OpCode::Add), t, *op->Operand);
        break;
      case OpCode::SubtractOperand:
        t = Binary(int(OpCode::Subtract), t, *op->Operand);
        break;
      case OpCode::MultiplyOperand:
        t = Binary(int(OpCode::Multiply), t, *op->Operand);
        break;
      case OpCode::DivideOperand:
        t = Binary(int(OpCode::Divide), t, *op->Operand);
        break;
      case OpCode::PowerOperand:
        t = Binary(int(OpCode::Power), t, *op->Operand);
        break;
      case OpCode::PowerWhole:
        t = PowerWhole(t, op->Index);
        break;
      case OpCode::Square:
        t = Square(t);
        break;
      case OpCode::Sine:
        t = Sine(t);
        break;
      default:
        __builtin_unreachable();
    }
  }
  // A program is kept only for a formula with a variable.
  if (MathError) {
    status = kStatusFormula + kStatusMathError;
    return 0;
  }
  status = kStatusFormula;
  return std::fabs(t) < 1E-12 ? 0 : t;
}

// Whether the plain run below can do a program: no number text that is no number, and only the
// arithmetic, the square and the sine.
bool RunsPlain(const PreparedFormula& f) {
  if (f.BadNumber) return false;
  for (int i = 0; i < f.OpCount; ++i) {
    switch (f.Ops[i].Code) {
      case OpCode::Function:
      case OpCode::Power:
      case OpCode::PowerOperand:
      case OpCode::PowerWhole:
        return false;
      default:
        break;
    }
  }
  return true;
}

// Runs a kept program as RunProgram does, with the same operations on the same values, but calls
// no routine and tests no single result. The checked run tests every result of + - * / for a
// value beyond the range (an infinity, or NaN from an operand that is one) and every divisor for
// 0 (a quotient that is then an infinity or NaN); here the results are summed as well, and the
// sum is beyond the range at the end when any of them is (an infinity or NaN stays in a sum), or
// rarely when finite results add up beyond it. Whatever the checked run would take another way
// for (a square beyond the power's limits, a sine of a whole turn or more or that the library
// decides) hands the program to RunProgram, which runs it again from the start; so does a sum
// beyond the range. The plain run therefore gives what the checked run gives, and needs no
// registers saved across calls and no flag in memory.
[[gnu::always_inline]] inline double RunPlain(const PreparedFormula& f, int& status) {
  double below[kStackSize + 1];
  double* sp = below;
  const Op* op = f.Ops;
  const Op* const end = f.Ops + f.OpCount;
  double t = *op->Operand;
  double u = 0;
  double sum = 0;
  auto checked = [&sum](double r) {
    sum += r;
    return r;
  };
  while (++op != end) {
    switch (op->Code) {
      case OpCode::Load:
        *sp++ = u;
        u = t;
        t = *op->Operand;
        break;
      case OpCode::Negate:
        t = -t;
        break;
      case OpCode::Add:
        t = checked(u + t);
        u = *--sp;
        break;
      case OpCode::Subtract:
        t = checked(u - t);
        u = *--sp;
        break;
      case OpCode::Multiply:
        t = checked(u * t);
        u = *--sp;
        break;
      case OpCode::Divide:
        t = checked(u / t);
        u = *--sp;
        break;
      case OpCode::AddOperand:
        t = checked(t + *op->Operand);
        break;
      case OpCode::SubtractOperand:
        t = checked(t - *op->Operand);
        break;
      case OpCode::MultiplyOperand:
        t = checked(t * *op->Operand);
        break;
      case OpCode::DivideOperand:
        t = checked(t / *op->Operand);
        break;
      case OpCode::Square: {
        const double a = std::fabs(t);
        if (!(a >= 1E-97 && a <= 1E97)) return RunProgram(f, status);
        t = double((long double)t * t);
        break;
      }
      case OpCode::Sine: {
        const double x = std::fabs(t) < 1E-12 ? 0 : t;
        if (!(std::fabs(x) < 360) || !degrees::SinWithinTurnRounded(x, t))
          return RunProgram(f, status);
        break;
      }
      case OpCode::Function:  // not in a plain program
      case OpCode::Power:
      case OpCode::PowerOperand:
      case OpCode::PowerWhole:
        return RunProgram(f, status);
      default:
        __builtin_unreachable();
    }
  }
  if (!(std::fabs(sum) <= std::numeric_limits<double>::max())) return RunProgram(f, status);
  status = kStatusFormula;
  return std::fabs(t) < 1E-12 ? 0 : t;
}

// Plain programs of a value and one or two operations that take an operand (a*X+b, X/2-1,
// (X+1)*3, ...) have a routine of their shape: the operations in a row, tested as the plain run
// tests them, without a dispatch per operation. Kept with the program, from a table by the
// operations' codes.
template <OpCode Code>
[[gnu::always_inline]] inline double WithOperand(double t, double operand) {
  if constexpr (Code == OpCode::AddOperand) return t + operand;
  if constexpr (Code == OpCode::SubtractOperand) return t - operand;
  if constexpr (Code == OpCode::MultiplyOperand) return t * operand;
  if constexpr (Code == OpCode::DivideOperand) return t / operand;
}
template <OpCode First, OpCode... Then>
double RunShape(const PreparedFormula& f, int& status) {
  double t = WithOperand<First>(*f.Ops[0].Operand, *f.Ops[1].Operand);
  double sum = t;
  if constexpr (sizeof...(Then) == 1) {
    t = WithOperand<Then...>(t, *f.Ops[2].Operand);
    sum += t;
  }
  if (!(std::fabs(sum) <= std::numeric_limits<double>::max())) return RunProgram(f, status);
  status = kStatusFormula;
  return std::fabs(t) < 1E-12 ? 0 : t;
}
using ShapeRoutine = double (*)(const PreparedFormula&, int&);
// The four operations with an operand, AddOperand .. DivideOperand, follow each other; kShapes
// holds every pair, in rows by the first.
constexpr int kShapeCodes = 4;
static_assert(int(OpCode::DivideOperand) - int(OpCode::AddOperand) == kShapeCodes - 1);
template <int... I>
constexpr std::array<ShapeRoutine, sizeof...(I)> Shapes(std::integer_sequence<int, I...>) {
  constexpr int first = int(OpCode::AddOperand);
  return {&RunShape<OpCode(first + I / kShapeCodes), OpCode(first + I % kShapeCodes)>...};
}
constexpr std::array<ShapeRoutine, kShapeCodes* kShapeCodes> kShapes =
    Shapes(std::make_integer_sequence<int, kShapeCodes * kShapeCodes>());
constexpr std::array<ShapeRoutine, kShapeCodes> kSingleShapes = {
    &RunShape<OpCode::AddOperand>, &RunShape<OpCode::SubtractOperand>,
    &RunShape<OpCode::MultiplyOperand>, &RunShape<OpCode::DivideOperand>};

// The routine of a plain program's shape, or none.
ShapeRoutine ShapeOf(const PreparedFormula& f) {
  if (!f.Plain || f.OpCount < 2 || f.OpCount > 3) return nullptr;
  int code[2] = {};
  for (int i = 1; i < f.OpCount; ++i) {
    code[i - 1] = int(f.Ops[i].Code) - int(OpCode::AddOperand);
    if (code[i - 1] < 0 || code[i - 1] >= kShapeCodes) return nullptr;
  }
  if (f.OpCount == 2) return kSingleShapes[size_t(code[0])];
  return kShapes[size_t(code[0] * kShapeCodes + code[1])];
}

// Runs a kept formula s that is neither a program nor a constant.
[[gnu::noinline]] double RunOutcome(const PreparedFormula& f, const QString& s, int& status) {
  switch (f.Outcome) {
    case ParseOutcome::StackOverflow:
      StackOverflow();
      [[fallthrough]];
    case ParseOutcome::SyntaxError:
      status = kStatusSyntaxError;
      return 0;
    default:  // Seen: nothing kept (not reached: only kept entries are run)
      return ParseAndEvaluate(s, status, nullptr);
  }
}

// Runs a kept formula s.
[[gnu::always_inline]] inline double Run(const PreparedFormula& f, const QString& s, int& status) {
  if (f.Shape) return f.Shape(f, status);
  if (f.Plain) [[likely]]
    return RunPlain(f, status);
  if (f.Outcome == ParseOutcome::Constant) {
    status = f.ConstantStatus;
    return f.ConstantValue;
  }
  if (f.Outcome == ParseOutcome::Program) return RunProgram(f, status);
  return RunOutcome(f, s, status);
}

}  // namespace

// The entry used last is tried first, then the text's set: a kept text runs its program, a
// text seen once is parsed again and kept, any other is parsed and noted (unless it is too long
// or keeping is off) in the way of its set used less recently.
namespace {

// EvaluateFormula for a text that is not the one used last.
[[gnu::noinline]] double LookUpAndEvaluate(const QString& s, int& status) {
  const int n = int(s.size());
  const char16_t* const text = reinterpret_cast<const char16_t*>(s.constData());
  if (n > kMaxKeyLength || Mode == FormulaCache::Off) return ParseAndEvaluate(s, status, nullptr);
  const uint64_t hash = HashText(text, n);
  const int set = int(hash % kSets);
  for (int way = 0; way < kWays; ++way) {
    Tag& tag = Tags[set][way];
    if (tag.Hash != hash || tag.KeyLength != n) continue;
    PreparedFormula& f = Table[set][way];
    if (tag.Kept) {
      if (!SameChars(f.Key, text, n)) break;  // another text of the same hash
      LastUsed[set] = uint8_t(way);
      Last = &f;
      return Run(f, s, status);
    }
    // Seen once (or another text of the same hash): parsed and kept now.
    LastUsed[set] = uint8_t(way);
    f.KeyLength = n;
    std::memcpy(f.Key, text, size_t(n) * sizeof(char16_t));
    f.Outcome = ParseOutcome::Seen;
    f.BadNumber = false;
    f.Plain = false;
    f.Shape = nullptr;
    f.OpCount = 0;
    const double v = ParseAndEvaluate(s, status, &f);
    tag.Kept = f.KeyLength == n;
    f.Plain = tag.Kept && f.Outcome == ParseOutcome::Program && RunsPlain(f);
    f.Shape = ShapeOf(f);
    Last = tag.Kept ? &f : &None;
    return v;
  }
  const int way = Tags[set][0].KeyLength < 0 ? 0 : 1 - LastUsed[set];
  LastUsed[set] = uint8_t(way);
  Tags[set][way] = Tag{hash, n, false};
  PreparedFormula& old = Table[set][way];
  old.KeyLength = -1;
  if (Last == &old) Last = &None;
  return ParseAndEvaluate(s, status, nullptr);
}

}  // namespace

// A repeated text is found without hashing and run in place when its program is plain, the rest
// goes to the lookup. The characters are taken as they are stored (a null text has no pointer,
// and no character to compare).
double EvaluateFormula(const QString& s, int& status) {
  const int n = int(s.size());
  const char16_t* const text = reinterpret_cast<const char16_t*>(s.constBegin());
  if (Last->KeyLength == n && SameChars(Last->Key, text, n)) [[likely]]
    return Run(*Last, s, status);
  return LookUpAndEvaluate(s, status);
}

void ClearPrepared() {
  for (int set = 0; set < kSets; ++set) {
    for (int way = 0; way < kWays; ++way) {
      Tags[set][way] = Tag{};
      Table[set][way].KeyLength = -1;
    }
  }
  std::memset(LastUsed, 0, sizeof LastUsed);
  Last = &None;
}

void StackOverflow() {
  std::fputs("\n STACK-ÜBERLAUF BEI DER FORMELAUSWERTUNG ! \n\n", stdout);
  std::fflush(stdout);
  TokenError = true;
}

void SetFormulaCache(FormulaCache mode) {
  Mode = mode;
  ClearPrepared();
}

}  // namespace mparse_u
