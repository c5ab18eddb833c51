#pragma once
// The window-free part of the page commands: the command table and its argument rule, the page
// sections of "script.txt" and "search.txt", the dot positions of an animated line, the frame
// sizes of the zooms, the region of a region zoom, the blocks of the mosaic and the size of a
// pasted picture.
//
// A page command is a parameter list: item 1 the caption (or the page file name of a page
// script line), item 2 the command word, items 3.. its arguments. The integer arguments are the
// leading run of integer items from item 3; their number must be the command's count. "text",
// "pip" and "sc" need one more non-empty item right after them (the text, the picture file, the
// sound file); the other commands take no further item (empty trailing items are allowed).

#include "platform/picture/bitmap.h"
#include "player/show/korvelan_u_pagedata.h"

#include <QPoint>
#include <QRandomGenerator>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace korvelan_u {

// --- the command table -------------------------------------------------------------------------
enum class PageCommandWord { Img, Text, Line, Rect, IZoom, Pip, Blob, Zoom, Sc, Time };

struct PageCommandRow {
  const char* word;
  PageCommandWord id;
  int intCount;     // integer items from item 3
  bool needsExtra;  // one more non-empty item after them
};
extern const std::array<PageCommandRow, 10> PageCommandRows;

inline constexpr int MaxCommandInts = 8;
struct PageCommandCall {
  PageCommandWord word = PageCommandWord::Img;
  std::array<int, MaxCommandInts> ints{};
  QString extra;  // trimmed
};
// The command word of a parameter list: item 2, trimmed and lower-cased.
QString PageCommandWordText(const ParamList& items);
// The command the list asks for, or nothing when the word is unknown or its arguments do not
// fit (the command then does nothing).
std::optional<PageCommandCall> ParsePageCommand(const ParamList& items);

// Colour codes of "text", "line" and "rect": 0 black, 1 yellow, 2 red, any other black.
platform::picture::Color CommandColour(int code);

// --- page sections -----------------------------------------------------------------------------
// The text of section `pageNo` of a section file: from the character after the "#" of the first
// "#<pageNo>" (the start of the text when there is none) up to the next "#"; empty when no "#"
// closes it. Its first line is the rest of the marker line.
QString PageSectionText(const QString& text, int pageNo);

// --- "line" ------------------------------------------------------------------------------------
// Number of dots of a line: 0 when both ends are equal or steps is below 1.
int LineDotCount(QPoint from, QPoint to, int steps);
// Dot k (1 .. steps): the start plus k steps, each coordinate rounded half to even; a vertical
// line keeps x, a horizontal one y. Nothing when a coordinate leaves the integer range.
std::optional<QPoint> LineDot(QPoint from, QPoint to, int steps, int k);

// --- zooms -------------------------------------------------------------------------------------
struct ZoomPlan {
  double factor = 1;  // final scale
  bool back = false;  // a negative percent zooms back again
  int steps = 1;
  double inc = 0;  // scale added per frame
};
// "zoom": steps below 1 become 1.
ZoomPlan PlanImageZoom(int percent, int steps);
// "izoom": the percent is capped at 1000 (either sign), steps outside 1..1000 become 100.
ZoomPlan PlanRegionZoom(int percent, int steps);
inline constexpr int MaxRegionZoomPercent = 1000;
// Repeats outside 1..10 become 2.
int RegionZoomRepeats(int repeats);
// The size of frame k: W and H times 1 + k * inc, rounded half to even; nothing when it is empty
// or larger than MaxFramePixels.
inline constexpr qint64 MaxFramePixels = 64LL * 1024 * 1024;
std::optional<QSize> ZoomFrameSize(int W, int H, const ZoomPlan& plan, int k);
// Draws one frame: the source stretched to `frame` (the scratch picture, resized to size) and its
// centre part of the source's size copied into `dest` at `at` (the region's top-left corner);
// a frame smaller than the source is centred there, the rest keeps what dest holds.
void DrawZoomFrame(const platform::picture::Bitmap& source, platform::picture::Bitmap& frame,
                   QSize size, platform::picture::Bitmap& dest, QPoint at);
// The region (x1, y1)-(x2, y2) put in order and cut to a W x H picture; nothing when empty.
std::optional<platform::picture::Rect> ZoomRegionRect(int x1, int y1, int x2, int y2, int W, int H);

// --- "blob" ------------------------------------------------------------------------------------
struct MosaicGeometry {
  int bw = 0, bh = 0;  // half width and half height of a block
  int samples = 0;     // pixels averaged per block
};
// Nothing for pictures narrower than 20 pixels; at least one sample.
std::optional<MosaicGeometry> MosaicGeometryFor(int W);
// Blocks drawn: count, or 500 outside 10..1000, halved on a fitted picture; plus one.
int MosaicBlockCount(int count, bool fitted);
// The colour of one block: the average of `samples` random pixels of the box centre +- (bw, bh),
// each taken inside the picture.
platform::picture::Color MosaicColour(const platform::picture::Bitmap& b, QPoint centre,
                                      const MosaicGeometry& g, QRandomGenerator& random);

// --- "pip" -------------------------------------------------------------------------------------
// The height of a picture pasted `width` pixels wide: width * source height / source width,
// rounded half to even; nothing when a size is not above 0 or the paste would be too large.
std::optional<int> PastedHeight(int width, int sourceW, int sourceH);

}  // namespace korvelan_u
