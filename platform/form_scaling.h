#pragma once
// Scaling a window from its design size to the screen, and filling the screen with it.
//
// One rounding rule for every window: a scaled pixel value is rounded half to even; a value
// whose scaled form does not fit an int keeps its design value.

#include <QWidget>

namespace platform {

// v times factor, rounded half to even; v when the result does not fit an int.
int ScaledPixels(int v, double factor);

// Scales the window's size and font and every control inside it (place, size, and a font set on
// the control itself; the others follow the window font) by factor. Nothing for factor <= 0.
void ScaleControls(QWidget* form, double factor);
// The same in two steps, for a window that scales its font before it makes its controls (they
// are then made with the font they show in, and no font change runs through them later): first
// ScaleWindowFont, then ScaleControlsOfScaledFont with the same factor once the controls exist.
void ScaleWindowFont(QWidget* form, double factor);
void ScaleControlsOfScaledFont(QWidget* form, double factor);

// Places the window over the whole screen and marks it maximised (without a window manager the
// maximised state alone does not change the size).
void Maximise(QWidget* form);

}  // namespace platform
