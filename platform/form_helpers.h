#pragma once
// Small helpers that the window constructors and creation handlers share: making a named
// control at a position, colouring a control, rounding half to even to a pixel count.

#include "platform/text.h"

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace platform::form_helpers {

// A control of type T named name (its component name) with the given geometry.
template <typename T>
T* Make(QWidget* parent, const char* name, int left, int top, int width, int height) {
  T* c = new T(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setGeometry(left, top, width, height);
  return c;
}

inline void SetColour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette pal = w->palette();
  pal.setColor(role, c);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

// Pixel values from a computed size: half to even; a value out of range gives 0.
inline int RoundInt(double v) { return platform::text::RoundToInt(v).value_or(0); }

}  // namespace platform::form_helpers
