// The side panel's function plot on Image5.
#include "player/korvelan_u_plot.h"

#include "formula/mparse_u.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_startup.h"

#include <cmath>

namespace korvelan_u {

namespace pic = platform::picture;
using platform::text::Trim;

namespace {

// Draws a formula's curve over labelled axes into Image5, as a fresh plot or on top of the curves
// already there. ShowFunctionPlot parses the request, stores style, half width and coefficients,
// and for a fresh plot sizes the picture and has DrawPlotAxes clear it; PlotFunction then writes
// the title and follows the path that PlotPath builds from sampled values. The pixel size and
// centre in Plot must be set before anything is drawn, because this frame, the axes and the curve
// are computed from them.
PlotFrame Frame() { return {Startup.PlotHalfWidth, Plot.PlotWidth, Plot.PlotHeight}; }

pic::Color PlotColour() { return Plot.PlotStyle == 1 ? pic::colors::Blue : pic::colors::Red; }

// The two axes and the frame of the picture, drawn over the curve.
void RedrawAxesAndFrame(pic::Canvas& c) {
  c.pen.width = 1;
  c.pen.color = pic::colors::Black;
  c.MoveTo(0, Plot.PlotCentreY);
  c.LineTo(Plot.PlotWidth, Plot.PlotCentreY);
  c.MoveTo(Plot.PlotCentreX, 0);
  c.LineTo(Plot.PlotCentreX, Plot.PlotHeight);
  const pic::BrushStyle keep = c.brush.style;
  // Without the clear brush the rectangle would fill its inside and wipe out the curve just drawn.
  c.brush.style = pic::BrushStyle::Clear;
  c.Rectangle(0, 0, Plot.PlotWidth, Plot.PlotHeight);
  c.brush.style = keep;
}

// A text on a white box of its own size.
void BoxedText(pic::Canvas& c, int x, int y, const QString& text) {
  // Measured with the canvas's current font, so the font has to be set before the call. The brush
  // stays solid white afterwards; PlotFunction sets it back to clear itself.
  const QSize s = c.TextExtent(text);
  c.brush.style = pic::BrushStyle::Solid;
  c.brush.color = pic::colors::White;
  c.FillRect({x, y, x + s.width(), y + s.height()});
  c.TextOut(x, y, text);
}

}  // namespace

QPoint PlotWorldToScreen(QPointF world) { return korvelan_u::PlotWorldToScreen(world, Frame()); }

void ShowWorldPoint(QPointF world) { platform::dialogs::Get().Message(WorldPointText(world)); }

// A, B and X are written to the parser's shared variables before each evaluation, so a changed
// coefficient takes effect at the next point. PlotError is cleared on entry and thus speaks only
// for the latest call; a status above 3 sets it, yet a clamped value is still returned.
double PlotEvalFunction(const QString& formula, double x) {
  Startup.PlotError = false;
  mparse_u::ScriptVariables[mparse_u::VarIndexOf('A')] = Plot.CoefA;
  mparse_u::ScriptVariables[mparse_u::VarIndexOf('B')] = Plot.CoefB;
  mparse_u::ScriptVariables[mparse_u::VarIndexOf('X')] = x;
  int status = 0;
  const double y = mparse_u::EvaluateFormula(formula, status);
  if (status > 3) Startup.PlotError = true;
  return ClampPlotValue(y);
}

// Samples the function around x through PlotEvalFunction, so the samples are clamped values and
// PlotError reflects the last one taken.
double PlotEvalDerivative(const QString& formula, double x) {
  return FivePointDerivative([&](double t) { return PlotEvalFunction(formula, t); }, x);
}

void DrawPlotAxes(int g) {
  pic::Image* image = Form1->Image5;
  pic::Canvas& c = image->Canvas();
  const pic::Font keepFont = c.font;
  c.font.bold = c.font.italic = c.font.underline = false;
  // Labels are two sizes smaller than the picture's font, but at least 1. The saved font is put
  // back at the end, so repeated calls don't shrink it further.
  c.font.size = std::max(c.font.size - 2, 1);
  c.font.color = pic::colors::Black;
  c.pen.color = pic::colors::Black;
  c.pen.width = 2;
  c.brush.style = pic::BrushStyle::Solid;
  c.brush.color = pic::colors::White;
  c.FillRect({0, 0, Plot.PlotWidth, Plot.PlotHeight});
  c.pen.width = 1;
  c.brush.style = pic::BrushStyle::Clear;
  const int cx = Plot.PlotCentreX, cy = Plot.PlotCentreY;
  c.MoveTo(0, cy);
  c.LineTo(Plot.PlotWidth, cy);
  c.MoveTo(cx, 0);
  c.LineTo(cx, Plot.PlotHeight);
  const QString gText = QStringLiteral(" ") + QString::number(g) + QStringLiteral(" ");
  const QString minusG = QStringLiteral(" -") + QString::number(g) + QStringLiteral(" ");
  c.TextOut(cx - c.TextWidth(QStringLiteral("0")) - 2, cy, QStringLiteral("0"));
  c.TextOut(cx, 0, gText);
  c.TextOut(cx, Plot.PlotHeight - c.TextHeight(minusG) - 2, minusG);
  c.TextOut(0, cy, minusG);
  c.TextOut(Plot.PlotWidth - c.TextWidth(gText), cy, gText);
  // The width covers 2 * g units, so one unit is PlotWidth / (2 * g) pixels: with width 400 and g
  // 5 the mark for 1 stands 40 pixels right of the centre. A g of 0 or less would divide by zero
  // or point left, so the mark then falls on the axis.
  const int tick = g > 0 ? cx + Plot.PlotWidth / (2 * g) : cx;
  c.MoveTo(tick, cy - 3);
  c.LineTo(tick, cy + 3);
  c.TextOut(tick - c.TextWidth(QStringLiteral(" 1 ")) / 2, cy + 4, QStringLiteral(" 1 "));
  c.font = keepFont;
}

void PlotFunction(const QString& formula, Derivative derivative) {
  pic::Canvas& c = Form1->Image5->Canvas();
  const pic::Font keepFont = c.font;
  c.pen.width = 2;
  c.pen.color = PlotColour();
  const QString title = QStringLiteral("Funktion f(x) = ") + Trim(formula);
  c.font.size = 14;
  c.font.color = PlotColour();
  c.brush.style = pic::BrushStyle::Clear;
  c.TextOut(10, 40, title);
  // The coefficient line appears only for formulas that use a or b. The title is then written
  // again at the same place, this time on a white box.
  if (FormulaHasCoefficients(formula)) {
    c.pen.width = 1;
    c.pen.color = pic::colors::White;
    BoxedText(c, 10, 10, CoefficientLine(Plot.CoefA, Plot.CoefB));
    BoxedText(c, 10, 40, title);
    c.brush.style = pic::BrushStyle::Clear;
    c.pen.width = 2;
    c.pen.color = PlotColour();
  }
  c.font = keepFont;
  const auto f = [&](double x) {
    return derivative == Derivative::Yes ? PlotEvalDerivative(formula, x)
                                         : PlotEvalFunction(formula, x);
  };
  // A step with draw unset only moves the pen, which leaves a gap in the curve instead of a line
  // across it.
  for (const PlotStep& s : PlotPath(Frame(), f)) {
    if (s.draw)
      c.LineTo(s.to.x(), s.to.y());
    else
      c.MoveTo(s.to.x(), s.to.y());
  }
  RedrawAxesAndFrame(c);
}

void ShowFunctionPlot(const QString& params) {
  const PlotRequest r = ParsePlotRequest(
      params, Show.MathPageMode ? PlotPage::Math : PlotPage::Text, Startup.PlotHalfWidth);
  if (r.outcome == PlotOutcome::WrongCount) {
    platform::dialogs::Get().Message(WrongParamsText);
    return;
  }
  // Any other outcome ends silently, before the stored style, half width or open plot is touched.
  if (r.outcome != PlotOutcome::Draw) return;
  Plot.PlotStyle = r.style;
  Startup.PlotHalfWidth = r.halfWidth;
  // Marking the plot as closed sends a style 0 request through the set-up below, which clears the
  // old curves.
  if (Plot.PlotStyle == 0) Show.PlotOpen = false;
  if (FormulaHasCoefficients(r.formula)) {
    Plot.CoefText = CoefDefault;
    const Coefficients k =
        ParseCoefficients(platform::dialogs::Get().Input(CoefCaption, CoefDefault, CoefDefault));
    Plot.CoefA = k.a;
    Plot.CoefB = k.b;
    Plot.CoefText = k.text;
  }
  // With no plot open there is nothing to add to, so the request becomes a new plot and is drawn
  // in red.
  if (Plot.PlotStyle == 1 && !Show.PlotOpen) Plot.PlotStyle = 0;
  if (!Show.PlotOpen) {
    Show.PlotOpen = true;
    pic::Image* image = Form1->Image5;
    QWidget* panel = Form1->Panel7;
    image->SetAutoSize(false);
    image->SetStretch(false);
    image->setGeometry(10, 10, std::max(panel->width() - 20, 1), std::max(panel->height() - 20, 1));
    // The bitmap gets the control's size and stretching is off, so plot coordinates are control
    // pixels: a panel 420 wide gives a plot 400 wide.
    image->Picture().SetSize(image->width(), image->height());
    panel->raise();
    image->raise();
    panel->show();
    image->show();
    Plot.PlotWidth = image->width();
    Plot.PlotHeight = image->height();
    Plot.PlotCentreX = platform::text::RoundToInt(Plot.PlotWidth / 2.0).value_or(0);
    Plot.PlotCentreY = platform::text::RoundToInt(Plot.PlotHeight / 2.0).value_or(0);
    DrawPlotAxes(Startup.PlotHalfWidth);
  }
  PlotFunction(r.formula, Derivative::No);
  Form1->Image5->PictureChanged();
}

}  // namespace korvelan_u
