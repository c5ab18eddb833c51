/*
 * Turns a canvas font into a Qt font and its text into the characters to draw. The font name goes
 * through a fixed family table and the size from points to pixels, while text in the symbol font
 * is recoded through a table built at compile time. Measuring and drawing on the canvas both take
 * the font and the text from here, which keeps measured widths in step with what is painted.
 */
#include "platform/picture/fonts.h"

#include "platform/screen.h"
#include "platform/text.h"

#include <QFontDatabase>

#include <array>
#include <cmath>
#include <cstdlib>

namespace platform::picture::fonts {

namespace {

struct FamilyEntry {
  // Must be upper case, because FamilyFor compares it exactly with an upper-cased key.
  const char* name;  // upper case
  const char* family;
};

constexpr std::array<FamilyEntry, 6> kFamilies{{
    {"ARIAL", "Liberation Sans"},
    {"MS SANS SERIF", "Liberation Sans"},
    {"COURIER NEW", "Liberation Mono"},
    {"COURIER", "Liberation Mono"},
    {"TIMES NEW ROMAN", "Liberation Serif"},
    {"SYMBOL", "DejaVu Sans"},
}};

const QString kLineDrawName = QStringLiteral("MS LINEDRAW");
const QString kLineDrawFallback = QStringLiteral("DejaVu Sans Mono");

// Unicode of the symbol layout for codes 0x20 .. 0xFF; 0 keeps the character.
constexpr std::array<char16_t, 224> MakeSymbolTable() {
  std::array<char16_t, 224> t{};
  // Slot 0 stands for code 0x20, so 0x41 lands in slot 33. The table is evaluated at compile time,
  // so a code outside 0x20 .. 0xFF fails to compile.
  auto set = [&t](int code, char16_t u) { t[size_t(code - 0x20)] = u; };
  set(0x22, u'\u2200');
  set(0x24, u'\u2203');
  set(0x27, u'\u220B');
  set(0x2A, u'\u2217');
  set(0x2D, u'\u2212');
  set(0x40, u'\u2245');
  // Ordered by the Latin letter that is replaced, not by the Greek alphabet: index 2 is C and
  // holds chi.
  constexpr char16_t upper[26] = {u'\u0391', u'\u0392', u'\u03A7', u'\u0394', u'\u0395', u'\u03A6',
                                  u'\u0393', u'\u0397', u'\u0399', u'\u03D1', u'\u039A', u'\u039B',
                                  u'\u039C', u'\u039D', u'\u039F', u'\u03A0', u'\u0398', u'\u03A1',
                                  u'\u03A3', u'\u03A4', u'\u03A5', u'\u03C2', u'\u03A9', u'\u039E',
                                  u'\u03A8', u'\u0396'};
  constexpr char16_t lower[26] = {u'\u03B1', u'\u03B2', u'\u03C7', u'\u03B4', u'\u03B5', u'\u03C6',
                                  u'\u03B3', u'\u03B7', u'\u03B9', u'\u03D5', u'\u03BA', u'\u03BB',
                                  u'\u03BC', u'\u03BD', u'\u03BF', u'\u03C0', u'\u03B8', u'\u03C1',
                                  u'\u03C3', u'\u03C4', u'\u03C5', u'\u03D6', u'\u03C9', u'\u03BE',
                                  u'\u03C8', u'\u03B6'};
  for (int i = 0; i < 26; ++i) {
    set(0x41 + i, upper[i]);
    set(0x61 + i, lower[i]);
  }
  set(0x5C, u'\u2234');
  set(0x5E, u'\u22A5');
  set(0x60, u'\u203E');
  set(0x7E, u'\u223C');
  // Position decides the code, so an entry added or dropped shifts all later ones. The 94 values
  // written leave the last, for 0xFF, at zero.
  constexpr char16_t high[95] = {
      // 0xA1 .. 0xAF
      u'\u03D2', u'\u2032', u'\u2264', u'\u2044', u'\u221E', u'\u0192', u'\u2663', u'\u2666',
      u'\u2665', u'\u2660', u'\u2194', u'\u2190', u'\u2191', u'\u2192', u'\u2193',
      // 0xB0 .. 0xBF
      u'\u00B0', u'\u00B1', u'\u2033', u'\u2265', u'\u00D7', u'\u221D', u'\u2202', u'\u2022',
      u'\u00F7', u'\u2260', u'\u2261', u'\u2248', u'\u2026', u'\u23D0', u'\u23AF', u'\u21B5',
      // 0xC0 .. 0xCF
      u'\u2135', u'\u2111', u'\u211C', u'\u2118', u'\u2297', u'\u2295', u'\u2205', u'\u2229',
      u'\u222A', u'\u2283', u'\u2287', u'\u2284', u'\u2282', u'\u2286', u'\u2208', u'\u2209',
      // 0xD0 .. 0xDF
      u'\u2220', u'\u2207', u'\u00AE', u'\u00A9', u'\u2122', u'\u220F', u'\u221A', u'\u22C5',
      u'\u00AC', u'\u2227', u'\u2228', u'\u21D4', u'\u21D0', u'\u21D1', u'\u21D2', u'\u21D3',
      // 0xE0 .. 0xEF
      u'\u25CA', u'\u2329', u'\u00AE', u'\u00A9', u'\u2122', u'\u2211', u'\u239B', u'\u239C',
      u'\u239D', u'\u23A1', u'\u23A2', u'\u23A3', u'\u23A7', u'\u23A8', u'\u23A9', u'\u23AA',
      // 0xF0 .. 0xFF (0xF0 and 0xFF are empty in the layout)
      0, u'\u232A', u'\u222B', u'\u2320', u'\u23AE', u'\u2321', u'\u239E', u'\u239F', u'\u23A0',
      u'\u23A4', u'\u23A5', u'\u23A6', u'\u23AB', u'\u23AC', u'\u23AD'};
  for (int i = 0; i < 95; ++i) set(0xA1 + i, high[i]);
  set(0xA0, u'\u20AC');
  return t;
}

constexpr std::array<char16_t, 224> kSymbolTable = MakeSymbolTable();

}  // namespace

// Surrounding blanks and case don't matter for the listed names; any other name is returned
// trimmed with its case kept.
QString FamilyFor(const QString& name) {
  const QString key = text::UpperCase(text::Trim(name));
  if (key == kLineDrawName) {
    for (const QString& f : QFontDatabase::families()) {
      // Returns the spelling the font database uses, not the upper-case key.
      if (text::SameText(f, kLineDrawName)) return f;
    }
    return kLineDrawFallback;
  }
  for (const FamilyEntry& e : kFamilies) {
    if (key == QLatin1String(e.name)) return QString::fromLatin1(e.family);
  }
  return text::Trim(name);
}

bool IsSymbolFont(const QString& name) {
  return text::SameText(text::Trim(name), QStringLiteral("Symbol"));
}

QString SymbolText(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    // Characters outside the table pass unchanged, so Greek letters already in the text survive.
    // Each character is replaced in place and the length stays the same.
    if (u < 0x20 || u > 0xFF) continue;
    const char16_t mapped = kSymbolTable[size_t(u - 0x20)];
    if (mapped != 0) c = QChar(mapped);
  }
  return out;
}

// The sign of the size is dropped. For example, 8 points at 96 pixels per inch give 10.67, so 11
// pixels; 9 points at 100 give 12.5, which rounds to the even 12.
int PixelSize(int points, int pixelsPerInch) {
  const double px = std::fabs(double(points)) * double(pixelsPerInch) / 72.0;
  const double r = text::RoundHalfEven(px);
  // Size 0 ends here as 1, since Qt accepts only pixel sizes above zero. Both limits apply before
  // the conversion to int, so a huge size cannot overflow it.
  if (!(r >= 1.0)) return 1;
  if (r > 1000.0) return 1000;
  return int(r);
}

QFont QtFont(const Font& font) {
  QFont f;
  f.setFamilies({FamilyFor(font.name)});
  // Set in pixels, so Qt does no point conversion of its own with another resolution.
  f.setPixelSize(PixelSize(font.size, platform::screen::PixelsPerInch()));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  f.setKerning(false);
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  return f;
}

// Apply this before measuring as well as before drawing, because the recoded characters have other
// widths.
QString DrawnText(const Font& font, const QString& text) {
  return IsSymbolFont(font.name) ? SymbolText(text) : text;
}

}  // namespace platform::picture::fonts
