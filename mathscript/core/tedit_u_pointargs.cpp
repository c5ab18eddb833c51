/*
 * Turns argument text into the number and point lists shared through Values, and formats points as
 * result text. The expanding routines split the text into Values.ArgStrings, whose item 0 holds
 * the item count as text, then pass the items on to fill the lists. The point readers take their
 * coordinates by position through NumArg, so the expansion has to come first.
 */
#include "mathscript/core/tedit_u_pointargs.h"

#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_results.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_textops.h"
#include "platform/text.h"

#include <algorithm>

namespace tedit_u {

namespace {

void Expand(const TArgArray& items, ExpandMode mode) {
  if (mode == ExpandMode::ByFlag && Values.Is3D)
    ExpandArgs3D(items, Values.Points3D, Values.NumList);
  else
    ExpandArgs2D(items, Values.Points2D, Values.NumList);
}

}  // namespace

int ExpandArgsByMode(const QString& args) {
  SplitArgList(args, Values.ArgStrings);
  Expand(Values.ArgStrings, ExpandMode::ByFlag);
  return NumListCount();
}

int ExpandWithValues(const QString& args, std::initializer_list<int> valueItems) {
  SplitArgList(args, Values.ArgStrings);
  const int items = Values.ArgStrings[0].toInt();
  // Positions beyond the number of items given are skipped, so callers may name optional ones.
  for (int i : valueItems)
    if (i <= items) ScriptSubstituteVars(Values.ArgStrings[size_t(i)]);
  ExpandArgs2D(Values.ArgStrings, Values.Points2D, Values.NumList);
  return NumListCount();
}

// The last item is handed back unexpanded but counts as one: four numbers before it give 5. The
// shortened count goes into a copy, so Values.ArgStrings keeps the full list.
int ExpandAllButLastItem(const QString& args, ExpandMode mode, QString& lastItem) {
  SplitArgList(args, Values.ArgStrings);
  const int items = Values.ArgStrings[0].toInt();
  lastItem = Values.ArgStrings[size_t(items)];
  TArgArray points = Values.ArgStrings;
  points[0] = QString::number(items - 1);
  Expand(points, mode);
  return NumListCount() + 1;
}

QString TermOrFormulaText(const QString& args) {
  if (args == QStringLiteral("FUNTEX1")) {
    Run.FunTex1 = platform::text::UpperCase(Run.FunTex1);
    return Run.FunTex1;
  }
  if (args == QStringLiteral("FUNTEX2")) {
    Run.FunTex2 = platform::text::UpperCase(Run.FunTex2);
    return Run.FunTex2;
  }
  return args;
}

// False means the error is already reported, so the caller only has to return.
bool CountIsOneOf(int count, std::initializer_list<int> allowed) {
  if (std::find(allowed.begin(), allowed.end(), count) != allowed.end()) return true;
  ReportEvalError();
  return false;
}

Point2D ArgPoint2D(int first) { return {NumArg(first), NumArg(first + 1)}; }

// With fewer than three components z is 0 and no third number is read.
Point3D ArgPoint3D(int first, int components) {
  return {NumArg(first), NumArg(first + 1), components >= 3 ? NumArg(first + 2) : 0};
}

QString PointResult(QChar letter, const Point2D& p) {
  return QStringLiteral("= ") + letter + QChar('(') + FormatResultNumber(p.x) + QChar(',') +
         FormatResultNumber(p.y) + QChar(')');
}

QString PointResult(QChar letter, const Point3D& p, int components) {
  if (components < 3) return PointResult(letter, Point2D{p.x, p.y});
  return QStringLiteral("= ") + letter + QChar('(') + FormatResultNumber(p.x) + QChar(',') +
         FormatResultNumber(p.y) + QChar(',') + FormatResultNumber(p.z) + QChar(')');
}

}  // namespace tedit_u
