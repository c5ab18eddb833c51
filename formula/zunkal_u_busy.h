#pragma once
// The two helpers of the calculator's long searches: the busy cursor and the Esc poll.

#include "platform/keys.h"

namespace zunkal_u {

// Shows the busy cursor while alive and restores the previous one on every way out.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  bool active_ = false;
};

// Lets pending paints and timers run (user input stays held back by the caller's InputHold) and
// tells whether Esc is down or was pressed since the last poll.
bool EscPressed();

}  // namespace zunkal_u
