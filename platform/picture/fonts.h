#pragma once
// Font names of the classic system mapped to the installed fonts, and the symbol font.
//
// | name (any case)            | drawn with                                            |
// |----------------------------|-------------------------------------------------------|
// | Arial, MS Sans Serif       | Liberation Sans                                       |
// | Courier New, Courier       | Liberation Mono                                       |
// | Times New Roman            | Liberation Serif                                      |
// | Symbol                     | DejaVu Sans, the text recoded to the symbol layout    |
// | MS LINEDRAW                | the family registered under that name (the built-in    |
// |                            | line-drawing font), else DejaVu Sans Mono             |
// | any other                  | that family as the font system finds it               |
//
// The symbol font shows Latin letters as Greek ones (a alpha, b beta, c chi, d delta, ...) and
// other codes as the mathematical signs of the classic symbol layout.

#include "platform/picture/canvas.h"

#include <QFont>
#include <QString>

namespace platform::picture::fonts {

QString FamilyFor(const QString& name);
bool IsSymbolFont(const QString& name);
// The text as the symbol font shows it, in Unicode.
QString SymbolText(const QString& text);
// Points at the given pixels per inch, rounded half to even, kept within 1 .. 1000 pixels.
int PixelSize(int points, int pixelsPerInch);
// The Qt font for a canvas font at the screen's pixels per inch, without antialiasing.
QFont QtFont(const Font& font);
// The text to draw for a canvas font (recoded for the symbol font).
QString DrawnText(const Font& font, const QString& text);

}  // namespace platform::picture::fonts
