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

#include "formula/mparse_u_scan.h"
#include "formula/mparse_u_state.h"

#include <array>
#include <cmath>
#include <cstdio>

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

// The left sides of the productions, and for each the state after a reduction by the state
// then on top (0 for pairs that the automaton never reduces into).
enum LeftSide { E, T, F, G, H, I };
constexpr LeftSide kLeftSide[17] = {E, E, E, E, T, T, T, F, F, G, G, H, H, I, I, I, I};
// Right-side lengths.
constexpr int kRightLength[17] = {0, 3, 3, 1, 3, 3, 1, 3, 1, 2, 1, 3, 1, 1, 3, 1, 4};

using GotoRow = std::array<uint8_t, 30>;
constexpr GotoRow MakeGotoRow(std::initializer_list<std::pair<int, int>> pairs) {
  GotoRow row{};
  for (auto [from, to] : pairs) row[size_t(from)] = uint8_t(to);
  return row;
}
constexpr std::array<GotoRow, 6> kGoto = {
    MakeGotoRow({{0, 1}, {9, 19}, {20, 28}}),
    MakeGotoRow({{0, 2}, {9, 2}, {20, 2}, {12, 21}, {13, 22}}),
    MakeGotoRow({{0, 3}, {9, 3}, {12, 3}, {13, 3}, {20, 3}, {14, 23}, {15, 24}, {16, 25}}),
    MakeGotoRow({{0, 4}, {9, 4}, {12, 4}, {13, 4}, {14, 4}, {15, 4}, {16, 4}, {20, 4}}),
    MakeGotoRow({{0, 6}, {9, 6}, {12, 6}, {13, 6}, {14, 6}, {15, 6}, {16, 6}, {20, 6}, {5, 17}}),
    MakeGotoRow(
        {{0, 8}, {5, 8}, {9, 8}, {12, 8}, {13, 8}, {14, 8}, {15, 8}, {16, 8}, {20, 8}}),
};

void StackOverflow() {
  if (!TokenError) {
    std::fputs("\n STACK-ÜBERLAUF BEI DER FORMELAUSWERTUNG ! \n\n", stdout);
    std::fflush(stdout);
  }
  TokenError = true;
}

// Pushes the look-ahead in the given state and reads the next one.
inline void ShiftToken(uint8_t state) {
  if (StackTop >= kStackSize) {
    StackOverflow();
    return;
  }
  TokenRec& e = ParserStack[++StackTop];
  e = CurToken;
  e.State = state;
  TokenType = NextToken();
}

// Pops the right side of production p and pushes its left side with its value. The entry of
// the left side takes the slot of the right side's first symbol.
inline void ReduceProduction(int p) {
  const int n = kRightLength[p];
  if (n == 1 && p != 13 && StackTop > 1) {
    // A unit production passes the value on: only the entry's state changes.
    ParserStack[StackTop].State = kGoto[kLeftSide[p]][ParserStack[StackTop - 1].State];
    return;
  }
  if (StackTop <= n) {  // never happens: the start entry is not part of a right side
    TokenError = true;
    return;
  }
  TokenRec* rhs = &ParserStack[StackTop - n + 1];
  double v = 0;
  switch (p) {
    case 1: v = CheckedResult(rhs[0].Value + rhs[2].Value); break;
    case 2: v = CheckedResult(rhs[0].Value - rhs[2].Value); break;
    case 4: v = CheckedResult(rhs[0].Value * rhs[2].Value); break;
    case 5:  // a division by exactly 0 is a math error
      if (rhs[2].Value == 0) {
        MathError = true;
        v = 0;
      } else {
        v = CheckedResult(rhs[0].Value / rhs[2].Value);
      }
      break;
    case 7: v = Power(rhs[0].Value, rhs[2].Value); break;
    case 9: v = -rhs[1].Value; break;
    case 13: {
      const int index = rhs[0].VarIndex;
      v = index >= 1 && index <= 26 ? ScriptVariables[size_t(index)] : 0;
      break;
    }
    case 14: v = rhs[1].Value; break;
    case 16: v = ApplyFunction(rhs[0].FuncCode, rhs[2].Value); break;
    default: v = rhs[0].Value; break;  // 3, 6, 8, 10, 12, 15: the value passes unchanged
  }
  StackTop -= n;
  const uint8_t next = kGoto[kLeftSide[p]][ParserStack[StackTop].State];
  TokenRec& e = ParserStack[++StackTop];
  e.State = next;
  e.VarIndex = 0;
  e.Value = v;
}

// One step of the automaton: the action of the top state for the look-ahead. False once the
// input is accepted or an error is found.
inline bool Step() {
  const uint8_t state = ParserStack[StackTop].State;
  switch (state) {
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
      if (TokenType == TIMES)
        ShiftToken(14);
      else if (TokenType == DIVIDE)
        ShiftToken(15);
      else
        ReduceProduction(state == 2 ? 3 : state == 21 ? 1 : 2);
      return true;
    case 3: ReduceProduction(6); return true;
    case 4:  // G
      if (TokenType == EXPO)
        ShiftToken(16);
      else
        ReduceProduction(8);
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
    case 7:  // VAR; a ":" after it is a syntax error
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
        case CPAREN: ShiftToken(state == 19 ? 27 : 29); return true;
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
  StackTop = 1;
  ParserStack[1] = TokenRec();  // the start entry: state 0, value 0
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
  ParseInput = InputView();
  ScanPos = 0;
  TokenError = false;
  MathError = false;
  IsFormula = false;
  FactorialAcc = 0;
}

}  // namespace mparse_u
