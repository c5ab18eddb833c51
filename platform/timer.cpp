#include "platform/timer.h"

namespace platform {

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
  inTick_ = true;
  OnTimer();
  inTick_ = false;
}

}  // namespace platform
