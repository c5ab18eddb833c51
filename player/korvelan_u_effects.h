#pragma once
// Transitions and pixel effects of the page display, and the brightness and contrast panel.

#include "platform/picture/image.h"

#include <QApplication>
#include <QColor>
#include <QCursor>
#include <QRandomGenerator>
#include <QString>

#include <functional>

namespace korvelan_u {

// The hourglass for the life of an animation or a paste.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

inline constexpr int BrightnessStep = 5;  // change per click of the brightness and contrast panel
inline const QString SaveQuestionTail = QStringLiteral("  wirklich speichern ?     ");
inline const QString SavedTail = QStringLiteral(" gespeichert ...");
// The second line of that message: where the copy in the data root's DATACOPY folder went.
inline const QString CopySavedText = QStringLiteral("Kopie: ");
inline const QString CopyNotSavedText = QStringLiteral("Keine Kopie im Datenordner gespeichert !");
// The brightness and contrast panel: the classic face colour of a panel, with black labels.
inline const QColor PanelColour = QColor(192, 192, 192);

struct EffectsState {
  // Wipe step multiplier (Ctrl+F11) and the screen width above which wipes move one pixel more.
  int WipeStepFactor = 1;
  int WideScreen = 1700;
  // Milliseconds waited before a colour animation starts (page command "time").
  int EffectDelay = 1000;
  // Click counters of the brightness and contrast panel.
  int Brightness = 0, Contrast = 0;
  // The random generator of the page effects, seeded at the first activation.
  QRandomGenerator PageRandom;
};
inline EffectsState Effects;

// Called with the shown picture after every frame of a transition was painted (tests watch
// the frames; the offscreen platform paints nothing).
inline std::function<void(platform::picture::Image*)> OnTransitionFrame;

// Transitions: the new picture (Image2) comes into the shown one (Image1); every frame is
// painted at once.
using ShowImage = platform::picture::Image;
void WipeLeftToRight(ShowImage* newImage, ShowImage* shown, int speed);
void WipeRightToLeft(ShowImage* newImage, ShowImage* shown, int speed);
void WipeHorizontalAlternate();
void WipeBottomToTop(ShowImage* newImage, ShowImage* shown, int speed);
void WipeTopToBottom(ShowImage* newImage, ShowImage* shown, int speed);
void WipeVerticalAlternate();
void FadeOutImage(ShowImage* image, int n);
void FadeInImage(ShowImage* newImage, ShowImage* shown, int W, int n, int H);
void CrossFade(int n, int W, int H);
// The wipe step on this system and screen for a speed.
int CurrentWipeStep(int speed);

// Colour effects on an image's picture, repainted afterwards.
void AdjustImagePixels(platform::picture::Image* image, bool invert, bool grey, int contrast,
                       int dRed, int dGreen, int dBlue);
// Returns the number of rounds run (0 when refused; 1 for effects 11 and 12).
int ColourEffectAnimation(platform::picture::Image* image, int effect, int step, int delay,
                          int total);
// Saves Image1 over the page's picture file after the question; only on a picture page that
// shows its own file.
void SaveEditedJpeg();

}  // namespace korvelan_u
