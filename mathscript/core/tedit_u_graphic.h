#pragma once
// The script graphic's drawing layer: the square picture with the coordinate window [-g, g] on
// both axes, its mirror in the player's main window, the world/pixel transforms, the drawing
// state of the script language (pen, point colour, fill colours, oblique projection), the point
// mark, frame, axes and grid.
//
// Every drawing step is done on the graphic and then, with the same pixel coordinates, on the
// mirror (each picture keeps its own pen, brush and font). The layer works on plain bitmaps:
// the editor window hands in its pictures' bitmaps (GraphicPictures) and the window glue it
// needs (GraphicWindow); tests hand in bitmaps of their own.

#include "platform/picture/bitmap.h"
#include "platform/picture/canvas.h"
#include "platform/picture/color.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

namespace tedit_u {

// The bitmaps the layer draws on. graphic is Form2.Image1's picture, mirror Form1.Image5's
// (null: nothing is mirrored). The kept copy of SCS/SCR lives in GraphicState.
struct GraphicPictures {
  platform::picture::Bitmap* graphic = nullptr;
  platform::picture::Bitmap* mirror = nullptr;
};
inline GraphicPictures Pictures;

// The window side: the graphic's panel (Form2.Panel3, its Visible flag is the graphic-shown
// flag), the main window's caption panel (Form1.Panel5) and the mirror's panel (Form1.Panel7).
// Unset hooks read as not visible and do nothing.
struct GraphicWindow {
  std::function<bool()> GraphicShown;
  std::function<void()> ShowGraphic;
  std::function<bool()> CaptionShown;
  std::function<void()> ShowCaption;
  // After the whole copy: the mirror placed at (10, 10) in its panel, the panel sized to the
  // picture + 20, shown and in front, the mirror shown.
  std::function<void()> ShowMirror;
};
inline GraphicWindow Window;

// Every drawing is mirrored to the main window (nothing changes this switch).
inline constexpr bool MirrorToMain = true;

struct FontStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const FontStyle&, const FontStyle&) = default;
};
// The style of a canvas font, and a style put onto one.
FontStyle StyleOf(const platform::picture::Font& f);
void SetStyle(platform::picture::Font& f, FontStyle s);

// The largest half width KOR and RAS accept.
inline constexpr int64_t kMaxHalfWidth = 1000000;
// Pixel coordinates are kept inside this range, so no world point overflows an integer.
inline constexpr int kPixelLimit = 32767;

struct GraphicDrawState {
  // Pixel width and height of the transforms (GraphW, GraphH of the editor window).
  int GraphW = 0;
  int GraphH = 0;
  int GraphFontSize = 12;
  // The screen is at least LargeScreenHeight high: larger graphic texts.
  bool LargeScreen = false;
  int LargeFontBonus = 2;

  int HalfWidth = 10;
  int MirrorHalfWidth = 0;
  int OriginX = 0;
  int OriginY = 0;
  platform::picture::Color AxisColor = platform::picture::colors::Black;
  int PenWidth = 0;
  platform::picture::Color PenColor = platform::picture::colors::Black;
  platform::picture::Color PointColor = platform::picture::colors::Black;
  bool HidePoints = false;
  platform::picture::Color FillBoundaryColor = platform::picture::colors::Black;
  platform::picture::Color FillPaintColor = platform::picture::colors::Black;
  double ObliqueFactor = 0.5;
  double ObliqueAngle = 45.0;
  FontStyle SavedFontStyle;
  // Graphic texts in bold on this screen (the editor window sets it at start and by key).
  bool GraphicBold = false;
  // Every graphic text on a white rectangle (TXR); off at each run start.
  bool TextWhiteBox = false;
  // The kept copy of SCS (Form2.Image2); empty until SCS.
  platform::picture::Bitmap Stored;
  int PicCounter = 1;
};
inline GraphicDrawState GraphicDraw;

// Run start: half width 10, pen 1 black, point colour and paint colour black, boundary white,
// marks shown, texts without the white box.
void ResetGraphicForRun();

// The colour of a colour code 0..8; nothing for -1 and any other code.
std::optional<platform::picture::Color> ColorOfCode(int64_t code);

// World point -> pixel: Round((g + x) * W / (2g)), Round(H - (g + y) * H / (2g)), halves to
// even, kept within +-kPixelLimit. A non-finite value fails the command.
QPoint GraphWorldToPixel(double x, double y);
// Pixel -> world point: (2g*px - g*W) / W and (g*H - 2g*py) / H, numerators in 64 bits.
std::pair<double, double> GraphPixelToWorld(int px, int py);

// The oblique projection of SRD/SRK: x = Y - cos(w) v X, y = Z - sin(w) v X.
std::pair<double, double> ObliqueProject(double x, double y, double z);

// Calls draw with the graphic's canvas, then with the mirror's (when there is one).
void OnBothPictures(const std::function<void(platform::picture::Canvas&)>& draw);

// Empties the picture (a fresh white bitmap of GraphW x GraphH), brush clear.
void ClearGraphic(platform::picture::Bitmap& picture);
// The point mark (cross and trimmed name) at a pixel on both pictures, unless HidePoints.
void DrawPointMark(QPoint pixel, const QString& name);
// Stores P under the new name's letter, erases the old name's mark at P's pixel and draws the
// new one. A name that does not begin with a letter stores and draws nothing (false).
bool StorePoint2D(const QString& newName, const QString& oldName, double x, double y);
bool StorePoint3D(const QString& name, double x, double y, double z);
// The picture resampled to factor times its size (nearest pixel); a size that is no pixel count
// fails the command (CommandFailure).
void ScaleGraphicImage(platform::picture::Bitmap& picture, double factor);
// The target filled with the dark shadow colour, the source drawn at (x, y) in its own size.
void DrawImageAt(const platform::picture::Bitmap& source, platform::picture::Bitmap& target, int x,
                 int y);
// Frame, and unless the mode colour is red, axes with end labels and the unit tick.
void DrawAxes(int g, platform::picture::Color mode);
// Thick frame, dotted grid with numbers, axis names, axes.
void DrawGrid(int g, platform::picture::Color grid);
// The grid step of a half width.
int GridStep(int g);
// Copies the graphic and its drawing settings over the mirror and shows the mirror's panel.
void MirrorGraphicToMainForm();
// Shows the graphic's panel (Form2.Panel3).
void ShowGraphicPanel();
bool GraphicPanelShown();
// A point definition line's mark while the graphic panel is shown (the line executor's hook).
void DrawDefinedPointMark(const QString& name, double x, double y);

}  // namespace tedit_u
