// Dragging a panel with the mouse through an event filter on its handle.
#include "platform/panel_drag.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>

namespace platform {

namespace {

// The filter is a child of the handle and dies with it, while the panel may go earlier, hence the
// QPointer. It returns false for every event, so the handle still handles its own mouse input.
class PanelDrag : public QObject {
 public:
  PanelDrag(QWidget* handle, QWidget* panel, DragStartTest starts)
      : QObject(handle), handle_(handle), panel_(panel), starts_(std::move(starts)) {}

  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (obj != handle_ || !panel_) return false;
    switch (ev->type()) {
      case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(ev);
        // A press that a child control passed on to the handle is that control's.
        const QWidget* child = handle_->childAt(e->position().toPoint());
        // A child that is transparent for mouse events, such as a caption label set up that way,
        // counts as part of the handle.
        if (child && !child->testAttribute(Qt::WA_TransparentForMouseEvents)) return false;
        if (starts_ && !starts_(*e)) return false;
        dragging_ = true;
        // Global coordinates are needed because the handle may move along with the panel, which
        // would shift local ones during the drag.
        startMouse_ = e->globalPosition().toPoint();
        startPanel_ = panel_->pos();
        return false;
      }
      case QEvent::MouseMove: {
        if (!dragging_) return false;
        auto* e = static_cast<QMouseEvent*>(ev);
        // A move with no button held means the release never arrived here, so the drag ends
        // instead of sticking to the mouse.
        if (e->buttons() == Qt::NoButton) {
          dragging_ = false;
          return false;
        }
        // Measured from the press, so no error builds up: a panel at (40,30) pressed at (500,300)
        // goes to (60,20) when the mouse reaches (520,290).
        panel_->move(startPanel_ + (e->globalPosition().toPoint() - startMouse_));
        return false;
      }
      case QEvent::MouseButtonRelease:
        dragging_ = false;
        return false;
      default:
        return false;
    }
  }

 private:
  QWidget* handle_;
  QPointer<QWidget> panel_;
  DragStartTest starts_;
  bool dragging_ = false;
  QPoint startMouse_;
  QPoint startPanel_;
};

}  // namespace

void MakeDraggable(QWidget* handle, QWidget* panel, DragStartTest starts) {
  if (!handle || !panel) return;
  handle->installEventFilter(new PanelDrag(handle, panel, std::move(starts)));
}

}  // namespace platform
