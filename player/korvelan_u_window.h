#pragma once
// Window modes of the player's main window, its scaling from the design size and the timed
// delay. (ScaleControls, Maximise and SetPageTextMargins, which other units call, are declared
// in player/korvelan_u.h.)

#include <functional>

class QWidget;

namespace korvelan_u {

// The factor ScaleMainForm applies: design size to the screen, then 96 / pixels per inch.
double MainFormScale(int screenW, int screenH, int pixelsPerInch);
// The main window scales its font before it makes its controls (ScaleMainFormFont), and the
// controls' places, sizes and own fonts once they exist (ScaleMainForm, which also fills the
// screen with the window).
void ScaleMainFormFont(QWidget* form);
void ScaleMainForm(QWidget* form);

// Window modes; every mode keeps the main window topmost unless SetTopmost(false) was asked.
void SetFullScreenNoBorder();
void SetNormalWindow();
void SetWindowFrameMode(bool framed);
void SetTopmost(bool on);
bool Topmost();

// Timed wait: pending messages once, then a busy wait that Esc ends early.
void BusyDelay(int ms);
// When set, BusyDelay hands every wait to it instead of waiting (tests fake the delay).
inline std::function<void(int ms)> OnBusyDelay;

}  // namespace korvelan_u
