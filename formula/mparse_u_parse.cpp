// The automaton of the formula evaluator and EvaluateFormula.
//
// Grammar (the production numbers are those of ReduceProduction):
//    1 E -> E + T      2 E -> E - T      3 E -> T
//    4 T -> T * F      5 T -> T / F      6 T -> F
//    7 F -> G ^ F      8 F -> G                      (right-associative: 2^3^2 = 2^9)
//    9 G -> - H       10 G -> H                      (unary minus binds tighter than ^)
//   11 H -> VAR : VAR 12 H -> I
//   13 I -> VAR       14 I -> ( E )     15 I -> NUM  16 I -> FUNC ( E )
// There is no implicit multiplication, and a unary minus cannot follow another one. Production
// 11 has no value to compute, so ":" is a syntax error wherever it stands and the states that
// would follow it (18: VAR :, 26: VAR : VAR) are never entered.

#include "formula/mparse_u_state.h"

#include <cmath>
#include <cstdio>

namespace mparse_u {

std::array<double, 27> ScriptVariables{};
int ParseStatus = 0;

TokenRec ParserStack[kStackSize + 1];
int StackTop = 0;
TokenRec CurToken;
TokenCode TokenType = EOL;
FormulaBuffer ParseInput;
int ScanPos = 0;
bool TokenError = false;
bool MathError = false;
bool IsFormula = false;
double FactorialAcc = 0;

namespace {

void PushToken(const TokenRec& entry) {
  if (StackTop >= kStackSize) {
    if (!TokenError) {
      std::fputs("\n STACK-ÜBERLAUF BEI DER FORMELAUSWERTUNG ! \n\n", stdout);
      std::fflush(stdout);
    }
    TokenError = true;
    return;
  }
  ParserStack[++StackTop] = entry;
}

// The automaton never pops the start entry; the guard keeps a fault from reading past the stack.
TokenRec PopToken() {
  if (StackTop <= 1) return TokenRec();
  return ParserStack[StackTop--];
}

void ShiftToken(uint8_t state) {
  CurToken.State = state;
  PushToken(CurToken);
  TokenType = NextToken();
}

// The state after a reduction, by the production's left side and the state now on top.
uint8_t GotoState(int p) {
  const uint8_t top = ParserStack[StackTop].State;
  if (p <= 3) {  // E
    switch (top) {
      case 0: return 1;
      case 9: return 19;
      case 20: return 28;
      default: return 0;
    }
  }
  if (p <= 6) {  // T
    switch (top) {
      case 0: case 9: case 20: return 2;
      case 12: return 21;
      case 13: return 22;
      default: return 0;
    }
  }
  if (p <= 8) {  // F
    switch (top) {
      case 0: case 9: case 12: case 13: case 20: return 3;
      case 14: return 23;
      case 15: return 24;
      case 16: return 25;
      default: return 0;
    }
  }
  switch (top) {  // G, H and I share the states that expect an operand
    case 0: case 9: case 12: case 13: case 14: case 15: case 16: case 20:
      return p <= 10 ? 4 : p <= 12 ? 6 : 8;
    case 5:
      return p <= 10 ? 0 : p <= 12 ? 17 : 8;
    default:
      return 0;
  }
}

// Pops the production's right side and pushes its left side with its value.
void ReduceProduction(int p) {
  TokenRec r;
  switch (p) {
    case 1: case 2: case 4: case 5: case 7: {
      double b = PopToken().Value;
      PopToken();
      double a = PopToken().Value;
      switch (p) {
        case 1: r.Value = Add(a, b); break;
        case 2: r.Value = Subtract(a, b); break;
        case 4: r.Value = Multiply(a, b); break;
        case 5: r.Value = Divide(a, b); break;
        default: r.Value = Power(a, b); break;
      }
      break;
    }
    case 3: case 6: case 8: case 10: case 12: case 15:
      r.Value = PopToken().Value;
      break;
    case 9: {
      r.Value = -PopToken().Value;
      PopToken();
      break;
    }
    case 13: {
      int index = PopToken().VarIndex;
      r.Value = index >= 1 && index <= 26 ? ScriptVariables[size_t(index)] : 0;
      break;
    }
    case 14: {
      PopToken();
      r.Value = PopToken().Value;
      PopToken();
      break;
    }
    case 16: {
      PopToken();
      double x = PopToken().Value;
      PopToken();
      r.Value = ApplyFunction(PopToken().FuncIndex, x);
      break;
    }
    default:
      TokenError = true;
      return;
  }
  r.State = GotoState(p);
  PushToken(r);
}

// One step of the automaton: the action of the top state for the look-ahead. False once the
// input is accepted or an error is found.
bool Step() {
  switch (ParserStack[StackTop].State) {
    case 0: case 9: case 12: case 13: case 14: case 15: case 16: case 20:  // operand expected
      switch (TokenType) {
        case NUM: ShiftToken(10); return true;
        case VAR: ShiftToken(7); return true;
        case FUNC: ShiftToken(11); return true;
        case MINUS: ShiftToken(5); return true;
        case OPAREN: ShiftToken(9); return true;
        default: break;
      }
      break;
    case 1:  // E at top level
      switch (TokenType) {
        case EOL: return false;
        case PLUS: ShiftToken(12); return true;
        case MINUS: ShiftToken(13); return true;
        default: break;
      }
      break;
    case 2: case 21: case 22:  // T, E + T, E - T
      if (TokenType == TIMES) ShiftToken(14);
      else if (TokenType == DIVIDE) ShiftToken(15);
      else ReduceProduction(ParserStack[StackTop].State == 2 ? 3 : ParserStack[StackTop].State == 21 ? 1 : 2);
      return true;
    case 3: ReduceProduction(6); return true;
    case 4:  // G
      if (TokenType == EXPO) ShiftToken(16);
      else ReduceProduction(8);
      return true;
    case 5:  // unary minus
      switch (TokenType) {
        case NUM: ShiftToken(10); return true;
        case VAR: ShiftToken(7); return true;
        case FUNC: ShiftToken(11); return true;
        case OPAREN: ShiftToken(9); return true;
        default: break;
      }
      break;
    case 6: ReduceProduction(10); return true;
    case 7:  // VAR
      if (TokenType == COLON) break;
      ReduceProduction(13);
      return true;
    case 8: ReduceProduction(12); return true;
    case 10: ReduceProduction(15); return true;
    case 11:  // FUNC
      if (TokenType == OPAREN) {
        ShiftToken(20);
        return true;
      }
      break;
    case 17: ReduceProduction(9); return true;
    case 19: case 28:  // ( E  and  FUNC ( E
      switch (TokenType) {
        case PLUS: ShiftToken(12); return true;
        case MINUS: ShiftToken(13); return true;
        case CPAREN: ShiftToken(ParserStack[StackTop].State == 19 ? 27 : 29); return true;
        default: break;
      }
      break;
    case 23: ReduceProduction(4); return true;
    case 24: ReduceProduction(5); return true;
    case 25: ReduceProduction(7); return true;
    case 27: ReduceProduction(14); return true;
    case 29: ReduceProduction(16); return true;
    default: break;
  }
  TokenError = true;
  return false;
}

}  // namespace

double EvaluateFormula(const QString& s, int& status) {
  TokenError = false;
  MathError = false;
  IsFormula = false;
  PrepareFormula(s);
  if (ParseInput.TooLong) {
    status = kStatusSyntaxError;
    return 0;
  }
  ScanPos = 0;
  StackTop = 0;
  TokenRec start;
  PushToken(start);
  TokenType = NextToken();
  while (!TokenError && Step()) {
  }
  if (TokenError) {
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

void ResetUnit() {
  ScriptVariables.fill(0);
  ParseStatus = 0;
  StackTop = 0;
  CurToken = TokenRec();
  TokenType = EOL;
  ParseInput.Length = 0;
  ParseInput.TooLong = false;
  ScanPos = 0;
  TokenError = false;
  MathError = false;
  IsFormula = false;
  FactorialAcc = 0;
}

}  // namespace mparse_u
