#include "platform/keys.h"

#include "platform/richtext/text_lines.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <array>

namespace platform::keys {

namespace {

struct HeldEvent {
  QPointer<QObject> receiver;
  std::unique_ptr<QEvent> event;
};

bool IsUserInput(QEvent::Type t) {
  switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

bool IsKey(QEvent::Type t) {
  return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
}

class Monitor : public QObject {
 public:
  std::array<bool, 3> down{};
  std::array<bool, 3> latch{};
  int holdDepth = 0;
  std::vector<HeldEvent> held;

  static int Index(int qtKey) {
    switch (qtKey) {
      case Qt::Key_Escape:
        return 0;
      case Qt::Key_F2:
        return 1;
      case Qt::Key_F5:
        return 2;
      default:
        return -1;
    }
  }

  bool eventFilter(QObject* obj, QEvent* ev) override {
    QEvent::Type t = ev->type();
    if (t == QEvent::KeyPress || t == QEvent::KeyRelease) {
      auto* ke = static_cast<QKeyEvent*>(ev);
      int i = Index(ke->key());
      // A key event reaches the filter once per object on its way up; record it once, at the
      // first (spontaneous) delivery.
      if (i >= 0 && ke->spontaneous()) {
        if (t == QEvent::KeyPress) {
          if (!ke->isAutoRepeat() || !down[i]) latch[i] = true;
          down[i] = true;
        } else if (!ke->isAutoRepeat()) {
          down[i] = false;
        }
      }
    }
    // Events to a QWindow are translated into widget events, which are held instead. A widget
    // sees a spontaneous event first as its receiver, so the copy held is the original one.
    if (holdDepth > 0 && IsUserInput(t) && ev->spontaneous() && obj->isWidgetType()) {
      held.push_back({QPointer<QObject>(obj), std::unique_ptr<QEvent>(ev->clone())});
      // A swallowed close request must not count as accepted, or the window would still hide.
      if (t == QEvent::Close) ev->ignore();
      return true;
    }
    return false;
  }

  void Release() {
    std::vector<HeldEvent> events = std::move(held);
    held.clear();
    // Posted, not sent: the handlers run once control is back in the event loop, never inside
    // the code that just ended its hold.
    for (auto& h : events) {
      if (h.receiver) QCoreApplication::postEvent(h.receiver, h.event.release());
    }
  }
};

Monitor* TheMonitor() {
  static Monitor* m = nullptr;
  if (!m) m = new Monitor();  // lives as long as the process; the application may be recreated
  return m;
}

QElapsedTimer& PumpClock() {
  static QElapsedTimer t;
  return t;
}

}  // namespace

void InstallMonitor() {
  if (auto* app = QCoreApplication::instance()) {
    app->removeEventFilter(TheMonitor());
    app->installEventFilter(TheMonitor());
  }
}

bool Query(WatchedKey k) {
  Monitor* m = TheMonitor();
  int i = int(k);
  bool r = m->down[i] || m->latch[i];
  m->latch[i] = false;
  return r;
}

bool IsDown(WatchedKey k) { return TheMonitor()->down[int(k)]; }

void ResetStates() {
  Monitor* m = TheMonitor();
  m->down = {};
  m->latch = {};
}

void PumpGuarded(bool force) {
  QElapsedTimer& clock = PumpClock();
  if (!force && clock.isValid() && clock.elapsed() < 5) return;
  clock.start();
  // What the events show (paints, timers) sees the text lines written so far.
  richtext::TextLines::FlushAllPending();
  InputHold hold;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

InputHold::InputHold() { ++TheMonitor()->holdDepth; }

InputHold::~InputHold() {
  Monitor* m = TheMonitor();
  if (--m->holdDepth == 0 && !m->held.empty()) m->Release();
}

InputHoldPause::InputHoldPause() : depth_(TheMonitor()->holdDepth) { TheMonitor()->holdDepth = 0; }

InputHoldPause::~InputHoldPause() { TheMonitor()->holdDepth += depth_; }

void DiscardHeldKeys() {
  auto& held = TheMonitor()->held;
  std::erase_if(held, [](const HeldEvent& h) { return IsKey(h.event->type()); });
}

int HeldEventCount() { return int(TheMonitor()->held.size()); }
bool InputHeld() { return TheMonitor()->holdDepth > 0; }

}  // namespace platform::keys
