#include "formula/zunkal_u_busy.h"

#include <QCursor>
#include <QGuiApplication>

namespace zunkal_u {

// qGuiApp casts without a check; a program with a plain core application (the fuzzers) has no
// cursor to change.
BusyCursor::BusyCursor() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    active_ = true;
  }
}

BusyCursor::~BusyCursor() {
  if (active_) QGuiApplication::restoreOverrideCursor();
}

bool EscPressed() {
  platform::keys::PumpGuarded();
  return platform::keys::Query(platform::keys::WatchedKey::Esc);
}

}  // namespace zunkal_u
