#pragma once
// Function plots on the script graphic: a function of x drawn point by point, one sample per
// pixel column, on the graphic and its mirror; its first derivative; the graph rotated and
// shifted. A plot runs into the window edge where the function leaves the window or its domain
// and never joins the top edge to the bottom edge (a pole draws no vertical stroke).

#include "mathscript/core/tedit_u_values.h"

#include <QString>

namespace tedit_u {

struct PlotState {
  // While PlotInterval is true, FUN, FNA and the plots behind them draw only where
  // PlotA <= x <= PlotB.
  bool PlotInterval = false;
  double PlotA = 0;
  double PlotB = 0;
};
inline PlotState Plot;

// Plots f over the whole window (or the interval) with the pen's width and colour, then draws
// the blue frame again. The variable X is kept; Run.ScriptError is left as the last sample
// left it. Without an interval PlotA and PlotB become -g and g.
void PlotCurve(const QString& f);
// PlotCurve of the first derivative of f (PlotA and PlotB stay).
void PlotDerivative(const QString& f);
// f rotated by w degrees about the origin and then shifted by (u, v); no clamping and no
// interval: a segment is drawn where both moved ends lie in the window.
void PlotMovedFunction(const QString& f, double u, double v, double w);
// (cos w x - sin w y + u, sin w x + cos w y + v), w in degrees.
Point2D RotateShiftPoint(Point2D p, double u, double v, double w);
// The tangent field of f: abs(n) + 1 tangents at x = -g, -g + 2g/abs(n), .., g, each of half
// length g div 2 (with n < 0 the whole line across the window instead); from the second on a
// tangent whose right end lies 2g or more above or below the axis is left out. Drawn on the
// graphic, which is then copied to the mirror. n = 0 fails the command. Esc held down ends the
// field.
void DrawSlidingTangents(const QString& f, int n);

}  // namespace tedit_u
