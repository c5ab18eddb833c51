#pragma once
// The program block: the application's set-up and the eight windows in their fixed order.

namespace program {

// Numeric locale "C", the key-state monitor and the display name. Needs the application object.
void PrepareApplication();

// Creates the windows in order: Form1, Form8, Form30, Form13, Form2, Form3, Form27, Form28,
// each constructed, assigned to its global, then given its FormCreate.
void CreateWindows();

// The program's start: creates the main window (both phases) and shows it; the other windows
// follow in their order (CreateRemainingWindows) as soon as its first paint is on the screen,
// and at the latest before the first key, click or wheel event is handled.
void ShowStartScreen();

// Creates Form8, Form30, Form13, Form2, Form3, Form27, Form28 after the main window, once.
void CreateRemainingWindows();

// Deletes the windows in reverse order and clears the globals (tests).
void DestroyWindows();

// Puts every unit's variables back to their start values, in the windows' creation order, then
// the units without a window (tests).
void ResetAllUnits();

// The whole block: application, windows, Form1 shown, the message loop. Returns the exit code.
int Run(int argc, char** argv);

}  // namespace program
