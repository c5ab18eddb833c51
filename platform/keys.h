#pragma once
// The key-state monitor and the guarded message pump.
//
// Qt has no asynchronous key state: keys arrive only through the event loop. The monitor is an
// application-wide event filter that records, for Esc, F2 and F5, whether the key is down now and
// whether it was pressed since the last query. Long loops call PumpGuarded(), which lets Qt
// deliver paints and timers but holds back every user input event (after recording the watched
// keys), so no other handler of ours runs inside the loop. Held-back input is delivered when the
// outermost guard ends, as the classic program saw its queued input after a busy loop.

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QEvent;

namespace platform::keys {

enum class WatchedKey { Esc = 0, F2 = 1, F5 = 2 };

// Installs the filter on the application (idempotent). Called by the program block and tests.
void InstallMonitor();

// True when the key is down now or was pressed since the last query of that key; clears the
// "pressed since" latch.
bool Query(WatchedKey k);
// Down now, without touching the latch.
bool IsDown(WatchedKey k);
// Forgets the latches and "down" states (the start of a loop that must not see old presses).
void ResetStates();

// Lets Qt deliver pending events while holding back user input. Cheap to call in tight loops:
// it processes events at most every few milliseconds (force = true ignores that limit).
// Call it inside the scope of an InputHold that spans the whole loop: without one, the input
// held during this pass is delivered as soon as the pass ends.
void PumpGuarded(bool force = false);

// While alive, user input is held back (nesting allowed); on the outermost release the held
// events are posted again in their order, to run once control is back in the event loop.
class InputHold {
 public:
  InputHold();
  ~InputHold();
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;
};

// While alive, a hold in force is lifted (a modal box opened inside a held road must take its
// own clicks and keys); the hold comes back when it ends. Events held before stay held.
class InputHoldPause {
 public:
  InputHoldPause();
  ~InputHoldPause();
  InputHoldPause(const InputHoldPause&) = delete;
  InputHoldPause& operator=(const InputHoldPause&) = delete;

 private:
  int depth_ = 0;
};

// Throws away held-back key events (the classic "drop pending keystrokes").
void DiscardHeldKeys();
// Number of events held back right now (tests).
int HeldEventCount();
// True while some InputHold is alive.
bool InputHeld();

}  // namespace platform::keys
