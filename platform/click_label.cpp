/*
 * Runs a stored handler after the base label has processed a mouse release, either for the left
 * button or for whichever button was released.
 */
#include "platform/click_label.h"

#include <QMouseEvent>

namespace platform {

ClickLabel::ClickLabel(const QString& text, QWidget* parent, std::function<void()> onClick,
                       ClickButtons buttons)
    : QLabel(text, parent), onClick_(std::move(onClick)), buttons_(buttons) {}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  const bool counts = buttons_ == ClickButtons::Any || e->button() == Qt::LeftButton;
  // An empty handler is allowed; the release then has no further effect.
  if (counts && onClick_) onClick_();
}

}  // namespace platform
