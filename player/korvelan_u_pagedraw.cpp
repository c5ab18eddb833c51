// The drawing routines of the page commands: texts on boxes, lines drawn dot by dot, frames,
// the zooms of the whole picture and of a region, and the mosaic.
#include "platform/keys.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u_pagecmd.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_window.h"
#include "player/show/korvelan_u_pagecmd.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace korvelan_u {

using platform::picture::Bitmap;
using platform::picture::BrushStyle;
using platform::picture::Canvas;
using platform::picture::Color;
using platform::picture::Image;
using platform::picture::PenStyle;
using platform::picture::Rect;
namespace colors = platform::picture::colors;
namespace keys = platform::keys;

namespace {

// The hourglass and the wait before a command draws; the pen goes back to width 1, black.
class CommandScope {
 public:
  explicit CommandScope(Image* picture) : picture_(picture) { BusyDelay(Effects.EffectDelay); }
  ~CommandScope() {
    Canvas& c = picture_->Canvas();
    c.pen.width = 1;
    c.pen.color = colors::Black;
  }
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;

 private:
  BusyCursor busy_;
  Image* picture_;
};

bool EscDown() { return keys::Query(keys::WatchedKey::Esc); }

void FrameDone(Image* picture) {
  picture->PictureChanged();
  picture->Repaint();
  if (OnEffectFrame) OnEffectFrame(picture);
}

// The wait between two zoom frames. Only key states are recorded meanwhile; the Esc poll of
// the zoom itself sees them.
void StepWait(int ms) { BusyDelay(ms); }

// Frames k = 0 .. steps, then back down to 0 when the plan says so; false when Esc or a frame
// that cannot be made ended it. `draw` draws frame k.
template <typename Draw>
bool RunFrames(const ZoomPlan& plan, int waitMs, bool pollEsc, int& frames, Draw draw) {
  auto one = [&](int k) {
    StepWait(waitMs);
    if (!draw(k)) return false;
    ++frames;
    return !(pollEsc && EscDown());
  };
  for (int k = 0; k <= plan.steps; ++k)
    if (!one(k)) return false;
  if (plan.back)
    for (int k = plan.steps; k >= 0; --k)
      if (!one(k)) return false;
  return true;
}

}  // namespace

void DrawTextBox(Image* picture, Color colour, int x, const QString& text, int y) {
  if (!picture) return;
  Canvas& c = picture->Canvas();
  const QSize extent = c.TextExtent(text);
  const platform::picture::Pen before = c.pen;
  const Color box = colour == colors::Black ? colors::White : colors::Black;
  c.pen.width = 8;
  c.pen.color = box;
  c.brush.color = box;
  c.brush.style = BrushStyle::Solid;
  c.Rectangle(x, y, x + extent.width(), y + extent.height());
  c.brush.style = BrushStyle::Clear;
  c.TextOut(x, y, text);
  c.pen.color = before.color;
  c.pen.width = before.width;
}

void DrawPageText(Image* picture, int size, int colourCode, int x, int y, const QString& text) {
  if (!picture) return;
  CommandScope scope(picture);
  Canvas& c = picture->Canvas();
  c.brush.style = BrushStyle::Clear;
  const Color colour = CommandColour(colourCode);
  c.font = platform::picture::Font{};
  c.font.name = QStringLiteral("Arial");
  c.font.size = size;
  c.font.color = colour;
  DrawTextBox(picture, colour, x, text, y);
  picture->Repaint();
}

int AnimateLine(Image* picture, int penWidth, int colourCode, int x1, int y1, int x2, int y2,
                int steps, int delay) {
  if (!picture) return 0;
  CommandScope scope(picture);
  Canvas& c = picture->Canvas();
  c.pen.width = penWidth;
  c.pen.color = CommandColour(colourCode);
  const QPoint from(x1, y1), to(x2, y2);
  const int n = LineDotCount(from, to, steps);
  int drawn = 0;
  for (int k = 1; k <= n; ++k) {
    const std::optional<QPoint> p = LineDot(from, to, steps, k);
    if (!p) break;
    c.MoveTo(p->x(), p->y());
    c.LineTo(p->x(), p->y());
    ++drawn;
    picture->Repaint();
    BusyDelay(delay);
  }
  return drawn;
}

void DrawFrameRect(Image* picture, int penWidth, int colourCode, int x1, int y1, int x2, int y2) {
  if (!picture) return;
  CommandScope scope(picture);
  Canvas& c = picture->Canvas();
  c.brush.style = BrushStyle::Clear;
  c.pen.width = penWidth;
  c.pen.color = CommandColour(colourCode);
  c.Rectangle(x1, y1, x2, y2);
  picture->Repaint();
}

