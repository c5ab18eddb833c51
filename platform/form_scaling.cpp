/*
 * Scales a window's font, size and nested controls by one factor. The font goes first, so controls
 * without a font of their own inherit the scaled one; the tree is then walked from parent to
 * child. Nothing remembers that a window was scaled, so a second call multiplies again.
 */
#include "platform/form_scaling.h"

#include "platform/screen.h"
#include "platform/text.h"

#include <QRect>

#include <algorithm>

namespace platform {

namespace {

void ScaleFont(QWidget* w, double f) {
  // A font has either a pixel or a point size, the other being -1; neither may shrink below 1.
  QFont font = w->font();
  if (font.pixelSize() > 0)
    font.setPixelSize(std::max(1, ScaledPixels(font.pixelSize(), f)));
  else if (font.pointSizeF() > 0)
    font.setPointSizeF(std::max(1.0, font.pointSizeF() * f));
  w->setFont(font);
}

void ScaleChildren(QWidget* parent, double f) {
  for (QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Child windows are left at their own size.
    if (c->isWindow()) continue;
    const QRect g = c->geometry();
    c->setGeometry(ScaledPixels(g.x(), f), ScaledPixels(g.y(), f), ScaledPixels(g.width(), f),
                   ScaledPixels(g.height(), f));
    // Fonts set on a control are scaled; the others follow the scaled window font.
    if (c->testAttribute(Qt::WA_SetFont)) ScaleFont(c, f);
    ScaleChildren(c, f);
  }
}

}  // namespace

// With factor 1.5, 3 gives 4.5 and becomes 4, while 5 gives 7.5 and becomes 8.
int ScaledPixels(int v, double factor) { return text::RoundToInt(v * factor).value_or(v); }

void ScaleControls(QWidget* form, double factor) {
  ScaleWindowFont(form, factor);
  ScaleControlsOfScaledFont(form, factor);
}

void ScaleWindowFont(QWidget* form, double factor) {
  if (!form || factor <= 0) return;
  ScaleFont(form, factor);
}

void ScaleControlsOfScaledFont(QWidget* form, double factor) {
  if (!form || factor <= 0) return;
  form->resize(ScaledPixels(form->width(), factor), ScaledPixels(form->height(), factor));
  ScaleChildren(form, factor);
}

void Maximise(QWidget* form) {
  const screen::Metrics m = screen::Get();
  form->setGeometry(QRect(0, 0, m.width, m.height));
  form->setWindowState(form->windowState() | Qt::WindowMaximized);
}

}  // namespace platform
