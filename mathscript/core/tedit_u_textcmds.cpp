// The text commands of the graphic: the font (TXN name, TXF bold, TXG relative size, TXR white
// box), texts at a world point (TXT, TEX), texts in the 25 fixed rows (TXZ, TXV), the label of
// a segment (LIB) and the label inside an angle (WIB). None writes result lines.

#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_graphictext.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_scripttext.h"
#include "mathscript/core/tedit_u_textops.h"
#include "platform/text.h"

#include <limits>
#include <optional>

namespace tedit_u {

namespace pic = platform::picture;

namespace {

constexpr FontStyle kNormal{};
constexpr FontStyle kBold{true, false, false};

// Item k of ArgStrings; a missing item is an empty text.
QString Item(int k) {
  return k >= 1 && k <= Values.ArgStrings[0].toInt() && k <= kMaxArgItems
             ? Values.ArgStrings[size_t(k)]
             : QString();
}

FontStyle GraphicStyle() {
  return Pictures.graphic ? StyleOf(Pictures.graphic->Canvas().font) : kNormal;
}

// Both pictures get the style (and size): the mirror takes what the graphic now has.
void SetFontOnBoth(FontStyle s, std::optional<int> size = std::nullopt) {
  OnBothPictures([&](pic::Canvas& c) {
    SetStyle(c.font, s);
    if (size) c.font.size = *size;
  });
}

bool IsBoldFontName(const QString& name) {
  return name == QStringLiteral("COURIER") || name == QStringLiteral("COURIER NEW") ||
         name == QStringLiteral("MS LINEDRAW");
}

void Txn(CommandCall& call) {
  QString name = call.args;
  name.replace(QChar('_'), QChar(' '));
  if (!name.isEmpty()) OnBothPictures([&](pic::Canvas& c) { c.font.name = name; });
  SetFontOnBoth(IsBoldFontName(name) ? kBold : GraphicDraw.SavedFontStyle);
}

void Txf(CommandCall&) {
  const double v = NumArg(1);
  if (!(v >= 0 && v <= 1)) return ReportEvalError();
  SetFontOnBoth(RoundedArg(v) == 0 || !GraphicDraw.GraphicBold ? kNormal : kBold);
}

void Txg(CommandCall& call) {
  GraphicDraw.SavedFontStyle = GraphicStyle();
  QString a = call.args;
  ScriptSubstituteVars(a);
  ScriptSplitNumberList(a, QChar(','), Values.NumList);
  if (!Run.ScriptRunning && NumListCount() != 1) return ReportEvalError();
  const int p = RoundedArg(NumArg(1));
  const int64_t size = int64_t(GraphicDraw.GraphFontSize) +
                       (GraphicDraw.LargeScreen ? GraphicDraw.LargeFontBonus : 0) + p;
  if (size < std::numeric_limits<int>::min() || size > std::numeric_limits<int>::max())
    FailCommand();
  FontStyle s = GraphicDraw.SavedFontStyle;
  if (p <= 0) s = GraphicDraw.GraphicBold ? kBold : kNormal;
  if (p == 0 && GraphicDraw.LargeScreen) s = kNormal;
  GraphicDraw.SavedFontStyle = s;
  SetFontOnBoth(s, int(size));
}

void Txr(CommandCall& call) {
  GraphicDraw.TextWhiteBox = platform::text::Trim(call.args) != QStringLiteral("0");
}

// The world position of TXT and TEX: items 1 and 2 with their variables substituted, two plain
// numbers (checked outside a run). False after a report.
bool TakeTextPosition(const QString& args) {
  SplitArgList(args, Values.ArgStrings);
  QString xy = Item(1) + QChar(',') + Item(2);
  ScriptSubstituteVars(xy);
  ScriptSplitNumberList(xy, QChar(','), Values.NumList);
  if (!Run.ScriptRunning && NumListCount() != 2) {
    ReportEvalError();
    return false;
  }
  return true;
}

void Txt(CommandCall& call) {
  if (!TakeTextPosition(call.args)) return;
  const QString t = PreparePointText(Item(3));
  if (t.isEmpty()) FailCommand();
  DrawGraphicText(t, GraphWorldToPixel(NumArg(1), NumArg(2)), TextColour::Point);
}

void Tex(CommandCall& call) {
  if (!TakeTextPosition(call.args)) return;
  const QPoint at = GraphWorldToPixel(NumArg(1), NumArg(2));
  DrawGraphicText(PreparePlaceholderText(Item(3)), at, TextColour::Point);
}

// TXZ and TXV: the text as written in its line, in row n. The line is written back as written.
void RowCommand(const CommandCall& call, RowTreatment treatment) {
  const std::optional<QString> a = RowArguments(Script.Text->Line(call.lineIndex));
  if (!a || !a->contains(QChar(','))) return ReportEvalError();
  const QPoint at = RowPosition(RowNumber(*a));
  const QString t = RowText(*a, treatment);
  // On large screens the player's picture writes rows (and later texts) in the normal size,
  // whatever TXG chose.
  if (GraphicDraw.LargeScreen && Pictures.mirror)
    Pictures.mirror->Canvas().font.size = GraphicDraw.GraphFontSize + GraphicDraw.LargeFontBonus;
  DrawGraphicText(t, at, TextColour::Point);
  ScriptLine.KeepRewrittenLine = true;
}

void Txz(CommandCall& call) { RowCommand(call, RowTreatment::Formula); }
void Txv(CommandCall& call) { RowCommand(call, RowTreatment::Placeholders); }

void Lib(CommandCall&) {
  const double mx = Checked((NumArg(1) + NumArg(3)) / 2);
  const double my = Checked((NumArg(2) + NumArg(4)) / 2);
  DrawGraphicText(platform::text::LowerCase(Item(3)), GraphWorldToPixel(mx, my), TextColour::Pen);
}

void Wib(CommandCall& call) {
  SplitArgList(call.args, Values.ArgStrings);
  // The distance may be a variable letter; every other letter is a point.
  if (Values.ArgStrings[0].toInt() >= 4) ScriptSubstituteVars(Values.ArgStrings[4]);
  ExpandArgs2D(Values.ArgStrings, Values.Points2D, Values.NumList);
  const int n = NumListCount();
  if (!Run.ScriptRunning && (n < 8 || n > 10)) return ReportEvalError();
  const double r = NumArg(7);
  if (!Run.ScriptRunning && r == 0) return ReportEvalError();
  const auto [x, y] =
      AngleLabelPoint(NumArg(1), NumArg(2), NumArg(3), NumArg(4), NumArg(5), NumArg(6), r);
  const QPoint at = GraphWorldToPixel(x, y) - QPoint(5, 10);
  const SymbolFontScope symbol;
  DrawGraphicText(platform::text::LowerCase(Item(5)), at, TextColour::Point);
}

}  // namespace

CommandFamily TextCommands() {
  static constexpr ArgCounts kAny = Between(0, kMaxNumbers);
  static constexpr CommandRow kRows[] = {
      {"TXN", ArgPattern::Raw, kAny, kAny, Txn},
      {"TXF", ArgPattern::Numbers, Exactly(1), Exactly(1), Txf},
      {"TXG", ArgPattern::Raw, kAny, kAny, Txg},
      {"TXR", ArgPattern::Raw, kAny, kAny, Txr},
      {"TXT", ArgPattern::Raw, kAny, kAny, Txt},
      {"TEX", ArgPattern::Raw, kAny, kAny, Tex},
      {"TXZ", ArgPattern::Raw, kAny, kAny, Txz},
      {"TXV", ArgPattern::Raw, kAny, kAny, Txv},
      {"LIB", ArgPattern::Points2D, Between(4, 6), kAny, Lib},
      {"WIB", ArgPattern::Raw, kAny, kAny, Wib},
  };
  return kRows;
}

}  // namespace tedit_u
