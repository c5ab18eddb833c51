#pragma once
// Point arguments and point results shared by the equation, complex and vector commands.
//
// Many of these commands expand their point letters by the 3-D flag: with Is3D set a letter
// gives the three coordinates of its 3-D point, else the two of its 2-D point; a number item
// gives itself. The command then tells its plane and space forms apart by the number of values
// (or, for DET and LGS, by the flag), so their counts are checked here and not by the table.

#include "mathscript/core/tedit_u_values.h"

#include <QChar>
#include <QString>

#include <initializer_list>

namespace tedit_u {

enum class ExpandMode {
  ByFlag,  // by Is3D, as ExpandArgsByMode
  Plane,   // always ExpandArgs2D with Points2D (the complex commands)
};

// SplitArgList of the argument text into ArgStrings, then ExpandArgs3D with Points3D when Is3D
// is set, else ExpandArgs2D with Points2D, into NumList. Returns the number of values.
int ExpandArgsByMode(const QString& args);
// SplitArgList of the argument text, the items at the given positions (1-based) with their
// variable letters replaced (ScriptSubstituteVars), then ExpandArgs2D of every item into
// NumList. Returns the number of values. The positions are fixed, so a point written as two
// numbers shifts the later items.
int ExpandWithValues(const QString& args, std::initializer_list<int> valueItems);
// SplitArgList of the argument text, then the expansion of the items before the last one: the
// last item is a formula (a factor or an exponent), never a point. Returns the number of values
// plus 1 for that last item, whose text is handed back.
int ExpandAllButLastItem(const QString& args, ExpandMode mode, QString& lastItem);

// The term of KPX and VEK: the argument text, or for the words FUNTEX1 and FUNTEX2 the formula
// text of that name, upper-cased in place (it stays upper-cased).
QString TermOrFormulaText(const QString& args);

// True when count is one of the allowed counts; otherwise ReportEvalError (the box outside a
// run, ScriptError inside) and false.
bool CountIsOneOf(int count, std::initializer_list<int> allowed);

// The vector of NumList entries first, first + 1 (and first + 2); a plane vector as a space
// vector has z = 0.
Point2D ArgPoint2D(int first);
Point3D ArgPoint3D(int first, int components);

// A point result "= Z(1.00,2.00)" with two or three components in the shared number format.
QString PointResult(QChar letter, const Point2D& p);
QString PointResult(QChar letter, const Point3D& p, int components = 3);

}  // namespace tedit_u
