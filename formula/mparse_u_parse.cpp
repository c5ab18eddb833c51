// The automaton of the formula evaluator: parses a prepared text and evaluates it.
//
// Grammar (the production numbers are those the reductions below name):
//    1 E -> E + T      2 E -> E - T      3 E -> T
//    4 T -> T * F      5 T -> T / F      6 T -> F
//    7 F -> G ^ F      8 F -> G                      (right-associative: 2^3^2 = 2^9)
//    9 G -> - H       10 G -> H                      (unary minus binds tighter than ^)
//   11 H -> VAR : VAR 12 H -> I
//   13 I -> VAR       14 I -> ( E )     15 I -> NUM  16 I -> FUNC ( E )
// There is no implicit multiplication, and a unary minus cannot follow another one. Production
// 11 has no value to compute, so ":" is a syntax error wherever it stands and the states that
// would follow it (18: VAR :, 26: VAR : VAR) are never entered.

#include "formula/mparse_u_scan.h"
#include "formula/mparse_u_state.h"

#include <array>
#include <cmath>

namespace mparse_u {

std::array<double, 27> ScriptVariables{};
int ParseStatus = 0;

TokenRec ParserStack[kStackSize + 1];
int StackTop = 0;
TokenRec CurToken;
TokenCode TokenType = EOL;
InputView ParseInput;
int ScanPos = 0;
bool TokenError = false;
bool MathError = false;
bool IsFormula = false;
double FactorialAcc = 0;

namespace {

// What the automaton hands its recorder: every value it pushes and every operation it does, in
// order, and a stack overflow. Without a recorder nothing of it is kept.
struct NoRecorder {
  void Number(double) {}
  void Variable(int) {}
  void Emit(OpCode, int16_t = 0) {}
  void Overflow() {}
};
// Every operation comes from a character of the prepared text, so the program fits; Lost
// guards the table all the same.
struct Recorder {
  PreparedFormula* Into;
  bool Overflowed = false;
  bool Lost = false;
  Op* Add(OpCode code) {
    if (Into->OpCount == kMaxOps) [[unlikely]] {
      Lost = true;
      return nullptr;
    }
    Op* op = &Into->Ops[Into->OpCount++];
    *op = Op{};
    op->Code = code;
    return op;
  }
  void Number(double value) {
    if (Op* op = Add(OpCode::Load)) {
      op->Value = value;
      op->Operand = &op->Value;
    }
  }
  void Variable(int index) {
    if (Op* op = Add(OpCode::Load)) op->Operand = &ScriptVariables[size_t(index)];
  }
  void Emit(OpCode code, int16_t index = 0) {
    if (code >= OpCode::Add && Into->OpCount > 1) {
      // A binary operation whose right operand was just pushed takes it with it.
      Op& last = Into->Ops[Into->OpCount - 1];
      if (last.Code == OpCode::Load) {
        last.Code = OpCode(int(code) + kOperandForm);
        if (code == OpCode::Power && last.Operand == &last.Value &&
            last.Value == std::trunc(last.Value) && std::fabs(last.Value) <= kMaxSquaringExponent) {
          last.Index = int16_t(last.Value);
          last.Code = last.Index == 2 ? OpCode::Square : OpCode::PowerWhole;
        }
        return;
      }
    }
    if (code == OpCode::Function && index == FnSin) code = OpCode::Sine;
    if (Op* op = Add(code)) op->Index = index;
  }
  void Overflow() { Overflowed = true; }
};

// The 30-state automaton, coded as one routine whose places stand for its states, so that the
// top entry, the look-ahead and the scan position stay in registers. The states that read the
// look-ahead are places of their own; the reductions that follow each other without a look at
// the input are done in one run, with the same pops, pushes and GOTO as one step each:
//   an operand (NUM, VAR, ( E ), FUNC ( E )) gives I, then H, then G (- H when a unary minus
//   waits below); G gives F unless "^" follows; F completes every pending power and the
//   product or quotient below it and gives T; T gives E unless "*" or "/" follows, completing
//   the sum or difference below it.
// GOTO needs only the state of the entry below the reduced one, which is always a state that
// expects an operand (0, 9, 12 .. 16, 20) or the unary minus (5); every push stores its state.
// The value of the nonterminal in hand is kept in v and stored into its entry before a shift.
// True when the input is accepted; the value is then that of the top entry. BadNumber tells
// whether the scanner met a number text that is no number or lies beyond the range.
template <class Rec>
bool RunAutomaton(Rec& rec, bool& badNumber) {
  scan::Scanner in{ParseInput.Chars, ParseInput.Chars + ParseInput.Length};
  TokenRec* const start = &ParserStack[1];
  TokenRec* const full = &ParserStack[kStackSize];
  TokenRec* top = start;
  top->State = 0;  // the start entry
  top->VarIndex = 0;
  top->Value = 0;
  TokenCode look = in.Next();
  uint8_t state = 0;  // of the top entry, where the automaton expects an operand
  double v = 0;
  bool accepted = false;

  // ShiftToken: pushes an entry for the look-ahead in the given state and reads the next
  // look-ahead; false on a full stack, where nothing is pushed and the evaluation ends.
  auto shift = [&](uint8_t s) {
    if (top == full) [[unlikely]] {
      StackOverflow();
      rec.Overflow();
      return false;
    }
    ++top;
    top->State = s;
    look = in.Next();
    return true;
  };

operand:  // states 0, 5, 9, 12 .. 16, 20
  switch (look) {
    case NUM:  // shift 10, reduce 15 (I -> NUM)
      v = in.Value;
      rec.Number(v);
      if (!shift(10)) goto done;
      goto reducedI;
    case VAR: {  // shift 7; a ":" after it is a syntax error; else reduce 13 (I -> VAR)
      const int index = in.Index;
      if (!shift(7)) goto done;
      if (look == COLON) goto syntaxError;
      if (index >= 1 && index <= 26) {
        v = ScriptVariables[size_t(index)];
        rec.Variable(index);
      } else {
        v = 0;
        rec.Number(0);
      }
      goto reducedI;
    }
    case FUNC: {  // shift 11, then "(" shift 20
      const int16_t code = in.Index;
      if (!shift(11)) goto done;
      top->FuncCode = code;
      if (look != OPAREN) goto syntaxError;
      if (!shift(20)) goto done;
      state = 20;
      goto operand;
    }
    case OPAREN:
      if (!shift(9)) goto done;
      state = 9;
      goto operand;
    case MINUS:  // shift 5; no second unary minus may follow
      if (state == 5) goto syntaxError;
      if (!shift(5)) goto done;
      state = 5;
      goto operand;
    default:
      goto syntaxError;
  }

reducedI:  // I in the top entry: I -> H (state 8, reduce 12), then G (reduce 9 or 10)
  if (top[-1].State == 5) {  // state 17: G -> - H pops the minus too
    --top;
    v = -v;
    rec.Emit(OpCode::Negate);
  }
  // G (state 4): "^" shift 16, else reduce 8 (F -> G)
  if (look == EXPO) {
    top->State = 4;
    top->Value = v;
    if (!shift(16)) goto done;
    state = 16;
    goto operand;
  }
reducedF:  // F by GOTO: 25 (G ^ F), 23 (T * F), 24 (T / F), else 3 (reduce 6, T -> F)
  switch (top[-1].State) {
    case 16:  // reduce 7
      top -= 2;
      v = Power(top->Value, v);
      rec.Emit(OpCode::Power);
      goto reducedF;
    case 14:  // reduce 4
      top -= 2;
      v = CheckedResult(top->Value * v);
      rec.Emit(OpCode::Multiply);
      break;
    case 15:  // reduce 5: a division by exactly 0 is a math error
      top -= 2;
      if (v == 0) {
        MathError = true;
        v = 0;
      } else {
        v = CheckedResult(top->Value / v);
      }
      rec.Emit(OpCode::Divide);
      break;
    default:
      break;
  }
  {  // T by GOTO: 21 (E + T), 22 (E - T), else 2; "*" shift 14, "/" shift 15
    const uint8_t below = top[-1].State;
    if (look == TIMES || look == DIVIDE) {
      top->State = below == 12 ? 21 : below == 13 ? 22 : 2;
      top->Value = v;
      state = look == TIMES ? 14 : 15;
      if (!shift(state)) goto done;
      goto operand;
    }
    if (below == 12 || below == 13) {  // reduce 1 or 2
      top -= 2;
      v = CheckedResult(below == 12 ? top->Value + v : top->Value - v);
      rec.Emit(below == 12 ? OpCode::Add : OpCode::Subtract);
    }  // else reduce 3 (E -> T)
  }
  {  // E by GOTO: 1 (top level), 19 (( E), 28 (FUNC ( E)
    const uint8_t below = top[-1].State;
    const uint8_t s = below == 0 ? 1 : below == 9 ? 19 : 28;
    top->State = s;
    top->Value = v;
    switch (look) {
      case PLUS:
      case MINUS:
        state = look == PLUS ? 12 : 13;
        if (!shift(state)) goto done;
        goto operand;
      case EOL:
        if (s != 1) goto syntaxError;
        accepted = true;
        goto done;
      case CPAREN:
        if (s == 1) goto syntaxError;
        // shift 27 or 29: the ")" entry needs room although the reduction pops it at once
        if (!shift(s == 19 ? 27 : 29)) goto done;
        if (s == 19) {  // reduce 14 (I -> ( E )): the value of E
          top -= 2;
        } else {  // reduce 16 (I -> FUNC ( E ))
          top -= 3;
          v = ApplyFunction(top->FuncCode, v);
          rec.Emit(OpCode::Function, top->FuncCode);
        }
        goto reducedI;
      default:
        goto syntaxError;
    }
  }

syntaxError:
  TokenError = true;
done:
  StackTop = int(top - ParserStack);
  TokenType = look;
  ScanPos = int(in.Pos - ParseInput.Chars);
  CurToken.Value = in.Value;
  CurToken.VarIndex = in.Index;
  badNumber = in.BadNumber;
  return accepted;
}

}  // namespace

namespace {

template <class Rec>
double Evaluate(const QString& s, int& status, Rec& rec, bool& badNumber) {
  TokenError = false;
  MathError = false;
  IsFormula = false;
  PrepareFormula(s);
  if (ParseInput.TooLong || !RunAutomaton(rec, badNumber)) {
    status = kStatusSyntaxError;
    return 0;
  }
  status = IsFormula ? kStatusFormula : kStatusNumber;
  if (MathError) {
    status += kStatusMathError;
    return 0;
  }
  double v = ParserStack[StackTop].Value;
  return std::fabs(v) < 1E-12 ? 0 : v;
}

}  // namespace

// The outcome of the parse goes into the slot: a syntax error and the result of a formula
// without variables as they are, a formula with variables as its program.
double ParseAndEvaluate(const QString& s, int& status, PreparedFormula* slot) {
  bool badNumber = false;
  if (!slot) {
    NoRecorder none;
    return Evaluate(s, status, none, badNumber);
  }
  Recorder rec{slot};
  const double v = Evaluate(s, status, rec, badNumber);
  if (status == kStatusSyntaxError) {
    slot->Outcome = rec.Overflowed ? ParseOutcome::StackOverflow : ParseOutcome::SyntaxError;
  } else if (!IsFormula) {
    slot->Outcome = ParseOutcome::Constant;
    slot->ConstantStatus = status;
    slot->ConstantValue = v;
  } else {
    slot->Outcome = ParseOutcome::Program;
    slot->BadNumber = badNumber;
  }
  if (rec.Lost) {
    slot->KeyLength = -1;
    slot->Outcome = ParseOutcome::Seen;
  }
  return v;
}

void ResetUnit() {
  ScriptVariables.fill(0);
  ParseStatus = 0;
  StackTop = 0;
  CurToken = TokenRec();
  TokenType = EOL;
  ParseInput = InputView();
  ScanPos = 0;
  TokenError = false;
  MathError = false;
  IsFormula = false;
  FactorialAcc = 0;
  ClearPrepared();
}

}  // namespace mparse_u
