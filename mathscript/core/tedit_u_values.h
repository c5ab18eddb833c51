#pragma once
// The value store of the scripts: the point tables, the 3-D flag and the two scratch lists of
// the interpreter. The variables a..z are the evaluator's ScriptVariables (mparse_u).
//
// Point tables: 101 entries each, indexed by the upper-case point letter (A = 1 .. Z = 26);
// the other entries exist because a lower-case letter in a point argument indexes by its own
// character code minus 64 (a = 33). Entry 0 is unused.
//
// Comma lists: element 0 holds the count (as text in ArgStrings, as a number in NumList),
// elements 1..count the items. ArgStrings holds at most 100 items, NumList 1000 numbers; a
// longer list is a failure of the command in hand.

#include <QChar>
#include <QString>

#include <array>
#include <optional>

namespace tedit_u {

struct Point2D {
  double x = 0;
  double y = 0;
};
struct Point3D {
  double x = 0;
  double y = 0;
  double z = 0;
};

inline constexpr int kPointTableSize = 101;
inline constexpr int kMaxArgItems = 100;
inline constexpr int kMaxNumbers = 1000;

using TArgArray = std::array<QString, kMaxArgItems + 1>;
using TNumArray = std::array<double, kMaxNumbers + 1>;

struct ValueState {
  std::array<Point2D, kPointTableSize> Points2D{};
  std::array<Point3D, kPointTableSize> Points3D{};
  // The last point defined or used was 3-D.
  bool Is3D = false;
  // The argument lists of the current command and of point definitions. They are not cleared
  // between commands.
  TArgArray ArgStrings{};
  TNumArray NumList{};
};
inline ValueState Values;

// The table index of a point letter as written (A..Z and a..z: the character code minus 64);
// nothing for any other character.
std::optional<int> PointIndexOf(QChar letter);
// True for A..Z and a..z (the script's letter set).
bool IsScriptLetter(QChar c);

// All 26 variables become 0, and both point tables.
void ClearVariables();
// All 101 entries of both point tables become 0.
void ClearPoints();

}  // namespace tedit_u
