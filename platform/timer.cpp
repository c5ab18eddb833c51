#include "platform/timer.h"

#include <QPointer>

#include <vector>

namespace platform {

namespace {
int holdDepth = 0;
std::vector<QPointer<Timer>>& DueTimers() {
  static std::vector<QPointer<Timer>> due;
  return due;
}
}  // namespace

TimerHold::TimerHold() { ++holdDepth; }

TimerHold::~TimerHold() {
  if (--holdDepth > 0) return;
  std::vector<QPointer<Timer>> due = std::move(DueTimers());
  DueTimers().clear();
  for (const QPointer<Timer>& t : due) {
    if (!t) continue;
    // Queued: the tick runs once control is back in the event loop, never inside the code
    // that just ended its hold; a timer stopped meanwhile does not tick.
    QMetaObject::invokeMethod(
        t.data(),
        [p = t] {
          if (p && p->due_) {
            p->due_ = false;
            if (p->Running()) p->Tick();
          }
        },
        Qt::QueuedConnection);
  }
}

bool TimersHeld() { return holdDepth > 0; }

Timer::Timer(QObject* parent) : QObject(parent) {
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  // The classic timer is created enabled, but starts counting only once the loop runs; a timer
  // with no handler does nothing when it fires.
  Apply();
}

void Timer::SetInterval(int ms) {
  interval_ = ms < 0 ? 0 : ms;
  Apply();
}

void Timer::SetEnabled(bool on) {
  enabled_ = on;
  Apply();
}

void Timer::Apply() {
  if (enabled_ && interval_ > 0)
    timer_.start(interval_);  // restarts a running timer
  else
    timer_.stop();
}

void Timer::Tick() {
  if (inTick_ || !OnTimer) return;
  if (holdDepth > 0) {
    if (!due_) DueTimers().emplace_back(this);
    due_ = true;
    return;
  }
  inTick_ = true;
  OnTimer();
  inTick_ = false;
}

}  // namespace platform
