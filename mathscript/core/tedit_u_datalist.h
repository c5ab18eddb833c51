#pragma once
// The data list of the scripts: 101 points (x, y) at index 0..100. By convention entry 0 of
// DatX holds the number n of points, which stand at 1..n; DXY clears the list, SXY stores the
// variables x and y at an index, LXY writes an entry back as x and y, WXY and RXY save and load
// the list as an xy list file.
//
// The xy list file (cp1252 text, lines ended by CR LF), in LastTextFolder (the current folder
// when that does not exist):
//   line i (i = 0, 1, ..)   entry i as  x ";" y
// each number in the shared number format (width NumWidth, Decimals decimals, trimmed, "."
// as the decimal point), e.g. "2.00;0.00" then "1.50;-2.25". Line 0 is entry 0 (the count);
// WXY writes entries 0 .. min(DatX[0], 100), RXY reads up to 101 lines. Its name is asked with
// an input box (default XYFileName); ".txt" is added when the name has no "."; the name is a
// plain name inside the folder (no folder part), found there regardless of case.

#include <QString>

#include <array>

namespace tedit_u {

inline constexpr int kDataListSize = 101;
inline const QString XYFileName = QStringLiteral("xyfile");

struct DataListState {
  std::array<double, kDataListSize> DatX{};
  std::array<double, kDataListSize> DatY{};
};
inline DataListState DataList;

}  // namespace tedit_u
