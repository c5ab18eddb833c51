// Text preparation of the formula evaluator, in one pass over the characters:
//  1. every blank " " is deleted;
//  2. a..z are upper-cased, and "PI" becomes PiText where it stands as a word of its own;
//  3. "(-" becomes "((0-1)*" and "(+" becomes "((0+1)*": the extra "(" is closed by the ")"
//     after the 1, so parentheses stay balanced (SIN(-30) becomes SIN((0-1)*30));
//  4. a leading "-" becomes the factor "(-1)*", a leading "+" is dropped;
//  5. a result longer than kMaxFormulaLength is refused.
// Every rule looks at the neighbours in the text with blanks deleted, and none of them creates
// or removes what another one looks for, so applying them together in one left-to-right pass
// gives the same text as applying them one after the other. Nothing is allocated.

#include "formula/mparse_u_state.h"

#include <array>

namespace mparse_u {

namespace {

// Two guard characters (0) before the text stand for "no character" when a rule looks back.
constexpr int kGuard = 2;
char16_t Prepared[kGuard + kPreparedRoom];

bool BelongsToNumberOrName(char16_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
}

// What the preparation writes for a character below 128: the character upper-cased, or kRule
// for the characters that a rule looks at (blank, I, i, + and -).
constexpr char16_t kRule = 0xFFFF;
using TreatmentTable = std::array<char16_t, 128>;
constexpr TreatmentTable MakeTreatmentTable() {
  TreatmentTable t{};
  for (int c = 0; c < 128; ++c) t[size_t(c)] = char16_t(c);
  for (int c = 'a'; c <= 'z'; ++c) t[size_t(c)] = char16_t(c - ('a' - 'A'));
  t[' '] = t['I'] = t['i'] = t['-'] = t['+'] = kRule;
  return t;
}
constexpr TreatmentTable kTreatment = MakeTreatmentTable();

char16_t UpperCase(char16_t c) { return char16_t(c - 'a') < 26 ? char16_t(c - ('a' - 'A')) : c; }

// The character after *in once blanks are deleted, upper-cased; 0 at the end of the text.
char16_t NextNonBlank(const char16_t* in, const char16_t* end) {
  while (++in != end)
    if (*in != ' ') return UpperCase(*in);
  return 0;
}

}  // namespace

// The rules look back at the text written so far instead of keeping the characters read: the
// character before a "(" rule is "(" exactly when "(" was written last (no rewriting ends in
// "("), and before an "I" it is "P" exactly when "P" was written last; the one before that P
// belongs to a number or name exactly when the character written before it does (a rewritten
// sign ends in "*", a PI left as letters in "I", the leading factor in "*", the guard is 0).
void PrepareFormula(const QString& s) {
  const char16_t* in = reinterpret_cast<const char16_t*>(s.constData());
  const char16_t* const inEnd = in + s.size();
  char16_t* const text = Prepared + kGuard;
  char16_t* out = text;
  char16_t* const limit = text + kMaxFormulaLength;

  while (in != inEnd && *in == ' ') ++in;
  if (in != inEnd && (*in == '-' || *in == '+')) {
    if (*in == '-')
      for (const char c : {'(', '-', '1', ')', '*'}) *out++ = char16_t(c);
    ++in;
  }
  for (; in != inEnd && out <= limit; ++in) {
    const char16_t c = *in;
    const char16_t u = c < 128 ? kTreatment[c] : c;
    if (u != kRule || c >= 128) [[likely]] {
      *out++ = u;
    } else if (c == 'I' || c == 'i') {
      if (out[-1] == 'P' && !BelongsToNumberOrName(out[-2]) &&
          !BelongsToNumberOrName(NextNonBlank(in, inEnd))) {
        --out;  // the P
        for (const char* p = PiText; *p; ++p) *out++ = char16_t(*p);
      } else {
        *out++ = 'I';
      }
    } else if (c != ' ') {  // a sign
      if (out[-1] == '(')
        for (const char r : {'(', '0', char(c), '1', ')', '*'}) *out++ = char16_t(r);
      else
        *out++ = c;
    }
  }
  *out = 0;
  ParseInput.Chars = text;
  ParseInput.Length = int(out - text);
  ParseInput.TooLong = out > limit;
}

QString StripFormulaBlanks(const QString& s) {
  QString r;
  r.reserve(s.size());
  for (QChar c : s)
    if (c != QChar(' ')) r.append(c);
  return r;
}

bool NormalizeFormula(const QString& s, QString& prepared) {
  PrepareFormula(s);
  if (ParseInput.TooLong) return false;
  prepared = QString(reinterpret_cast<const QChar*>(ParseInput.Chars), ParseInput.Length);
  return true;
}

}  // namespace mparse_u
