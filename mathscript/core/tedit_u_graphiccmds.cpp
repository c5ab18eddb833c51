// The graphic commands: coordinate systems (KOR, RAS), clearing (CLR), keeping and restoring
// the picture (SCS, SCR), loading a JPEG picture (LPC), pen and point colours (PEN, PFA), flood
// fill (FIL), points (PNT, UMS, KXY), the oblique projection (SRD, SRK) and the XOR arrow (PFL).

#include "formula/ftools_u.h"
#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_textops.h"
#include "platform/files.h"
#include "platform/picture/jpeg.h"
#include "platform/text.h"

#include <cmath>

namespace tedit_u {

namespace pic = platform::picture;

namespace {

// Yields null while no graphic is attached, so callers test the result before touching pen, brush
// or font.
pic::Canvas* GraphicCanvas() { return Pictures.graphic ? &Pictures.graphic->Canvas() : nullptr; }

// "= P(x,y)" and "= P(x,y,z)".
QString PointLine(const QString& name, double x, double y) {
  // The three-argument arg() replaces all placeholders in one pass, so a name that itself contains
  // a text such as %2 is not expanded again by the numbers.
  return QStringLiteral("= %1(%2,%3)").arg(name, FormatResultNumber(x), FormatResultNumber(y));
}
QString PointLine3D(const QString& name, double x, double y, double z) {
  return QStringLiteral("= %1(%2,%3,%4)")
      .arg(name, FormatResultNumber(x), FormatResultNumber(y), FormatResultNumber(z));
}

// A point name must begin with a letter; anything else is reported, also in a run.
bool IsPointName(const QString& name) { return !name.isEmpty() && IsScriptLetter(name[0]); }

// The "<F2=Back>" hint in the lower right corner of the graphic while the script has pages.
void PagesHint() {
  // Drawn on the graphic alone; the mirror gets the hint when KOR and CLR copy the picture over at
  // their end. The font colour is put back here but the style stays plain, so both callers save
  // the style in SavedFontStyle beforehand and restore it afterwards.
  pic::Canvas* c = GraphicCanvas();
  if (!Run.ScriptHasPages || !c) return;
  const QString hint = QStringLiteral("<F2=Back>");
  c->font.color = pic::colors::Blue;
  SetStyle(c->font, {});
  // The hint's own size is subtracted, so it ends two pixels from the right and lower edges: with
  // GraphW 400 and a hint 60 pixels wide it starts at x = 338.
  c->TextOut(GraphicDraw.GraphW - c->TextWidth(hint) - 2,
             GraphicDraw.GraphH - c->TextHeight(hint) - 2, hint);
  c->font.color = GraphicDraw.PointColor;
}

// KOR and RAS: the half width and mode checked and taken over; false after a report.
bool TakeCoordinateSystem(bool keepMirrorWidth) {
  const double b = NumArg(1);
  const double r = NumArg(2);
  // Written as a negated range test so that a NaN, for which both comparisons are false, is
  // reported too.
  if (!(r >= 0 && r <= 2)) {
    ReportEvalError();
    return false;
  }
  // The sign of the half width is dropped and the value rounded, so -5 gives 5. It stays in 64
  // bits until the limit check has passed; only then is the cast to int below free of overflow.
  int64_t g = RoundedArg64(std::fabs(b));
  if (g > kMaxHalfWidth) {
    ReportEvalError();
    return false;
  }
  // Must run before PagesHint and the axis drawing change the font; Kor and Ras put this style
  // back once they have drawn.
  if (pic::Canvas* c = GraphicCanvas()) GraphicDraw.SavedFontStyle = StyleOf(c->font);
  // A half width that rounds to zero falls back to 10: 0.3 becomes 0 and then 10. This keeps the
  // 2g divisor of the pixel transforms from being zero.
  if (g < 1) g = 10;
  GraphicDraw.HalfWidth = int(g);
  // RAS passes true and leaves the mirror's half width as the last KOR set it.
  if (!keepMirrorWidth) GraphicDraw.MirrorHalfWidth = GraphicDraw.HalfWidth;
  if (r == 0) GraphicDraw.AxisColor = pic::colors::Red;
  if (r == 1 || r == 2) GraphicDraw.AxisColor = pic::colors::Blue;
  GraphicDraw.PenWidth = 1;
  GraphicDraw.PenColor = pic::colors::Black;
  GraphicDraw.PointColor = pic::colors::Black;
  // The state fields above and the canvas settings describe the same pen and text colour, so both
  // are reset together on each picture.
  OnBothPictures([](pic::Canvas& c) {
    c.pen.width = 1;
    c.pen.color = pic::colors::Black;
    c.font.color = pic::colors::Black;
  });
  return true;
}

void DrawSystem(double r) {
  if (r == 0 || r == 1) DrawAxes(GraphicDraw.HalfWidth, GraphicDraw.AxisColor);
  if (r == 2) DrawGrid(GraphicDraw.HalfWidth, GraphicDraw.AxisColor);
}

// Checks and stores the new system first, so a rejected argument leaves the old picture standing.
// The clearing has to come before the axes or the grid, and the copy to the mirror comes last so
// that it carries the finished picture, hint and font settings.
void Kor(CommandCall&) {
  if (!TakeCoordinateSystem(false)) return;
  if (Pictures.graphic) ClearGraphic(*Pictures.graphic);
  DrawSystem(NumArg(2));
  PagesHint();
  if (pic::Canvas* c = GraphicCanvas()) {
    SetStyle(c->font, GraphicDraw.SavedFontStyle);
    c->font.size = 12;
  }
  ShowGraphicPanel();
  MirrorGraphicToMainForm();
}

// Unlike KOR it neither clears the graphic nor draws the page hint: the new axes or grid go over
// what is already there, under the new half width.
void Ras(CommandCall&) {
  if (!TakeCoordinateSystem(true)) return;
  DrawSystem(NumArg(2));
  if (pic::Canvas* c = GraphicCanvas()) SetStyle(c->font, GraphicDraw.SavedFontStyle);
  ShowGraphicPanel();
  MirrorGraphicToMainForm();
}

// Argument 0 wipes picture and variables and resets FunCycleIndex, argument 1 wipes the variables
// only. With anything else the picture and variables stay, but the script error flag is still
// cleared and the mirror refreshed.
void Clr(CommandCall& call) {
  const QString a = platform::text::Trim(call.args);
  Run.ScriptError = false;
  if (pic::Canvas* c = GraphicCanvas()) GraphicDraw.SavedFontStyle = StyleOf(c->font);
  if (a == QStringLiteral("0")) {
    ShowGraphicPanel();
    if (pic::Canvas* c = GraphicCanvas()) {
      // A picture emptied by SCR gets its size back before it is painted.
      if (c->Target().Empty()) ClearGraphic(c->Target());
      // Pen and brush are set in full because a script may have left a clear pen style or another
      // width. The rectangle then paints a white area with a thin black frame.
      c->pen = {pic::colors::Black, 1, pic::PenStyle::Solid, pic::PenMode::Copy};
      c->brush = {pic::colors::White, pic::BrushStyle::Solid};
      c->Rectangle(0, 0, GraphicDraw.GraphW, GraphicDraw.GraphH);
      // Has to be clear again before the hint is written, so that text and later outlines do not
      // fill their background.
      c->brush.style = pic::BrushStyle::Clear;
      PagesHint();
      SetStyle(c->font, GraphicDraw.SavedFontStyle);
    }
    ClearVariables();
    Run.FunCycleIndex = 0;
  } else if (a == QStringLiteral("1")) {
    ClearVariables();
  }
  MirrorGraphicToMainForm();
}

void Scs(CommandCall&) {
  if (Pictures.graphic) GraphicDraw.Stored = *Pictures.graphic;
  MirrorGraphicToMainForm();
}

// Replaces the whole bitmap, size included. Before any SCS or LPC the stored picture is empty, so
// the graphic becomes empty as well; CLR, LPC and FIL each test for that state.
void Scr(CommandCall&) {
  if (Pictures.graphic) *Pictures.graphic = GraphicDraw.Stored;
  MirrorGraphicToMainForm();
}

}  // namespace

void ScaleGraphicImage(pic::Bitmap& picture, double factor) {
  const std::optional<int> w = platform::text::RoundToInt(picture.Width() * factor);
  const std::optional<int> h = platform::text::RoundToInt(picture.Height() * factor);
  // Rounding can take a thin picture to zero: 3000 x 2 at factor 0.1 gives a height of 0.2,
  // rounded to 0, and fails. The optionals are read after this test, which relies on FailCommand
  // not returning.
  if (!w || !h || *w < 1 || *h < 1 || *w > kPixelLimit || *h > kPixelLimit) FailCommand();
  // The source is still being read while the copy is drawn, so the result is built in a second
  // bitmap and assigned at the end.
  pic::Bitmap scaled(*w, *h);
  scaled.Canvas().StretchDraw({0, 0, *w, *h}, picture);
  picture = scaled;
}

// The fill covers the whole target first, so whatever the source does not reach shows the shadow
// colour. The target canvas is left with a black pen and a clear brush; a caller that needs the
// script's pen must set it again, as Lpc does.
void DrawImageAt(const pic::Bitmap& source, pic::Bitmap& target, int x, int y) {
  pic::Canvas& c = target.Canvas();
  c.pen.color = pic::colors::Black;
  c.brush = {pic::colors::DarkShadow3D, pic::BrushStyle::Solid};
  c.FillRect({0, 0, target.Width(), target.Height()});
  c.brush.style = pic::BrushStyle::Clear;
  c.Draw(x, y, source);
}

namespace {

// The argument text with its case kept (file names on this system tell cases apart): the
// line's own argument text without blanks, when it is the command's argument text but for case.
QString ArgsWithCase(const QString& args) {
  QString orig = ScriptLine.ScriptArgsOrig;
  orig.remove(QChar(' '));
  if (orig.endsWith(QChar(')'))) orig.chop(1);
  // Where the two texts differ in more than case, the original line no longer stands for the
  // arguments, and the command's own text is used.
  return platform::text::UpperCase(orig) == args ? orig : args;
}

// Takes a file name and an optional mode after the first comma; mode 1, the default, fits the
// picture to the graphic, any other keeps its size. An empty name or mode and a file that is not
// found end the command silently, while a file that cannot be decoded fails it.
void Lpc(CommandCall& call) {
  const QString a = platform::text::Trim(ArgsWithCase(call.args));
  QString name = a;
  QString mode = QStringLiteral("1");
  if (const qsizetype comma = a.indexOf(QChar(',')); comma >= 0) {
    name = a.left(comma);
    mode = a.mid(comma + 1);
    if (name.isEmpty() || mode.isEmpty()) return;
  }
  if (name.isEmpty()) return;
  QString path = name;
  if (!platform::files::FileExists(path)) {
    // Looked up in the picture data folder: the name may not leave it.
    const std::optional<QString> found =
        platform::files::FindCaseInsensitive(ftools_u::Folders.DataMathDir, name);
    if (!found || !platform::files::FileExists(*found)) return;
    path = *found;
  }
  pic::Bitmap picture;
  if (!pic::LoadJpeg(path, picture) || picture.Empty()) FailCommand();
  if (!Pictures.graphic) return;
  if (Pictures.graphic->Empty()) ClearGraphic(*Pictures.graphic);
  if (mode == QStringLiteral("1")) {
    // The longer side decides the factor, so the proportions stay and nothing is cut off on a
    // square graphic: 800 x 400 on a 400 x 400 graphic gives 0.5 and a picture of 400 x 200, with
    // the lower half left in the background colour.
    const double factor = picture.Width() > picture.Height()
                              ? double(Pictures.graphic->Width()) / picture.Width()
                              : double(Pictures.graphic->Height()) / picture.Height();
    ScaleGraphicImage(picture, factor);
  }
  // Overwrites what SCS kept. A following SCR brings back the loaded picture in its own, possibly
  // scaled, size and without the background around it.
  GraphicDraw.Stored = picture;
  DrawImageAt(picture, *Pictures.graphic, 0, 0);
  pic::Canvas& c = Pictures.graphic->Canvas();
  c.pen.width = GraphicDraw.PenWidth;
  c.pen.color = GraphicDraw.PenColor;
  ShowGraphicPanel();
  MirrorGraphicToMainForm();
}

void Pen(CommandCall&) {
  const int64_t d = RoundedArg64(NumArg(1));
  const int64_t f = RoundedArg64(NumArg(2));
  // All checks come before the first assignment, so a rejected call leaves the pen as it was.
  if (d < 1 || d > 100 || f < -1 || f > 8) return ReportEvalError();
  GraphicDraw.PenWidth = int(d);
  const std::optional<pic::Color> colour = ColorOfCode(f);
  if (colour) GraphicDraw.PenColor = *colour;
  OnBothPictures([&](pic::Canvas& c) {
    c.pen.width = int(d);
    // Code -1 has no colour: the pen becomes invisible while PenColor keeps its last value. A
    // later call with a code from 0 to 8 makes it solid again.
    c.pen.style = colour ? pic::PenStyle::Solid : pic::PenStyle::Clear;
    c.pen.color = GraphicDraw.PenColor;
  });
}

void Pfa(CommandCall&) {
  const double v = NumArg(1);
  if (!(v >= -1 && v <= 8)) return ReportEvalError();
  const int64_t f = RoundedArg64(v);
  // Any accepted code other than -1 shows the marks again. With -1 the point colour is kept, and
  // the canvases get that old colour once more.
  GraphicDraw.HidePoints = f == -1;
  if (const std::optional<pic::Color> colour = ColorOfCode(f)) GraphicDraw.PointColor = *colour;
  OnBothPictures([](pic::Canvas& c) { c.font.color = GraphicDraw.PointColor; });
}

// Arguments are x, y, the boundary code and then the paint: one code, or red, green and blue when
// there are exactly six numbers. All codes are checked before any colour is stored, so a reported
// error changes nothing.
void Fil(CommandCall& call) {
  const int n = call.count;
  int64_t codes[4] = {0, 0, 0, 0};
  for (int i = 3; i <= n && i <= 6; ++i) codes[i - 3] = RoundedArg64(NumArg(i));
  if (n >= 3 && (codes[0] < 0 || codes[0] > 8)) return ReportEvalError();
  for (int i = 4; i <= n && i <= 6; ++i)
    if (codes[i - 3] < 0 || codes[i - 3] > 255) return ReportEvalError();
  // Fewer than three numbers give no boundary colour: nothing is filled.
  if (n < 3) return;
  // The range check above guarantees a code from 0 to 8, for which ColorOfCode has a colour;
  // loosening that check would make this dereference invalid.
  GraphicDraw.FillBoundaryColor = *ColorOfCode(codes[0]);
  // With four or five numbers only the first paint number counts, and one above 8 passes the check
  // but leaves the paint colour as it was. Six numbers such as 0, 0, 1, 255, 0, 0 paint red.
  if (n == 6)
    GraphicDraw.FillPaintColor = pic::Color::Rgb(int(codes[1]), int(codes[2]), int(codes[3]));
  else if (n >= 4)
    if (const std::optional<pic::Color> paint = ColorOfCode(codes[1]))
      GraphicDraw.FillPaintColor = *paint;
  const QPoint p = GraphWorldToPixel(NumArg(1), NumArg(2));
  OnBothPictures([&](pic::Canvas& c) {
    // A picture without pixels (SCR before SCS) is not filled.
    if (c.Target().Empty()) return;
    c.brush = {GraphicDraw.FillPaintColor, pic::BrushStyle::Solid};
    c.FloodFill(p.x(), p.y(), GraphicDraw.FillBoundaryColor, pic::FillStyle::Border);
    c.brush.style = pic::BrushStyle::Clear;
  });
}

// The marks of PNT and SRK: while the graphic is shown, and once more while the main window's
// caption panel is shown.
void ShowMark(const QString& name, double x, double y) {
  // Tested before the conversion, so while the panel is hidden the coordinates are not turned into
  // pixels. Callers must already have checked the name, because its first character is read
  // without a test.
  if (!GraphicPanelShown()) return;
  const QPoint p = GraphWorldToPixel(x, y);
  DrawPointMark(p, QString(name[0]));
  if (MirrorToMain && Window.CaptionShown && Window.CaptionShown())
    DrawPointMark(p, QString(name[0]));
}

// Reports the point as a result line and marks it in 2D, but does not store it. The count of
// numbers is checked only outside a running script, the name in both cases.
void Pnt(CommandCall& call) {
  SplitArgList(call.args, Values.ArgStrings);
  const QString name = platform::text::Trim(Values.ArgStrings[1]);
  if (Values.Is3D) {
    ExpandArgs3D(Values.ArgStrings, Values.Points3D, Values.NumList);
    if (!Run.ScriptRunning && NumListCount() != 3) return ReportEvalError();
    if (!IsPointName(name)) return ReportEvalError();
    call.results.Add(PointLine3D(name, NumArg(1), NumArg(2), NumArg(3)));
    return;
  }
  ExpandArgs2D(Values.ArgStrings, Values.Points2D, Values.NumList);
  if (!Run.ScriptRunning && NumListCount() != 2) return ReportEvalError();
  if (!IsPointName(name)) return ReportEvalError();
  call.results.Add(PointLine(name, NumArg(1), NumArg(2)));
  ShowMark(name, NumArg(1), NumArg(2));
}

void Ums(CommandCall& call) {
  SplitArgList(call.args, Values.ArgStrings);
  const QString a = platform::text::Trim(Values.ArgStrings[1]);
  const QString s = platform::text::Trim(Values.ArgStrings[2]);
  if (Values.Is3D) {
    ExpandArgs3D(Values.ArgStrings, Values.Points3D, Values.NumList);
    if (!Run.ScriptRunning && NumListCount() != 6) return ReportEvalError();
    if (!IsPointName(a)) return ReportEvalError();
    const int last = NumListCount();
    // The coordinates are the last three numbers of the list: with the six demanded outside a run
    // these are numbers 4 to 6. The 2D branch below reads the fixed positions 3 and 4 instead.
    const double x = NumArg(last - 2), y = NumArg(last - 1), z = NumArg(last);
    StorePoint3D(a, x, y, z);
    call.results.Add(PointLine3D(a, x, y, z));
    return;
  }
  ExpandArgs2D(Values.ArgStrings, Values.Points2D, Values.NumList);
  if (!Run.ScriptRunning && NumListCount() != 4) return ReportEvalError();
  if (!IsPointName(a)) return ReportEvalError();
  const double x = NumArg(3), y = NumArg(4);
  // The second argument is the old name, whose mark is erased at the new point's pixel before the
  // new mark is drawn. The 3D branch passes no old name.
  StorePoint2D(a, s, x, y);
  call.results.Add(PointLine(a, x, y));
}

void Kxy(CommandCall& call) {
  SplitArgList(call.args, Values.ArgStrings);
  // Element 0 of the split list holds the number of arguments; the coordinates follow from the
  // expansion of the single argument.
  if (!Run.ScriptRunning && Values.ArgStrings[0].toInt() != 1) return ReportEvalError();
  if (Values.Is3D) {
    ExpandArgs3D(Values.ArgStrings, Values.Points3D, Values.NumList);
    call.results.Add(QStringLiteral("x = ") + FormatResultNumber(NumArg(1)));
    call.results.Add(QStringLiteral("y = ") + FormatResultNumber(NumArg(2)));
    call.results.Add(QStringLiteral("z = ") + FormatResultNumber(NumArg(3)));
    return;
  }
  ExpandArgs2D(Values.ArgStrings, Values.Points2D, Values.NumList);
  call.results.Add(QStringLiteral("x = ") + FormatResultNumber(NumArg(1)));
  call.results.Add(QStringLiteral("y = ") + FormatResultNumber(NumArg(2)));
}

// Stores factor and angle for ObliqueProject and, unless marks are hidden, draws the three axes in
// blue. Pen and font values are saved first and put back on both pictures at the end.
void Srd(CommandCall&) {
  pic::Canvas* g = GraphicCanvas();
  const FontStyle style = g ? StyleOf(g->font) : FontStyle{};
  GraphicDraw.SavedFontStyle = style;
  const pic::Font keptFont = g ? g->font : pic::Font{};
  const pic::Color keptPen = GraphicDraw.PenColor;
  const int keptWidth = GraphicDraw.PenWidth;
  GraphicDraw.ObliqueFactor = Checked(NumArg(1));
  GraphicDraw.ObliqueAngle = Checked(NumArg(2));
  // The angle as the two-decimal text of the plot formula "tan(wt) * x".
  const double wt = platform::text::RoundHalfEven(GraphicDraw.ObliqueAngle * 100) / 100;
  if (!GraphicDraw.HidePoints) {
    const int hw = GraphicDraw.HalfWidth < 0 ? -GraphicDraw.HalfWidth : GraphicDraw.HalfWidth;
    const double gw = hw == 0 ? 10 : hw;
    GraphicDraw.PenWidth = 1;
    GraphicDraw.PenColor = pic::colors::Blue;
    // A receding axis at 90 or 270 degrees is the vertical line; its label stands at (0, -g).
    const bool vertical = std::fabs(std::fmod(std::fabs(wt), 180.0) - 90.0) < 1e-9;
    // At 45 degrees t is 1, so with half width 10 the receding axis runs from (-10, -10) to (10,
    // 10). The vertical case is split off because the tangent grows without bound there.
    const long double t = vertical ? 0 : std::tan(static_cast<long double>(wt) * M_PIl / 180.0L);
    const QPoint a = vertical ? GraphWorldToPixel(0, -gw) : GraphWorldToPixel(-gw, double(-gw * t));
    const QPoint b = vertical ? GraphWorldToPixel(0, gw) : GraphWorldToPixel(gw, double(gw * t));
    const QPoint h1 = GraphWorldToPixel(-gw, 0), h2 = GraphWorldToPixel(gw, 0);
    const QPoint v1 = GraphWorldToPixel(0, gw), v2 = GraphWorldToPixel(0, -gw);
    const QString label = QStringLiteral("x-Achse");
    OnBothPictures([&](pic::Canvas& c) {
      c.font.size = 8;
      c.font.color = pic::colors::Blue;
      SetStyle(c.font, {});
      c.pen = {pic::colors::Blue, 1, pic::PenStyle::Solid, pic::PenMode::Copy};
      c.MoveTo(a.x(), a.y());
      c.LineTo(b.x(), b.y());
      c.MoveTo(h1.x(), h1.y());
      c.LineTo(h2.x(), h2.y());
      c.MoveTo(v1.x(), v1.y());
      c.LineTo(v2.x(), v2.y());
      const QString letter = QStringLiteral("A");
      c.brush.style = pic::BrushStyle::Clear;
      c.TextOut(a.x() + 2 * c.TextWidth(letter), a.y() - 2 * c.TextHeight(letter), label);
    });
  }
  GraphicDraw.PenWidth = keptWidth;
  GraphicDraw.PenColor = keptPen;
  OnBothPictures([&](pic::Canvas& c) {
    c.pen.color = keptPen;
    c.pen.width = keptWidth;
    c.font.size = keptFont.size;
    c.font.color = keptFont.color;
    SetStyle(c.font, style);
  });
}

void Srk(CommandCall& call) {
  SplitArgList(call.args, Values.ArgStrings);
  ExpandArgs3D(Values.ArgStrings, Values.Points3D, Values.NumList);
  if (!Run.ScriptRunning && NumListCount() != 3) return ReportEvalError();
  const QString name = platform::text::Trim(Values.ArgStrings[1]);
  if (!IsPointName(name)) return ReportEvalError();
  // The projected point is a 2D point, so the mode is switched, but only after the 3D arguments
  // were expanded and every check has passed.
  Values.Is3D = false;
  // With factor 0.5 and angle 45 the point (2, 3, 1) becomes x = 3 - 0.7071 * 0.5 * 2 = 2.293 and
  // y = 1 - 0.7071 = 0.293.
  const auto [x, y] = ObliqueProject(NumArg(1), NumArg(2), NumArg(3));
  Values.Points2D[size_t(*PointIndexOf(name[0]))] = {x, y};
  call.results.Add(PointLine(name, x, y));
  ShowMark(name, x, y);
}

void Pfl(CommandCall& call) {
  SplitArgList(call.args, Values.ArgStrings);
  if (Values.ArgStrings[0].toInt() >= 3) ScriptSubstituteVars(Values.ArgStrings[3]);
  ExpandArgs2D(Values.ArgStrings, Values.Points2D, Values.NumList);
  if (!Run.ScriptRunning && NumListCount() != 6) return ReportEvalError();
  const double x1 = NumArg(1), y1 = NumArg(2), x2 = NumArg(3), y2 = NumArg(4);
  const int64_t d = RoundedArg64(NumArg(5));
  // Clamped rather than reported: -3 gives 0 and 300 gives 255.
  const int width = d < 0 ? 0 : (d > 255 ? 255 : int(d));
  ShowGraphicPanel();
  if (MirrorToMain && Window.ShowCaption) Window.ShowCaption();
  // A code outside 0..8 draws the arrow in black.
  const pic::Color colour = ColorOfCode(RoundedArg64(NumArg(6))).value_or(pic::colors::Black);
  const double dx = Checked(x2 - x1), dy = Checked(y2 - y1);
  // The head's two strokes start at nine tenths of the shaft, offset sideways by a twentieth of
  // its length, and end at the tip. From (0, 0) to (10, 0) they start at (9, 0.5) and (9, -0.5).
  const double hx = Checked(x1 + 0.9 * dx), hy = Checked(y1 + 0.9 * dy);
  const double ex = 0.05 * dx, ey = 0.05 * dy;
  const QPoint a = GraphWorldToPixel(x1, y1), b = GraphWorldToPixel(x2, y2);
  const QPoint l = GraphWorldToPixel(hx - ey, hy + ex), r = GraphWorldToPixel(hx + ey, hy - ex);
  OnBothPictures([&](pic::Canvas& c) {
    const pic::Pen kept = c.pen;
    // In this mode a second identical arrow over the first restores the pixels beneath, so
    // repeating the command removes it. The mode must return to copy afterwards, or later drawing
    // would invert too.
    c.pen.mode = pic::PenMode::NotXor;
    c.pen.color = colour;
    c.pen.width = width;
    c.MoveTo(a.x(), a.y());
    c.LineTo(b.x(), b.y());
    c.MoveTo(l.x(), l.y());
    c.LineTo(b.x(), b.y());
    c.MoveTo(r.x(), r.y());
    c.LineTo(b.x(), b.y());
    c.pen.color = kept.color;
    c.pen.width = kept.width;
    c.pen.mode = pic::PenMode::Copy;
  });
}

}  // namespace

CommandFamily GraphicCommands() {
  static constexpr ArgCounts kAny = Between(0, kMaxNumbers);
  // Static storage keeps the rows alive after the return, whether or not the family copies them.
  // Handlers in Raw rows split call.args themselves; those in Numbers rows read ready values
  // through NumArg.
  static constexpr CommandRow kRows[] = {
      {"KOR", ArgPattern::Numbers, Exactly(2), Exactly(2), Kor},
      {"RAS", ArgPattern::Numbers, Exactly(2), Exactly(2), Ras},
      {"CLR", ArgPattern::Raw, kAny, kAny, Clr},
      {"SCS", ArgPattern::Raw, kAny, kAny, Scs},
      {"SCR", ArgPattern::Raw, kAny, kAny, Scr},
      {"LPC", ArgPattern::Raw, kAny, kAny, Lpc},
      {"PEN", ArgPattern::Numbers, Exactly(2), kAny, Pen},
      {"PFA", ArgPattern::Numbers, Exactly(1), Exactly(1), Pfa},
      {"FIL", ArgPattern::Numbers, Between(0, 6), kAny, Fil},
      {"PNT", ArgPattern::Raw, kAny, kAny, Pnt},
      {"UMS", ArgPattern::Raw, kAny, kAny, Ums},
      {"KXY", ArgPattern::Raw, kAny, kAny, Kxy},
      {"SRD", ArgPattern::Numbers, Exactly(2), Exactly(2), Srd},
      {"SRK", ArgPattern::Raw, kAny, kAny, Srk},
      {"PFL", ArgPattern::Raw, kAny, kAny, Pfl},
  };
  return kRows;
}

}  // namespace tedit_u
