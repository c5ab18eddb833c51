// Text preparation of the formula evaluator: blanks, case, PI, signs after "(" and a leading
// sign. Works on fixed buffers so that an evaluation allocates nothing; the passes for PI and
// for signs after "(" run only when the text holds them.

#include "formula/mparse_u_state.h"

namespace mparse_u {

namespace {

constexpr int kCapacity = kMaxFormulaLength + 1;

// Appends to a buffer (from kLead on) up to kCapacity characters; more marks it too long.
struct Writer {
  FormulaBuffer& out;
  explicit Writer(FormulaBuffer& b, bool tooLong) : out(b) {
    out.Start = kLead;
    out.Length = 0;
    out.TooLong = tooLong;
  }
  void Put(char16_t c) {
    if (out.Length < kCapacity)
      out.Chars[kLead + out.Length++] = c;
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
bool IsPiAt(const char16_t* s, int n, int i) {
  if (i + 1 >= n || s[i] != 'P' || s[i + 1] != 'I') return false;
  if (i > 0 && BelongsToNumberOrName(s[i - 1])) return false;
  if (i + 2 < n && BelongsToNumberOrName(s[i + 2])) return false;
  return true;
}

void ReplacePi(const FormulaBuffer& src, FormulaBuffer& dst) {
  Writer w(dst, src.TooLong);
  const char16_t* s = src.Chars + kLead;
  for (int i = 0; i < src.Length; ++i) {
    if (IsPiAt(s, src.Length, i)) {
      w.Put(PiText);
      ++i;
    } else {
      w.Put(s[i]);
    }
  }
}

// Every "(" + sign becomes "((0" + sign + "1)*": the extra "(" is closed by the ")" after the
// 1, so parentheses stay balanced (SIN(-30) becomes SIN((0-1)*30)).
void RewriteSignAfterParen(const FormulaBuffer& src, FormulaBuffer& dst, char16_t sign) {
  Writer w(dst, src.TooLong);
  const char16_t* s = src.Chars + kLead;
  for (int i = 0; i < src.Length; ++i) {
    if (s[i] == '(' && i + 1 < src.Length && s[i + 1] == sign) {
      w.Put(sign == '-' ? "((0-1)*" : "((0+1)*");
      ++i;
    } else {
      w.Put(s[i]);
    }
  }
}

FormulaBuffer Scratch[2];

}  // namespace

void PrepareFormula(const QString& s) {
  int cur = 0;
  bool hasPi = false, hasParenMinus = false, hasParenPlus = false;
  {
    // Blanks out, a..z upper-cased; note which later passes are needed.
    Writer w(Scratch[cur], false);
    char16_t prev = 0;
    const QChar* p = s.constData();
    for (qsizetype i = 0, n = s.size(); i < n && !Scratch[cur].TooLong; ++i) {
      char16_t c = p[i].unicode();
      if (c == ' ') continue;
      if (c >= 'a' && c <= 'z') c = char16_t(c - 32);
      hasPi |= prev == 'P' && c == 'I';
      hasParenMinus |= prev == '(' && c == '-';
      hasParenPlus |= prev == '(' && c == '+';
      w.Put(c);
      prev = c;
    }
  }
  if (hasPi) {
    ReplacePi(Scratch[cur], Scratch[1 - cur]);
    cur = 1 - cur;
  }
  if (hasParenMinus) {
    RewriteSignAfterParen(Scratch[cur], Scratch[1 - cur], '-');
    cur = 1 - cur;
  }
  if (hasParenPlus) {
    RewriteSignAfterParen(Scratch[cur], Scratch[1 - cur], '+');
    cur = 1 - cur;
  }

  // A leading "-" becomes the factor (-1)*, written over the room before the text; a leading
  // "+" is dropped.
  FormulaBuffer& b = Scratch[cur];
  if (b.Length > 0 && b.Chars[kLead] == '-') {
    static constexpr char16_t kFactor[kLead] = {'(', '-', '1', ')', '*'};
    for (int i = 0; i < kLead; ++i) b.Chars[1 + i] = kFactor[i];
    b.Start = 1;
    b.Length += kLead - 1;
  } else if (b.Length > 0 && b.Chars[kLead] == '+') {
    b.Start = kLead + 1;
    b.Length -= 1;
  }
  ParseInput.Chars = b.Chars + b.Start;
  ParseInput.Length = b.Length;
  ParseInput.TooLong = b.TooLong || b.Length > kMaxFormulaLength;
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
