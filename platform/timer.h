#pragma once
// A timer with the classic semantics: an interval of 0 means stopped (a QTimer with interval 0
// would fire on every pass of the loop), setting the interval of an enabled timer restarts it,
// and the enabled flag starts and stops it. A tick never runs inside another tick of the same
// timer.

#include <QObject>
#include <QTimer>

#include <functional>

namespace platform {

// While alive, the ticks of every Timer are held back (nesting allowed), as user input is held
// by platform::keys::InputHold: a timed wait or a page being drawn lets no tick handler run.
// On the outermost release each timer that came due meanwhile ticks once, from the event loop.
class TimerHold {
 public:
  TimerHold();
  ~TimerHold();
  TimerHold(const TimerHold&) = delete;
  TimerHold& operator=(const TimerHold&) = delete;
};
// True while some TimerHold is alive.
bool TimersHeld();

class Timer : public QObject {
  Q_OBJECT
 public:
  explicit Timer(QObject* parent = nullptr);

  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // True while the underlying timer counts (enabled and interval > 0).
  bool Running() const { return timer_.isActive(); }

  std::function<void()> OnTimer;

 private:
  void Apply();
  void Tick();
  friend class TimerHold;

  QTimer timer_;
  int interval_ = 1000;
  bool enabled_ = true;
  bool inTick_ = false;
  bool due_ = false;  // a tick came while timers were held
};

}  // namespace platform
