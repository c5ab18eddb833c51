#pragma once
// A label that runs a handler when it is clicked (a mouse button released over it). The handler
// and the buttons that count are given when the label is made.

#include <QLabel>
#include <QString>

#include <functional>

class QMouseEvent;

namespace platform {

enum class ClickButtons { Left, Any };

class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  ClickLabel(const QString& text, QWidget* parent, std::function<void()> onClick,
             ClickButtons buttons = ClickButtons::Left);

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  std::function<void()> onClick_;
  ClickButtons buttons_;
};

}  // namespace platform
