/*
 * Screen queries are answered from an injected value if there is one, else from Qt's primary
 * screen, else from the defaults in Metrics. The injected metrics and available area are separate
 * process-wide values, read afresh on each call.
 */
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
std::optional<QRect>& AvailableOverride() {
  static std::optional<QRect> o;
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
    // Rounds instead of truncating: a reported 95.6 gives 96, not 95.
    m.pixelsPerInch = int(std::nearbyint(s->logicalDotsPerInchY()));
  }
  return m;
}

int Width() { return Get().width; }
int Height() { return Get().height; }
int PixelsPerInch() { return Get().pixelsPerInch; }

QRect Available() {
  // The injected area wins even when no metrics are injected, so Get may still describe the real
  // screen.
  if (AvailableOverride()) return *AvailableOverride();
  if (Override()) return QRect(0, 0, Override()->width, Override()->height);
  if (QScreen* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
  const Metrics m;
  return QRect(0, 0, m.width, m.height);
}

void SetOverride(const Metrics& m) { Override() = m; }
void SetAvailableOverride(const QRect& available) { AvailableOverride() = available; }
void ClearOverride() {
  Override().reset();
  AvailableOverride().reset();
}

}  // namespace platform::screen
