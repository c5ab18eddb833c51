#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <optional>

namespace platform::screen {

namespace {
std::optional<Metrics>& Override() {
  static std::optional<Metrics> o;
  return o;
}
}  // namespace

Metrics Get() {
  if (Override()) return *Override();
  Metrics m;
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    QRect g = s->geometry();
    m.width = g.width();
    m.height = g.height();
    m.pixelsPerInch = int(std::nearbyint(s->logicalDotsPerInchY()));
  }
  return m;
}

int Width() { return Get().width; }
int Height() { return Get().height; }
int PixelsPerInch() { return Get().pixelsPerInch; }

void SetOverride(const Metrics& m) { Override() = m; }
void ClearOverride() { Override().reset(); }

}  // namespace platform::screen
