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

namespace mparse_u {

namespace {

char16_t Prepared[kPreparedRoom];

bool BelongsToNumberOrName(char16_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
}

// "PI" stands for pi only as a word of its own: beside a letter, digit or point it would glue
// onto a number or a name (2PI, PI2), and is left as the letters P and I, a syntax error.
// The "PI" at the end of the text written so far becomes PiText.
char16_t* PutPi(char16_t* out) {
  out -= 2;
  for (const char* p = PiText; *p; ++p) *out++ = char16_t(*p);
  return out;
}

}  // namespace

void PrepareFormula(const QString& s) {
  const char16_t* in = reinterpret_cast<const char16_t*>(s.constData());
  const char16_t* const inEnd = in + s.size();
  char16_t* out = Prepared;
  char16_t* const limit = Prepared + kMaxFormulaLength;
  bool tooLong = false;

  while (in != inEnd && *in == ' ') ++in;
  // The two characters before the current one, as they stand before any rewriting; 0 for none.
  char16_t prev = 0, prevPrev = 0;
  if (in != inEnd && (*in == '-' || *in == '+')) {
    if (*in == '-')
      for (const char c : {'(', '-', '1', ')', '*'}) *out++ = char16_t(c);
    prev = *in++;
  }
  // A "PI" is written as it is and replaced once the next character shows it stands alone.
  bool piPending = false;
  for (; in != inEnd; ++in) {
    char16_t c = *in;
    if (c == ' ') continue;
    if (char16_t(c - 'a') < 26) c = char16_t(c - ('a' - 'A'));
    if (piPending) {
      if (!BelongsToNumberOrName(c)) out = PutPi(out);
      piPending = false;
    }
    if ((c == '-' || c == '+') && prev == '(') {
      for (const char r : {'(', '0', '-', '1', ')', '*'}) *out++ = char16_t(r);
      out[-4] = c;
    } else {
      piPending = c == 'I' && prev == 'P' && !BelongsToNumberOrName(prevPrev);
      *out++ = c;
    }
    prevPrev = prev;
    prev = c;
    if (out > limit) {
      tooLong = true;
      break;
    }
  }
  if (piPending && !tooLong) out = PutPi(out);
  if (out > limit) tooLong = true;
  *out = 0;
  ParseInput.Chars = Prepared;
  ParseInput.Length = int(out - Prepared);
  ParseInput.TooLong = tooLong;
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
