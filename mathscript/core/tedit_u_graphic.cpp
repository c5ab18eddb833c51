// The script graphic's drawing layer (see tedit_u_graphic.h).

#include "mathscript/core/tedit_u_graphic.h"

#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_values.h"
#include "platform/text.h"

#include <cmath>
#include <cstdlib>

namespace tedit_u {

namespace pic = platform::picture;

namespace {

// A pixel coordinate from a computed value: rounded half to even, kept inside +-kPixelLimit.
int PixelOf(long double v) {
  // Must come first: a NaN would pass both limit comparisons below and reach the conversion to
  // int, which is undefined for it.
  if (!std::isfinite(v)) FailCommand();
  // std::rint rounds half to even like std::nearbyint in the default rounding mode, without
  // saving and restoring the floating-point environment on every pixel of a curve.
  const long double r = std::rint(v);
  // The limits are applied while the value is still a long double, because converting one beyond
  // the int range is undefined.
  if (r > kPixelLimit) return kPixelLimit;
  if (r < -kPixelLimit) return -kPixelLimit;
  return static_cast<int>(r);
}

int AbsHalfWidth() {
  // The sign of the half width is ignored and 0 counts as 10, so the pixel conversions never
  // divide by a zero width.
  const int g = GraphicDraw.HalfWidth < 0 ? -GraphicDraw.HalfWidth : GraphicDraw.HalfWidth;
  return g == 0 ? 10 : g;
}

// The normal size of graphic texts and the small size of axis labels.
int TextSize() {
  return GraphicDraw.GraphFontSize + (GraphicDraw.LargeScreen ? GraphicDraw.LargeFontBonus : 0);
}
// On a large screen the argument is ignored and the label is 4 smaller than TextSize; otherwise
// the caller's size is used as it stands.
int LabelSize(int normal) {
  return GraphicDraw.LargeScreen ? GraphicDraw.GraphFontSize + GraphicDraw.LargeFontBonus - 4
                                 : normal;
}

// The clear brush makes the rectangle an outline that leaves the picture's content alone. Pen,
// brush and font name stay changed, so callers set their own pen afterwards.
void Frame(pic::Canvas& c, int width) {
  c.font.name = QStringLiteral("Arial");
  c.pen.color = pic::colors::Black;
  c.pen.style = pic::PenStyle::Solid;
  c.pen.width = width;
  c.brush.style = pic::BrushStyle::Clear;
  c.Rectangle(0, 0, GraphicDraw.GraphW, GraphicDraw.GraphH);
}

void AxesOn(pic::Canvas& c, int g, pic::Color mode) {
  const int w = GraphicDraw.GraphW;
  const int h = GraphicDraw.GraphH;
  Frame(c, 1);
  c.pen.width = GraphicDraw.PenWidth;
  c.pen.color = GraphicDraw.PenColor;
  c.font.size = LabelSize(GraphicDraw.GraphFontSize);
  SetStyle(c.font, {});
  // Red asks for the frame alone: the pen and font are ready for drawing, but no axes appear and
  // the stored origin keeps its old value.
  if (mode == pic::colors::Red) return;
  const int ox = GraphicDraw.OriginX = w / 2;
  const int oy = GraphicDraw.OriginY = h / 2;
  const QString zero = QStringLiteral("0");
  // g only supplies the lettering. The unit tick below is placed by GraphWorldToPixel, which
  // scales by GraphicDraw.HalfWidth, so labels and tick agree only when the caller passes the half
  // width in force.
  const QString plus = QStringLiteral(" %1 ").arg(g);
  // Negated in 64 bits because the smallest int has no positive counterpart in int.
  const QString minus = QStringLiteral(" %1 ").arg(-int64_t(g));
  c.font.size = LabelSize(8);
  c.font.color = pic::colors::Blue;
  c.brush = {pic::colors::White, pic::BrushStyle::Clear};
  c.pen = {pic::colors::Blue, 1, pic::PenStyle::Solid, pic::PenMode::Copy};
  c.MoveTo(0, oy);
  c.LineTo(w, oy);
  c.MoveTo(ox, 0);
  c.LineTo(ox, h);
  c.TextOut(ox - c.TextWidth(zero) - 2, oy, zero);
  c.TextOut(ox, 0, plus);
  c.TextOut(ox, h - c.TextHeight(minus) - 2, minus);
  c.TextOut(0, oy, minus);
  c.TextOut(w - c.TextWidth(plus) - 2, oy, plus);
  // The unit tick stands at world (1, 0); for a half width so large that it would come within
  // 2 pixels of the origin it is left out (the whole-pixel step would put it on the origin).
  const int tick = GraphWorldToPixel(1, 0).x();
  // At a width of 400, a half width of 10 puts the tick 20 pixels right of the origin, while 200
  // puts it 1 pixel away and it is dropped.
  if (tick - ox >= 2) {
    c.MoveTo(tick, oy - 3);
    c.LineTo(tick, oy + 3);
    c.TextOut(tick, oy, QStringLiteral(" 1 "));
  }
  c.pen.color = pic::colors::Black;
  c.font.color = pic::colors::Black;
  c.pen.width = GraphicDraw.PenWidth;
  c.pen.color = GraphicDraw.PenColor;
  c.font.size = TextSize();
}

void GridOn(pic::Canvas& c, int g, pic::Color grid, bool mirror) {
  const int w = GraphicDraw.GraphW;
  const int h = GraphicDraw.GraphH;
  Frame(c, 3);
  c.pen.width = GraphicDraw.PenWidth;
  c.pen.color = GraphicDraw.PenColor;
  c.font.size = LabelSize(GraphicDraw.GraphFontSize);
  SetStyle(c.font, {});
  const int ox = GraphicDraw.OriginX = w / 2;
  const int oy = GraphicDraw.OriginY = h / 2;
  c.font.size = LabelSize(8);
  const int step = GridStep(g);
  c.brush.style = pic::BrushStyle::Clear;
  c.pen = {grid, 1, pic::PenStyle::Dot, pic::PenMode::Copy};
  c.font.color = pic::colors::Black;
  // Held in 64 bits so that doubling a large g cannot overflow. A negative g skips the loop; g = 0
  // leads to 0 / 0, which PixelOf turns into a failed command.
  const int64_t two = 2 * int64_t(g);
  for (int64_t i = 0; i <= two; i += step) {
    const int xi = PixelOf(static_cast<long double>(i) * w / static_cast<long double>(two));
    const int yi = PixelOf(static_cast<long double>(i) * h / static_cast<long double>(two));
    c.MoveTo(xi, 0);
    c.LineTo(xi, h);
    c.MoveTo(0, yi);
    c.LineTo(w, yi);
    // i counts world units from the left and top edges. For g = 10 and i = 4 the vertical line is
    // labelled -6 and the horizontal one 6, since pixel rows grow downward.
    c.TextOut(xi, oy, QStringLiteral("%1").arg(i - g, 3));
    c.TextOut(ox, yi, QStringLiteral("%1").arg(g - i, 3));
  }
  const QString xName = QStringLiteral("X-Achse");
  const QString yName = QStringLiteral("Y-Achse");
  c.TextOut(5, oy - c.TextHeight(xName) - 5, xName);
  c.TextOut(ox, h - c.TextHeight(yName) - 5, yName);
  // The axes and the frame come after the grid so that their solid lines lie over the dotted ones.
  c.pen = {pic::colors::Blue, 1, pic::PenStyle::Solid, pic::PenMode::Copy};
  c.MoveTo(ox, 0);
  c.LineTo(ox, h);
  c.MoveTo(0, oy);
  c.LineTo(w, oy);
  c.pen.color = pic::colors::Black;
  c.pen.width = 3;
  c.Rectangle(0, 0, w, h);
  c.pen.width = GraphicDraw.PenWidth;
  c.pen.color = GraphicDraw.PenColor;
  // The one difference between the two pictures: the mirror is left with the large-screen text
  // size, the graphic with the plain one.
  c.font.size = mirror ? TextSize() : GraphicDraw.GraphFontSize;
}

// Draws a cross reaching 3 pixels each way, with the name at its centre. The font style is saved
// and put back, while pen width and colour are set from GraphicDraw and not from what the canvas
// had before.
void MarkOn(pic::Canvas& c, QPoint p, const QString& name) {
  const FontStyle kept = StyleOf(c.font);
  c.font.bold = true;
  c.pen.color = GraphicDraw.PointColor;
  c.font.color = GraphicDraw.PointColor;
  c.pen.width = 2;
  c.MoveTo(p.x(), p.y());
  c.LineTo(p.x() - 3, p.y());
  c.LineTo(p.x() + 3, p.y());
  c.MoveTo(p.x(), p.y());
  c.LineTo(p.x(), p.y() - 3);
  c.LineTo(p.x(), p.y() + 3);
  c.brush.style = pic::BrushStyle::Clear;
  c.TextOut(p.x(), p.y(), platform::text::Trim(name));
  c.pen.width = GraphicDraw.PenWidth;
  c.pen.color = GraphicDraw.PenColor;
  SetStyle(c.font, kept);
}

}  // namespace

FontStyle StyleOf(const pic::Font& f) { return {f.bold, f.italic, f.underline}; }

void SetStyle(pic::Font& f, FontStyle s) {
  f.bold = s.bold;
  f.italic = s.italic;
  f.underline = s.underline;
}

// Picture size, origin, font sizes and the oblique projection settings are not reset here and keep
// their values.
void ResetGraphicForRun() {
  GraphicDraw.HalfWidth = 10;
  GraphicDraw.PenWidth = 1;
  GraphicDraw.PenColor = pic::colors::Black;
  GraphicDraw.PointColor = pic::colors::Black;
  GraphicDraw.FillPaintColor = pic::colors::Black;
  GraphicDraw.FillBoundaryColor = pic::colors::White;
  GraphicDraw.HidePoints = false;
  GraphicDraw.TextWhiteBox = false;
}

std::optional<pic::Color> ColorOfCode(int64_t code) {
  static constexpr pic::Color kCodes[] = {
      pic::colors::White,   pic::colors::Black, pic::colors::Red,
      pic::colors::Green,   pic::colors::Blue,  pic::colors::Yellow,
      pic::colors::Fuchsia, pic::colors::Aqua,  pic::colors::White,
  };
  // The bound must match the table's nine entries; codes 0 and 8 both give white.
  if (code < 0 || code > 8) return std::nullopt;
  return kCodes[code];
}

QPoint GraphWorldToPixel(double x, double y) {
  const long double g = AbsHalfWidth();
  const long double w = GraphicDraw.GraphW;
  const long double h = GraphicDraw.GraphH;
  // y is subtracted from the height because pixel rows grow downward. With g = 10 and a 400 by 400
  // picture, (0, 0) lands on (200, 200) and (5, 5) on (300, 100).
  return QPoint(PixelOf((g + x) * w / (2 * g)), PixelOf(h - (g + y) * h / (2 * g)));
}

std::pair<double, double> GraphPixelToWorld(int px, int py) {
  const int64_t g = AbsHalfWidth();
  const int64_t w = GraphicDraw.GraphW;
  const int64_t h = GraphicDraw.GraphH;
  // A picture without area has no inverse mapping, so the origin is returned instead of dividing
  // by zero.
  if (w <= 0 || h <= 0) return {0.0, 0.0};
  return {double(2 * g * px - g * w) / double(w), double(g * h - 2 * g * py) / double(h)};
}

std::pair<double, double> ObliqueProject(double x, double y, double z) {
  const long double w = static_cast<long double>(GraphicDraw.ObliqueAngle) * M_PIl / 180.0L;
  const long double v = GraphicDraw.ObliqueFactor;
  // y runs to the right and z upward, while x is shortened by the factor and slanted. At 45
  // degrees and factor 0.5, the point (2, 0, 0) lands near (-0.71, -0.71).
  return {Checked(double(y - std::cos(w) * v * x)), Checked(double(z - std::sin(w) * v * x))};
}

// draw may run twice, once for each canvas, so it must set up what it needs on the canvas it is
// given and not depend on running once.
void OnBothPictures(const std::function<void(pic::Canvas&)>& draw) {
  if (Pictures.graphic) draw(Pictures.graphic->Canvas());
  if (MirrorToMain && Pictures.mirror) draw(Pictures.mirror->Canvas());
}

void ClearGraphic(pic::Bitmap& picture) {
  picture.Clear();
  picture.SetSize(GraphicDraw.GraphW, GraphicDraw.GraphH);
  pic::Canvas& c = picture.Canvas();
  c.pen.color = pic::colors::White;
  c.brush = {pic::colors::White, pic::BrushStyle::Solid};
  c.FillRect({0, 0, GraphicDraw.GraphW, GraphicDraw.GraphH});
  // The solid brush was needed for the fill only; left in place it would fill the shapes drawn
  // later. The pen stays white until a caller chooses another.
  c.brush.style = pic::BrushStyle::Clear;
}

void DrawPointMark(QPoint pixel, const QString& name) {
  if (GraphicDraw.HidePoints) return;
  OnBothPictures([&](pic::Canvas& c) { MarkOn(c, pixel, name); });
}

bool StorePoint2D(const QString& newName, const QString& oldName, double x, double y) {
  const QString n = platform::text::Trim(newName);
  const QString o = platform::text::Trim(oldName);
  if (n.isEmpty() || !IsScriptLetter(n[0])) return false;
  const std::optional<int> at = PointIndexOf(n[0]);
  if (!at) return false;
  Values.Points2D[size_t(*at)] = {x, y};
  // The point is already stored here, so hidden marks do not affect its value. The pixel is worked
  // out before PointColor is changed, so a failure in the conversion cannot leave that colour
  // white.
  const QPoint p = GraphWorldToPixel(x, y);
  const pic::Color kept = GraphicDraw.PointColor;
  GraphicDraw.PointColor = pic::colors::White;
  // The old letter is painted over in white before the new mark is drawn; the other order would
  // wipe out parts of the new one.
  if (!o.isEmpty()) DrawPointMark(p, QString(o[0]));
  GraphicDraw.PointColor = kept;
  DrawPointMark(p, QString(n[0]));
  return true;
}

// Only stores the point; unlike StorePoint2D it draws no mark.
bool StorePoint3D(const QString& name, double x, double y, double z) {
  const QString n = platform::text::Trim(name);
  if (n.isEmpty() || !IsScriptLetter(n[0])) return false;
  const std::optional<int> at = PointIndexOf(n[0]);
  if (!at) return false;
  Values.Points3D[size_t(*at)] = {x, y, z};
  return true;
}

void DrawAxes(int g, pic::Color mode) {
  OnBothPictures([&](pic::Canvas& c) { AxesOn(c, g, mode); });
}

// GridOn adds this step until it passes 2 * g, so it must not be 0. For g = 150 the step is 159 /
// 10 = 15, which gives 21 lines.
int GridStep(int g) {
  if (g <= 5) return 1;
  if (g <= 20) return 2;
  if (g <= 40) return 4;
  if (g <= 60) return 6;
  if (g <= 80) return 8;
  if (g <= 100) return 10;
  return (g + 9) / 10;  // beyond 100: about 20 grid lines, as at 100
}

void DrawGrid(int g, pic::Color grid) {
  if (Pictures.graphic) GridOn(Pictures.graphic->Canvas(), g, grid, false);
  // Unlike OnBothPictures, this does not ask MirrorToMain: an existing mirror gets the grid too.
  if (Pictures.mirror) GridOn(Pictures.mirror->Canvas(), g, grid, true);
}

void MirrorGraphicToMainForm() {
  if (!Pictures.graphic || !Pictures.mirror) return;
  const pic::Canvas& from = Pictures.graphic->Canvas();
  // Font, pen and brush are copied before the bitmap is assigned and then set on the mirror, so
  // that later drawing there goes on with the graphic's tools.
  const pic::Font font = from.font;
  const pic::Pen pen = from.pen;
  const pic::Brush brush = from.brush;
  *Pictures.mirror = *Pictures.graphic;
  pic::Canvas& to = Pictures.mirror->Canvas();
  to.font = font;
  to.pen.width = pen.width;
  to.pen.color = pen.color;
  to.brush = brush;
  if (Window.ShowMirror) Window.ShowMirror();
}

void ShowGraphicPanel() {
  if (Window.ShowGraphic) Window.ShowGraphic();
}

// Without a callback the panel counts as not shown, so DrawDefinedPointMark then draws nothing.
bool GraphicPanelShown() { return Window.GraphicShown && Window.GraphicShown(); }

void DrawDefinedPointMark(const QString& name, double x, double y) {
  if (GraphicPanelShown()) DrawPointMark(GraphWorldToPixel(x, y), name);
}

}  // namespace tedit_u
