// The window-free part of the page commands: argument rule, page sections, line dots, zoom
// frames, the region of a region zoom, the mosaic blocks and the size of a pasted picture.
#include "player/show/korvelan_u_pagecmd.h"

#include "platform/picture/canvas.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>

namespace korvelan_u {

using platform::picture::Bitmap;
using platform::picture::Color;
using platform::picture::Rect;
using platform::text::LowerCase;
using platform::text::RoundToInt;
using platform::text::TextToInt;
using platform::text::Trim;

// ParsePageCommand matches the word whole, so the order of rows is free. The integer count of a
// row must not exceed MaxCommandInts; "line" already uses all 8 slots.
const std::array<PageCommandRow, 10> PageCommandRows = {{
    {"img", PageCommandWord::Img, 4, false},
    {"text", PageCommandWord::Text, 4, true},
    {"line", PageCommandWord::Line, 8, false},
    {"rect", PageCommandWord::Rect, 6, false},
    {"izoom", PageCommandWord::IZoom, 7, false},
    {"pip", PageCommandWord::Pip, 5, true},
    {"blob", PageCommandWord::Blob, 1, false},
    {"zoom", PageCommandWord::Zoom, 2, false},
    {"sc", PageCommandWord::Sc, 0, true},
    {"time", PageCommandWord::Time, 1, false},
}};

QString PageCommandWordText(const ParamList& items) { return LowerCase(Trim(items[2])); }

std::optional<PageCommandCall> ParsePageCommand(const ParamList& items) {
  const QString word = PageCommandWordText(items);
  const auto row = std::find_if(PageCommandRows.begin(), PageCommandRows.end(),
                                [&](const PageCommandRow& r) { return word == r.word; });
  if (row == PageCommandRows.end()) return std::nullopt;
  // Item 0 holds the item count as text. An unreadable or negative count becomes 0, which leaves
  // no arguments to read, so even "sc", with its integer count of 0, is refused for want of its
  // sound file.
  const int count = std::clamp(TextToInt(items[0]).value_or(0), 0, MaxListItems);
  PageCommandCall call;
  call.word = row->id;
  int i = 3;
  int run = 0;
  for (; i <= count; ++i) {
    const std::optional<int> v = TextToInt(Trim(items[i]));
    if (!v) break;
    // Integers past the eighth are counted but not stored, so an overlong list fails the count
    // test below instead of writing past the array.
    if (run < MaxCommandInts) call.ints[run] = *v;
    ++run;
  }
  if (run != row->intCount) return std::nullopt;
  // Here i stands on the first item that is no integer. A text made of digits joins the run
  // instead: "cap,text,10,20,1,0,2024" gives run = 5 against 4 and is refused. Items behind the
  // extra one are ignored.
  if (row->needsExtra) {
    call.extra = i <= count ? Trim(items[i]) : QString();
    if (call.extra.isEmpty()) return std::nullopt;
    return call;
  }
  for (; i <= count; ++i)
    if (!Trim(items[i]).isEmpty()) return std::nullopt;
  return call;
}

Color CommandColour(int code) {
  if (code == 1) return platform::picture::colors::Yellow;
  if (code == 2) return platform::picture::colors::Red;
  return platform::picture::colors::Black;
}

QString PageSectionText(const QString& text, int pageNo) {
  const qsizetype at = text.indexOf(QChar('#') + QString::number(pageNo));
  // The search for the closing "#" must start behind the opening one, or it would find the marker
  // itself. In "#1 a\n#2 b" page 1 gives "1 a\n".
  const qsizetype start = at < 0 ? 0 : at + 1;
  const qsizetype end = text.indexOf(QChar('#'), start);
  if (end < 0) return QString();
  return text.mid(start, end - start);
}

int LineDotCount(QPoint from, QPoint to, int steps) {
  if (from == to || steps < 1) return 0;
  return steps;
}

std::optional<QPoint> LineDot(QPoint from, QPoint to, int steps, int k) {
  if (steps < 1) return std::nullopt;
  // The subtraction runs in double because the difference of two far-apart int coordinates could
  // overflow. From (0,0) to (10,5) in 4 steps, dot 1 is (2.5, 1.25), rounded to (2,1), and dot 3
  // is (7.5, 3.75), rounded to (8,4).
  const double dx = (double(to.x()) - from.x()) / steps;
  const double dy = (double(to.y()) - from.y()) / steps;
  const std::optional<int> x = from.x() == to.x() ? from.x() : RoundToInt(from.x() + k * dx);
  const std::optional<int> y = from.y() == to.y() ? from.y() : RoundToInt(from.y() + k * dy);
  if (!x || !y) return std::nullopt;
  return QPoint(*x, *y);
}

namespace {

// Needs steps of at least 1, which both callers ensure, because inc divides by it. Percent -200 in
// 10 steps gives back = true, factor 2 and inc 0.1, so frame 10 has scale 2; percent 50 gives a
// negative inc and the frames shrink.
ZoomPlan Plan(int percent, int steps) {
  ZoomPlan p;
  p.factor = percent / 100.0;
  p.steps = steps;
  if (p.factor < 0) {
    p.back = true;
    p.factor = -p.factor;
  }
  p.inc = (p.factor - 1) / p.steps;
  return p;
}

}  // namespace

// The percent is not capped here, unlike in PlanRegionZoom; frames that grow too large are turned
// down by ZoomFrameSize.
ZoomPlan PlanImageZoom(int percent, int steps) { return Plan(percent, std::max(steps, 1)); }

ZoomPlan PlanRegionZoom(int percent, int steps) {
  const int capped = std::clamp(percent, -MaxRegionZoomPercent, MaxRegionZoomPercent);
  return Plan(capped, steps < 1 || steps > 1000 ? 100 : steps);
}

int RegionZoomRepeats(int repeats) { return repeats < 1 || repeats > 10 ? 2 : repeats; }

std::optional<QSize> ZoomFrameSize(int W, int H, const ZoomPlan& plan, int k) {
  const double s = 1 + k * plan.inc;
  const std::optional<int> w = RoundToInt(W * s);
  const std::optional<int> h = RoundToInt(H * s);
  // The product is formed in qint64, since two valid int sides can overflow int when multiplied. A
  // zoom down to factor 0 ends here too, as its last frame has no size.
  if (!w || !h || *w <= 0 || *h <= 0 || qint64(*w) * *h > MaxFramePixels) return std::nullopt;
  return QSize(*w, *h);
}

void DrawZoomFrame(const Bitmap& source, Bitmap& frame, QSize size, Bitmap& dest, QPoint at) {
  const int W = source.Width(), H = source.Height();
  const int w = size.width(), h = size.height();
  frame.SetSize(w, h);
  frame.Canvas().StretchDraw(Rect{0, 0, w, h}, source);
  // The W x H part of the frame around its centre; where the frame is smaller, only the frame.
  const int ox = (w - W) / 2, oy = (h - H) / 2;
  // For a source 100 wide, a frame of 150 gives ox = 25 and copies columns 25 to 125 to at.x. A
  // frame of 60 gives ox = -20 and copies its columns 0 to 60 to at.x + 20.
  const Rect src{std::max(ox, 0), std::max(oy, 0), std::min(ox + W, w), std::min(oy + H, h)};
  if (src.Width() <= 0 || src.Height() <= 0) return;
  const int dx = at.x() - ox, dy = at.y() - oy;
  dest.Canvas().CopyRect(Rect{src.left + dx, src.top + dy, src.right + dx, src.bottom + dy}, frame,
                         src);
}

std::optional<Rect> ZoomRegionRect(int x1, int y1, int x2, int y2, int W, int H) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  // Corners (120,-5) and (30,50) on a 100 x 80 picture give 30..100 by 0..50; a region wholly
  // outside collapses onto an edge and is empty.
  Rect r{std::clamp(std::min(x1, x2), 0, std::max(W, 0)),
         std::clamp(std::min(y1, y2), 0, std::max(H, 0)),
         std::clamp(std::max(x1, x2), 0, std::max(W, 0)),
         std::clamp(std::max(y1, y2), 0, std::max(H, 0))};
  if (r.Width() <= 0 || r.Height() <= 0) return std::nullopt;
  return r;
}

