// Text on the script graphic (see tedit_u_graphictext.h).

#include "mathscript/core/tedit_u_graphictext.h"

#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/core/tedit_u_textops.h"
#include "platform/text.h"

#include <cmath>

namespace tedit_u {

namespace pic = platform::picture;
using platform::text::LowerCase;
using platform::text::Trim;
using platform::text::UpperCase;

namespace {

const QString kSymbolFont = QStringLiteral("Symbol");

// The box is measured with the canvas's current font, so font name and size must be set before the
// call. Its pen is white to avoid a visible border, and the pen colour is restored for later
// lines.
void TextOn(pic::Canvas& c, const QString& t, QPoint p, pic::Color colour) {
  c.font.color = colour;
  if (GraphicDraw.TextWhiteBox) {
    const QSize e = c.TextExtent(t);
    const pic::Color keptPen = c.pen.color;
    c.pen.color = pic::colors::White;
    c.brush = {pic::colors::White, pic::BrushStyle::Solid};
    c.Rectangle(p.x(), p.y(), p.x() + e.width(), p.y() + e.height());
    c.brush.style = pic::BrushStyle::Clear;
    c.pen.color = keptPen;
  }
  c.brush.style = pic::BrushStyle::Clear;
  c.TextOut(p.x(), p.y(), t);
}

void SetFontName(const QString& name) {
  OnBothPictures([&](pic::Canvas& c) { c.font.name = name; });
}

}  // namespace

void DrawGraphicText(const QString& t, QPoint pixel, TextColour colour) {
  const pic::Color c = colour == TextColour::Pen ? GraphicDraw.PenColor : GraphicDraw.PointColor;
  OnBothPictures([&](pic::Canvas& canvas) { TextOn(canvas, t, pixel, c); });
}

// Switches both pictures to the symbol font for the lifetime of the object. One name is kept for
// both, so the destructor also gives the mirror the graphic's font name.
SymbolFontScope::SymbolFontScope() {
  // Without a graphic the mirror keeps its own name.
  if (pic::Bitmap* from = Pictures.graphic ? Pictures.graphic : Pictures.mirror)
    kept_ = from->Canvas().font.name;
  SetFontName(kSymbolFont);
}

SymbolFontScope::~SymbolFontScope() { SetFontName(kept_); }

// A quote mark makes the next letter a capital and itself turns into a blank, as underscores do:
// p"a_X becomes p_A_x and then "p A x". Each pass removes one quote, so the loop ends, and a quote
// at the very end is covered by the size test.
QString PreparePointText(const QString& item) {
  QString t = LowerCase(item);
  for (qsizetype i = t.indexOf(QChar('"')); i >= 0; i = t.indexOf(QChar('"'))) {
    t[i] = QChar('_');
    if (i + 1 < t.size()) t[i + 1] = platform::text::UpCase(t[i + 1]);
  }
  t.replace(QChar('_'), QChar(' '));
  CollapseBlanks(t);
  return t;
}

QString PreparePlaceholderText(const QString& item) {
  QString t = item;
  ExpandTextPlaceholders(t);
  // Checked after the expansion, so a bracket brought in by a placeholder also preserves the case.
  return t.contains(QChar('(')) ? t : LowerCase(t);
}

// Runs from the first opening to the last closing bracket, so inner brackets survive: (3, f(x))
// gives "3, f(x)". Empty brackets give an empty text, missing ones nothing.
std::optional<QString> RowArguments(const QString& line) {
  QString code = line;
  if (const qsizetype comment = code.indexOf(QStringLiteral("//")); comment >= 0)
    code.truncate(comment);
  code = Trim(code);
  const qsizetype open = code.indexOf(QChar('('));
  const qsizetype close = code.lastIndexOf(QChar(')'));
  if (open < 0 || close < open) return std::nullopt;
  return code.mid(open + 1, close - open - 1);
}

int RowNumber(const QString& rowArgs) {
  const qsizetype comma = rowArgs.indexOf(QChar(','));
  QString n = Trim(comma < 0 ? rowArgs : rowArgs.left(comma));
  if (!n.isEmpty()) ScriptSubstituteVars(n);
  const std::optional<int> row = platform::text::TextToInt(n);
  // Text that is no number and rows outside the range both fall back to row 1.
  return row && *row >= 1 && *row <= kTextRowCount ? *row : 1;
}

QString RowText(const QString& rowArgs, RowTreatment treatment) {
  const qsizetype comma = rowArgs.indexOf(QChar(','));
  // Only the first comma separates, so later ones stay in the text. The added blank means that a
  // missing text still yields one character.
  QString text = (comma < 0 ? QString() : rowArgs.mid(comma + 1)) + QChar(' ');
  if (treatment == RowTreatment::Placeholders) {
    ExpandTextPlaceholders(text);
    return text;
  }
  const QString word = UpperCase(Trim(text));
  if (word == QStringLiteral("FUNTEX1")) return QStringLiteral("y = ") + Run.FunTex1;
  if (word == QStringLiteral("FUNTEX2")) return QStringLiteral("y = ") + Run.FunTex2;
  return text;
}

QPoint RowPosition(int n) {
  return QPoint(GraphicDraw.GraphW / kTextRowColumnDiv + TextRowX,
                GraphicDraw.GraphH / TextRowDiv * n - TextRowY);
}

// Adds the unit vectors from B towards A and C and scales the sum by |r|. For A (1, 0), B (0, 0),
// C (0, 1) and r = 1 the result is (1, 1); opposite directions cancel out and give B itself.
std::pair<double, double> AngleLabelPoint(double xa, double ya, double xb, double yb, double xc,
                                          double yc, double r) {
  const double ux = Checked(xa - xb), uy = Checked(ya - yb);
  const double vx = Checked(xc - xb), vy = Checked(yc - yb);
  const double lu = Checked(std::hypot(ux, uy));
  const double lv = Checked(std::hypot(vx, vy));
  const double d = std::fabs(r);
  const double ex = Checked(CheckedDivide(ux, lu) + CheckedDivide(vx, lv));
  const double ey = Checked(CheckedDivide(uy, lu) + CheckedDivide(vy, lv));
  return {Checked(xb + d * ex), Checked(yb + d * ey)};
}

}  // namespace tedit_u