int ZoomImage(Image* picture, Image* scratch1, Image* scratch2, int percent, int steps) {
  if (!picture || !scratch1 || !scratch2) return 0;
  CommandScope scope(picture);
  const ZoomPlan plan = PlanImageZoom(percent, steps);
  Bitmap& P = picture->Picture();
  const int W = P.Width(), H = P.Height();
  if (W <= 0 || H <= 0) return 0;
  scratch1->SetPicture(P);
  picture->SetStretch(true);
  scratch2->SetStretch(true);
  scratch2->SetAutoSize(false);
  const Color fill = picture->Canvas().brush.color;
  int frames = 0;
  RunFrames(plan, PageCommands.EffectStepDelay / 10, true, frames, [&](int k) {
    const std::optional<QSize> size = ZoomFrameSize(W, H, plan, k);
    if (!size) return false;
    if (Show.ImageLarger) {
      picture->SetAutoSize(false);
      picture->SetStretch(true);
    }
    if (plan.factor < 1) P.Fill(fill);
    DrawZoomFrame(scratch1->Picture(), scratch2->Picture(), *size, P, QPoint(0, 0));
    FrameDone(picture);
    return true;
  });
  scratch1->ClearPicture();
  scratch2->ClearPicture();
  return frames;
}

int ZoomRegion(Image* picture, Image* scratch1, Image* scratch2, int percent, int steps, int x1,
               int y1, int x2, int y2, int repeats) {
  if (!picture || !scratch1 || !scratch2) return 0;
  CommandScope scope(picture);
  const ZoomPlan plan = PlanRegionZoom(percent, steps);
  const int rounds = RegionZoomRepeats(repeats);
  Bitmap& P = picture->Picture();
  const std::optional<Rect> region = ZoomRegionRect(x1, y1, x2, y2, P.Width(), P.Height());
  if (!region) return 0;
  const int W = region->Width(), H = region->Height();
  Bitmap part(W, H);
  if (part.Empty()) return 0;
  part.Canvas().CopyRect(Rect{0, 0, W, H}, P, *region);
  scratch1->SetStretch(true);
  scratch1->SetPicture(part);
  scratch2->SetStretch(true);
  picture->SetStretch(true);
  const Color fill = picture->Canvas().brush.color;
  const QPoint at(region->left, region->top);
  int frames = 0;
  for (int r = 0; r < rounds; ++r) {
    const bool whole = RunFrames(plan, PageCommands.EffectStepDelay, false, frames, [&](int k) {
      const std::optional<QSize> size = ZoomFrameSize(W, H, plan, k);
      if (!size) return false;
      if (plan.factor < 1) {
        for (int yy = region->top; yy < region->bottom; ++yy)
          for (int xx = region->left; xx < region->right; ++xx) P.SetPixelAt(xx, yy, fill);
      }
      DrawZoomFrame(scratch1->Picture(), scratch2->Picture(), *size, P, at);
      FrameDone(picture);
      return true;
    });
    if (!whole || EscDown()) break;
    QCoreApplication::processEvents();
  }
  scratch1->ClearPicture();
  scratch2->ClearPicture();
  return frames;
}

int MosaicEffect(Image* picture, int count) {
  if (!picture) return 0;
  CommandScope scope(picture);
  picture->SetStretch(true);
  Bitmap& P = picture->Picture();
  const int W = P.Width(), H = P.Height();
  const std::optional<MosaicGeometry> g = MosaicGeometryFor(W);
  if (!g || H <= 0) return 0;
  const int n = MosaicBlockCount(count, Show.ImageLarger);
  Canvas& c = picture->Canvas();
  const PenStyle penStyle = c.pen.style;
  const platform::picture::Brush brush = c.brush;
  c.pen.style = PenStyle::Clear;
  int blocks = 0;
  for (int i = 0; i < n; ++i) {
    const QPoint centre(int(Effects.PageRandom.bounded(W)), int(Effects.PageRandom.bounded(H)));
    const Color colour = MosaicColour(P, centre, *g, Effects.PageRandom);
    c.brush.color = colour;
    c.brush.style = BrushStyle::Solid;
    c.pen.color = colour;
    c.Rectangle(centre.x() - g->bw, centre.y() - g->bh, centre.x() + g->bw, centre.y() + g->bh);
    ++blocks;
    FrameDone(picture);
    if (EscDown()) break;
  }
  c.pen.style = penStyle;
  c.brush = brush;
  return blocks;
}

}  // namespace korvelan_u
