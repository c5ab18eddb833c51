#pragma once
// Screen width, height and pixels per inch of the primary screen. Tests inject their own sizes
// (the offscreen platform's screen is always 800 x 600 at 96 dpi).

#include <QRect>

namespace platform::screen {

struct Metrics {
  int width = 1024;
  int height = 768;
  int pixelsPerInch = 96;
};

Metrics Get();
int Width();
int Height();
int PixelsPerInch();
// The part of the screen that windows may use (without panels and task bars). Under an
// override: the whole injected screen unless SetAvailableOverride says otherwise.
QRect Available();

// Overrides the metrics (and the available area) until ClearOverride (tests).
void SetOverride(const Metrics& m);
void SetAvailableOverride(const QRect& available);
void ClearOverride();

}  // namespace platform::screen
