#pragma once
// Circles, arcs and the conic sections in normal position on the script graphic, and the two
// circles of a triangle.
//
// Conics are drawn as polylines: x runs from a start value to an end value in a fixed step
// (the last step lands exactly on the end value), each point (x, y) of the curve becomes a
// pixel and is joined to the pixel before it; every curve is drawn for its upper half and then
// for its lower half. The whole drawing is done on the graphic and then on its mirror.
//
// Circumcircle and Incircle solve their two lines in NumMatrix with SolveLinearSystem and leave
// the centre in NumList[1], NumList[2] and the radius in NumList[3]; ScriptError is cleared
// first and set when the system has no unique solution (NumList then holds what the back
// substitution reached, and the radius is not computed).

#include "mathscript/core/tedit_u_equations.h"
#include "mathscript/core/tedit_u_values.h"

namespace tedit_u {

enum class ConicKind {
  // x^2/a^2 + y^2/b^2 = 1: one pixel column per step from -a to a.
  Ellipse,
  // x^2/a^2 - y^2/b^2 = 1: the right branch from a to g, the left branch from the curve point
  // at -g to -a; a step of a divided by the pixel distance from a to g.
  Hyperbola,
  // y^2 = 2ax: one pixel column per step from 0 to g (b is not used).
  Parabola,
};

// A curve needs more steps than this in one pass: the step is widened so that the pass takes
// this many (a hyperbola with a tiny a would otherwise take billions of steps). The drawing is
// a joined polyline, so a wider step loses no pixel of the curve's run.
inline constexpr int kMaxConicSteps = 1 << 16;

// Draws the conic with the semi-axes a, b (not negative) on both pictures. An ellipse whose a
// is below half a pixel, a hyperbola with a = 0 or a >= g and any other arithmetic that cannot
// be done fail the command.
void DrawConic(ConicKind kind, double a, double b);

// The arc of the circle about M with radius |MA|, from the ray through A counter-clockwise (as
// seen on the picture) to the ray through B, on both pictures. Both rays take the direction of
// their point's offset from M (atan2), so B need not lie on the circle. Nothing is drawn when
// A is M.
void DrawArcThrough(const Point2D& m, const Point2D& a, const Point2D& b);

// The circle through A, B and C: the perpendicular bisectors of AB and BC.
Solvability Circumcircle(const Point2D& a, const Point2D& b, const Point2D& c);
// The circle inside the triangle: the angle bisectors at A and B; the radius is the distance of
// the centre from the line BC. Two coinciding vertices fail the command.
Solvability Incircle(const Point2D& a, const Point2D& b, const Point2D& c);

}  // namespace tedit_u
