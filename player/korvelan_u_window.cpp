// Window modes, scaling from the design size and the timed delay.
#include "player/korvelan_u_window.h"
#include "platform/form_scaling.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_startup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QScrollArea>

#include <algorithm>

namespace korvelan_u {

namespace {

bool topmost = true;

// Sets the window's flags and keeps it on top; Qt hides a window whose flags change, so a shown
// window is shown again.
void ApplyFlags(QWidget* w, bool frameless) {
  const bool wasShown = !w->isHidden();
  Qt::WindowFlags flags = Qt::Window;
  if (frameless) flags |= Qt::FramelessWindowHint;
  if (topmost) flags |= Qt::WindowStaysOnTopHint;
  if (w->windowFlags() != flags) w->setWindowFlags(flags);
  if (wasShown && w->isHidden()) w->show();
}

void SetScrollBoxFrame(bool framed) {
  if (!Form1 || !Form1->ScrollBox1) return;
  if (framed) {
    Form1->ScrollBox1->setFrameShape(QFrame::Panel);
    Form1->ScrollBox1->setFrameShadow(QFrame::Raised);
    Form1->ScrollBox1->setLineWidth(1);
  } else {
    Form1->ScrollBox1->setFrameShape(QFrame::NoFrame);
    Form1->ScrollBox1->setLineWidth(1);
  }
}

}  // namespace

double MainFormScale(int screenW, int screenH, int pixelsPerInch) {
  double f = 1.0;
  if (screenW > 0 && screenH > 0) {
    if (screenH * DesignWidth >= DesignHeight * screenW)
      f = static_cast<double>(screenW) / DesignWidth;
    else
      f = static_cast<double>(screenH) / DesignHeight;
  }
  if (pixelsPerInch > 0 && pixelsPerInch != DesignPixelsPerInch)
    f *= static_cast<double>(DesignPixelsPerInch) / pixelsPerInch;
  return f;
}

void ScaleMainFormFont(QWidget* form) {
  const platform::screen::Metrics m = platform::screen::Get();
  platform::ScaleWindowFont(form, MainFormScale(m.width, m.height, m.pixelsPerInch));
}

void ScaleMainForm(QWidget* form) {
  const platform::screen::Metrics m = platform::screen::Get();
  platform::ScaleControlsOfScaledFont(form, MainFormScale(m.width, m.height, m.pixelsPerInch));
  platform::Maximise(form);
}

void SetTopmost(bool on) {
  topmost = on;
  if (Form1) ApplyFlags(Form1, Form1->windowFlags().testFlag(Qt::FramelessWindowHint));
}

bool Topmost() { return topmost; }

void SetFullScreenNoBorder() {
  if (!Form1) return;
  ApplyFlags(Form1, true);
  platform::Maximise(Form1);
}

void SetNormalWindow() {
  if (!Form1) return;
  ApplyFlags(Form1, false);
  Form1->setGeometry(0, 0, Startup.NormalWidth, Startup.NormalHeight);
  Form1->setWindowState(Qt::WindowMaximized);
}

void SetWindowFrameMode(bool framed) {
  if (!Form1) return;
  SetScrollBoxFrame(framed);
  ApplyFlags(Form1, !framed);
  platform::Maximise(Form1);
}

void BusyDelay(int ms) {
  if (OnBusyDelay) {
    OnBusyDelay(ms);
    return;
  }
  if (ms <= 0) return;
  // Pending paints run once; ticks and user input wait for the end of the wait (nothing else
  // is processed while it waits), only key states are recorded.
  platform::TimerHold timers;
  QCoreApplication::processEvents();
  QElapsedTimer clock;
  clock.start();
  platform::keys::InputHold hold;
  while (clock.elapsed() <= ms) {
    platform::keys::PumpGuarded();
    if (platform::keys::Query(platform::keys::WatchedKey::Esc)) ms = 0;
  }
}

}  // namespace korvelan_u
