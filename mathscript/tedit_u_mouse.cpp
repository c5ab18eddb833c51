// The editor window's mouse handlers: dragging the graphic panel and the search panel, the
// world point of a right click on the graphic, and the two clickable labels; and the wiring of
// the controls' events to the window's handlers.
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_editorops.h"
#include "mathscript/tedit_u_keys.h"
#include "platform/dialogs.h"
#include "platform/text.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>

namespace tedit_u {

namespace {

// A panel moved with the mouse: from the press, the panel follows the pointer until the
// button is released.
struct PanelDrag {
  QPointer<QWidget> panel;
  QPoint startPointer;
  QPoint startPanel;

  void Begin(QWidget* p, QPoint globalPointer) {
    panel = p;
    startPointer = globalPointer;
    startPanel = p->pos();
  }
  void Follow(QPoint globalPointer) {
    if (panel) panel->move(startPanel + (globalPointer - startPointer));
  }
  // True when a drag ended.
  bool End() {
    const bool was = !panel.isNull();
    panel = nullptr;
    return was;
  }
};

PanelDrag& Drag() {
  static PanelDrag drag;
  return drag;
}

// The graphic panel's place is kept, and the "Skript-Ende" message goes below it.
void GraphicPanelMoved(TForm2& f) {
  Editor.GraphicPanelLeft = f.Panel3->x();
  Editor.GraphicPanelTop = f.Panel3->y();
  Editor.MsgPosX = f.Panel3->x() - 5;
  Editor.MsgPosY = f.Panel3->y() + f.Panel3->height() + 50;
}

// The search panel has no mouse hooks of its own: its presses, moves and releases come here.
class SearchPanelMouse : public QObject {
 public:
  explicit SearchPanelMouse(TForm2* form)
      : QObject(form->Panel2), form_(form), panel_(form->Panel2) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != panel_) return false;
    const QEvent::Type t = e->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease)
      return false;
    auto* m = static_cast<QMouseEvent*>(e);
    switch (t) {
      case QEvent::MouseButtonPress:
        form_->Panel2MouseDown(m->button(), m->position().toPoint());
        return true;
      case QEvent::MouseMove:
        if (Drag().panel == panel_) Drag().Follow(m->globalPosition().toPoint());
        return true;
      case QEvent::MouseButtonRelease:
        if (Drag().panel == panel_) Drag().End();
        return true;
      default:
        return false;
    }
  }

 private:
  TForm2* form_;
  QWidget* panel_;
};

QString WorldNumber(double v) { return platform::text::Trim(platform::text::FormatFixed(v, 8, 2)); }

}  // namespace

void ConnectEditorEvents(TForm2* form) {
  form->RichEdit1->OnKeyUp = [form](QKeyEvent* e) {
    form->RichEdit1KeyUp(e->key(), e->modifiers());
    e->accept();
  };
  form->RichEdit1->OnMouseDown = [form](QMouseEvent*) {
    ShowCaretPosition(form->RichEdit1, form->Label2);
  };
  form->RichEdit3->OnKeyUp = [form](QKeyEvent* e) {
    form->RichEdit3KeyUp(e->key(), e->modifiers());
    e->accept();
  };
  form->Image1->OnMouseDown = [form](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
    form->Image1MouseDown(b, QPoint(x, y));
  };
  form->Image1->OnMouseMove = [form](Qt::KeyboardModifiers, int x, int y) {
    if (Drag().panel == form->Panel3) Drag().Follow(form->Image1->mapToGlobal(QPoint(x, y)));
  };
  form->Image1->OnMouseUp = [form](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    if (Drag().panel == form->Panel3 && Drag().End()) GraphicPanelMoved(*form);
  };
  form->Panel2->installEventFilter(new SearchPanelMouse(form));
}

}  // namespace tedit_u

void TForm2::Image1MouseDown(Qt::MouseButton button, QPoint pos) {
  using namespace tedit_u;
  if (button == Qt::LeftButton) return Drag().Begin(Panel3, Image1->mapToGlobal(pos));
  if (button != Qt::RightButton) return;
  const auto [x, y] = GraphPixelToWorld(pos.x(), pos.y());
  platform::dialogs::Get().MessageAt(
      QStringLiteral("P(") + WorldNumber(x) + QChar('/') + WorldNumber(y) + QChar(')'),
      Panel3->x() + pos.x(), Panel3->y() + pos.y());
}

void TForm2::Panel2MouseDown(Qt::MouseButton button, QPoint pos) {
  if (button == Qt::LeftButton) tedit_u::Drag().Begin(Panel2, Panel2->mapToGlobal(pos));
}

void TForm2::Label6Click() {
  tedit_u::GotoTextPosition(RichEdit1, 1, 1);
  RichEdit1->setFocus();
}

void TForm2::Label7Click() { tedit_u::ToggleGraphicPanel(*this, tedit_u::HelpMemo::Keep); }
