#pragma once
// Screen width, height and pixels per inch of the primary screen. Tests inject their own sizes
// (the offscreen platform's screen is always 800 x 600 at 96 dpi).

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

// Overrides the metrics until ClearOverride (tests).
void SetOverride(const Metrics& m);
void ClearOverride();

}  // namespace platform::screen
