#pragma once
// Text on the script graphic: the drawing step every text command shares (DrawGraphicText),
// the preparation of each command's text, the 25 fixed text rows and the place of an angle's
// label. The font state lives on the two pictures' canvases (name, size, style, colour) and in
// GraphicDraw (GraphFontSize, LargeScreen, LargeFontBonus, GraphicBold, SavedFontStyle,
// TextWhiteBox).
//
// Fonts are named as the scripts name them ("Arial", "COURIER NEW", "Symbol", "MS LINEDRAW");
// the canvas maps them to the installed fonts (platform/picture/fonts.h).

#include <QPoint>
#include <QString>

#include <optional>

namespace tedit_u {

// The fixed text rows: row n (1..25) has its top-left corner at
// x = W div 46 + TextRowX, y = (H div TextRowDiv) * n - TextRowY.
inline constexpr int TextRowX = 10;
inline constexpr int TextRowY = 2;
inline constexpr int TextRowDiv = 26;
inline constexpr int kTextRowColumnDiv = 46;
inline constexpr int kTextRowCount = 25;

// The colour a text is drawn in: the point colour, or the pen colour (segment labels).
enum class TextColour { Point, Pen };

// Draws t with its top-left corner at the pixel on the graphic and then on its mirror, each in
// its canvas's present font: font colour PointColor (or PenColor), on a white rectangle of the
// text's extent when TextWhiteBox is on, with a clear background.
void DrawGraphicText(const QString& t, QPoint pixel, TextColour colour);

// While it lives, both pictures write in the symbol font; afterwards both take the font name
// the graphic had before.
class SymbolFontScope {
 public:
  SymbolFontScope();
  ~SymbolFontScope();
  SymbolFontScope(const SymbolFontScope&) = delete;
  SymbolFontScope& operator=(const SymbolFontScope&) = delete;

 private:
  QString kept_;
};

// --- text preparation --------------------------------------------------------------------------

// A text item of a point text: lower-cased; a double quote becomes "_" and upper-cases the
// character after it; then every "_" is a blank and every run of blanks one blank.
QString PreparePointText(const QString& item);
// A text item with its placeholders expanded, lower-cased when the result holds no "(".
QString PreparePlaceholderText(const QString& item);

// The argument text of a row command: what stands between the first "(" and the last ")" of
// the trimmed line without its comment; nothing when the line holds no such pair.
std::optional<QString> RowArguments(const QString& line);
// The row of a row command's argument text: the trimmed text before its first comma, variables
// substituted, as a whole number 1..25; anything else gives row 1.
int RowNumber(const QString& rowArgs);
// The text of a row command: everything after the first comma with one blank added, as written.
// Formula: the words funtex1 / funtex2 alone (any case) stand for "y = " and the formula text.
// Placeholders: the placeholders of the text expanded.
enum class RowTreatment { Formula, Placeholders };
QString RowText(const QString& rowArgs, RowTreatment treatment);
// The top-left corner of row n on the graphic.
QPoint RowPosition(int n);

// The place of the label of the angle ABC: the fourth corner of the rhombus on B with the
// corners at distance |r| from B along BA and BC. Fails the command when A or C is B.
std::pair<double, double> AngleLabelPoint(double xa, double ya, double xb, double yb, double xc,
                                          double yc, double r);

}  // namespace tedit_u
