#pragma once
// Plane geometry: the point routines behind the geometry commands, straight lines drawn on the
// script graphic, and the three result lines that describe a line y = k x + d.
//
// Angles are in degrees, a positive rotation counter-clockwise. Every routine fails the command
// in hand (CommandFailure) on a division by zero or a result outside the double range.

#include "mathscript/core/tedit_u_results.h"
#include "mathscript/core/tedit_u_values.h"

#include <QString>

namespace tedit_u {

// Exact comparison of both coordinates.
bool PointsEqual(const Point2D& p, const Point2D& q);
// (P.x + a, P.y + b).
Point2D TranslatePoint(const Point2D& p, double a, double b);
// P rotated about Z by w degrees counter-clockwise.
Point2D RotatePoint(const Point2D& p, const Point2D& z, double w);
// P reflected in the line through A and B (a vertical axis when A.x = B.x). A = B fails.
Point2D ReflectPoint(const Point2D& p, const Point2D& a, const Point2D& b);
// Z + k (P - Z).
Point2D ScalePoint(const Point2D& p, const Point2D& z, double k);
// The point at distance r from A toward B; A = B fails.
Point2D PointAtDistance(const Point2D& a, const Point2D& b, double r);
// abs(Q - P).
double Distance(const Point2D& p, const Point2D& q);

// Where a line goes: the script graphic alone (the sliding tangents, which copy the graphic
// to the mirror themselves), or the graphic and then the player's mirror at the same pixels.
enum class DrawOn { Graphic, BothPictures };

// The pen moved to the pixel of P, a line drawn to the pixel of Q, with the present pen.
void DrawSegment(const Point2D& p, const Point2D& q, DrawOn where = DrawOn::Graphic);
// The line through A and B across the whole window: vertical when A.x = B.x, horizontal when
// A.y = B.y, else between the points where it leaves the window. A = B draws the vertical
// line through A.
void DrawFullLine(const Point2D& a, const Point2D& b, DrawOn where = DrawOn::Graphic);
// The line y = k x + d across the whole window, drawn from the exact coefficients. A line
// steeper than 45 degrees runs from where it leaves the bottom to where it leaves the top, a
// flatter one from the left edge to the right edge, so no end point lies far outside the
// picture (pixel coordinates stop at kPixelLimit, which would bend a far end).
void DrawLineOf(double k, double d, DrawOn where = DrawOn::Graphic);
// The vertical line x = x0 from (x0, -g) to (x0, g).
void DrawVerticalLine(double x0, DrawOn where = DrawOn::Graphic);

// The graphic's panel and, mirroring on, the player's caption panel (the pair that the
// geometry, polygon and arc commands show).
enum class Panels { GraphicOnly, GraphicAndCaption };
void ShowPanels(Panels which);

// The line report. The variable of the first line: "x" for most commands, "X" for GWG.
enum class LineVariable { Small, Capital };
// The slope text of a line parallel to the y-axis, written for its k and its d.
inline const QString NoSlopeText = QStringLiteral("10000000000");
// kt " * x + " dt with kt and dt in the shared number format (a negative d reads "+ -1.00").
QString LineFunctionText(double k, double d, LineVariable v = LineVariable::Small);
// The formula in X of y = k x + d for the curve plotter, its numbers written in fixed point
// with 17 significant digits (the evaluator reads no exponents), so the plotted line is the
// exact one and not the rounded text of the report.
QString LineFormula(double k, double d);
// "y = " kt " * x + " dt, "k = " kt, "d = " dt.
void ReportLine(ResultWriter& results, double k, double d, LineVariable v = LineVariable::Small);
// "x = " x0 (or "X = "), "k = 10000000000", "d = 10000000000".
void ReportVerticalLine(ResultWriter& results, double x0, LineVariable v = LineVariable::Small);

}  // namespace tedit_u