std::optional<MosaicGeometry> MosaicGeometryFor(int W) {
  MosaicGeometry g;
  g.bw = W / 20;
  if (g.bw < 1) return std::nullopt;
  // A width of 640 gives bw 32, bh 21 and 8 samples. The smallest bw, 1, still rounds to a bh of
  // 1.
  g.bh = RoundToInt(g.bw * 2.0 / 3.0).value_or(0);
  g.samples = std::max(g.bw / 4, 1);
  return g;
}

int MosaicBlockCount(int count, bool fitted) {
  // The default is applied before halving: a count of 5 on a fitted picture becomes 500, then 250,
  // and 251 is returned.
  int n = count < 10 || count > 1000 ? 500 : count;
  if (fitted) n /= 2;
  return n + 1;
}

Color MosaicColour(const Bitmap& b, QPoint centre, const MosaicGeometry& g,
                   QRandomGenerator& random) {
  const int W = b.Width(), H = b.Height();
  if (W <= 0 || H <= 0 || g.samples < 1) return platform::picture::colors::Black;
  int r = 0, gr = 0, bl = 0;
  for (int i = 0; i < g.samples; ++i) {
    // The bound 2 * bw + 1 is exclusive, so the offset runs from -bw to +bw. Clamping moves
    // outside points onto the border, so blocks near an edge weigh border pixels more. A sample
    // draws x first and then y from the generator.
    const int x = std::clamp(centre.x() - g.bw + int(random.bounded(2 * g.bw + 1)), 0, W - 1);
    const int y = std::clamp(centre.y() - g.bh + int(random.bounded(2 * g.bh + 1)), 0, H - 1);
    const Color c = b.PixelAt(x, y);
    r += c.r;
    gr += c.g;
    bl += c.b;
  }
  return Color::Rgb(r / g.samples, gr / g.samples, bl / g.samples);
}

std::optional<int> PastedHeight(int width, int sourceW, int sourceH) {
  if (width <= 0 || sourceW <= 0 || sourceH <= 0) return std::nullopt;
  // A width of 200 for a 400 x 300 source gives 150.
  const std::optional<int> h = RoundToInt(width * (double(sourceH) / sourceW));
  if (!h || *h <= 0 || qint64(width) * *h > MaxFramePixels) return std::nullopt;
  return h;
}

}  // namespace korvelan_u
