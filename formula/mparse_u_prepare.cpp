// Text preparation of the formula evaluator: blanks, case, PI, signs after "(" and a leading sign.
// Works on fixed buffers so that an evaluation allocates nothing.

#include "formula/mparse_u_state.h"

namespace mparse_u {

namespace {

constexpr int kCapacity = kMaxFormulaLength + 1;

// Appends to a buffer up to kCapacity characters; more marks it too long.
struct Writer {
  FormulaBuffer& out;
  void Put(char16_t c) {
    if (out.Length < kCapacity)
      out.Chars[out.Length++] = c;
    else
      out.TooLong = true;
  }
  void Put(const char* text) {
    for (; *text; ++text) Put(char16_t(*text));
  }
};

bool BelongsToNumberOrName(char16_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
}

// "PI" stands for pi only as a word of its own: beside a letter, digit or point it would glue
// onto a number or a name (2PI, PI2), and is left as the letters P and I, a syntax error.
bool IsPiAt(const FormulaBuffer& s, int i) {
  if (i + 1 >= s.Length || s.Chars[i] != 'P' || s.Chars[i + 1] != 'I') return false;
  if (i > 0 && BelongsToNumberOrName(s.Chars[i - 1])) return false;
  if (i + 2 < s.Length && BelongsToNumberOrName(s.Chars[i + 2])) return false;
  return true;
}

// Copies src to dst with every "(" + sign replaced by "((0" + sign + "1)*": the extra "(" is
// closed by the ")" after the 1, so parentheses stay balanced.
void RewriteSignAfterParen(const FormulaBuffer& src, FormulaBuffer& dst, char16_t sign) {
  dst.Length = 0;
  dst.TooLong = src.TooLong;
  Writer w{dst};
  for (int i = 0; i < src.Length; ++i) {
    if (src.Chars[i] == '(' && i + 1 < src.Length && src.Chars[i + 1] == sign) {
      w.Put(sign == '-' ? "((0-1)*" : "((0+1)*");
      ++i;
    } else {
      w.Put(src.Chars[i]);
    }
  }
}

FormulaBuffer Scratch[2];

}  // namespace

void PrepareFormula(const QString& s) {
  FormulaBuffer& a = Scratch[0];
  FormulaBuffer& b = Scratch[1];

  // Blanks out, a..z upper-cased.
  a.Length = 0;
  a.TooLong = false;
  Writer wa{a};
  const QChar* p = s.constData();
  for (qsizetype i = 0, n = s.size(); i < n && !a.TooLong; ++i) {
    char16_t c = p[i].unicode();
    if (c == ' ') continue;
    if (c >= 'a' && c <= 'z') c = char16_t(c - 32);
    wa.Put(c);
  }

  // PI by its digits.
  b.Length = 0;
  b.TooLong = a.TooLong;
  Writer wb{b};
  for (int i = 0; i < a.Length; ++i) {
    if (IsPiAt(a, i)) {
      wb.Put(PiText);
      ++i;
    } else {
      wb.Put(a.Chars[i]);
    }
  }

  RewriteSignAfterParen(b, a, '-');
  RewriteSignAfterParen(a, b, '+');

  // A leading "-" becomes the factor (-1)*, a leading "+" is dropped.
  FormulaBuffer& out = ParseInput;
  out.Length = 0;
  out.TooLong = b.TooLong;
  Writer wo{out};
  int from = 0;
  if (b.Length > 0 && b.Chars[0] == '-') {
    wo.Put("(-1)*");
    from = 1;
  } else if (b.Length > 0 && b.Chars[0] == '+') {
    from = 1;
  }
  for (int i = from; i < b.Length; ++i) wo.Put(b.Chars[i]);
  if (out.Length > kMaxFormulaLength) out.TooLong = true;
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
