#include "mathscript/core/tedit_u_values.h"

#include "formula/mparse_u.h"

namespace tedit_u {

bool IsScriptLetter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

std::optional<int> PointIndexOf(QChar letter) {
  if (!IsScriptLetter(letter)) return std::nullopt;
  return int(letter.unicode()) - 64;
}

void ClearVariables() {
  mparse_u::ScriptVariables.fill(0);
  ClearPoints();
}

void ClearPoints() {
  Values.Points2D.fill(Point2D{});
  Values.Points3D.fill(Point3D{});
}

}  // namespace tedit_u
