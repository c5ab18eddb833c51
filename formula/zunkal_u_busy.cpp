#include "formula/zunkal_u_busy.h"

#include <QCursor>
#include <QGuiApplication>

namespace zunkal_u {

BusyCursor::BusyCursor() {
  if (qGuiApp) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    active_ = true;
  }
}

BusyCursor::~BusyCursor() {
  if (active_ && qGuiApp) QGuiApplication::restoreOverrideCursor();
}

bool EscPressed() {
  platform::keys::PumpGuarded();
  return platform::keys::Query(platform::keys::WatchedKey::Esc);
}

}  // namespace zunkal_u
