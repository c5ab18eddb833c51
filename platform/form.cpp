/*
 * Takes windows through creation, showing and closing, and ties a new window to the one it opens
 * over. ShowModal looks up that owner, shows the window and waits in a local event loop, which
 * closeEvent ends. loop_ is set only around that wait, so it tells a modal close from a plain one.
 * A result set during the wait closes the window and is what ShowModal returns, unless
 * FormCloseQuery refuses.
 */
#include "platform/form.h"

#include "platform/richtext/text_lines.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QShowEvent>
#include <QWindow>

namespace platform {

namespace {

std::function<void(const QString&)>& LifeObserver() {
  static std::function<void(const QString&)> observer;
  return observer;
}
void Tell(const QString& event) {
  if (LifeObserver()) LifeObserver()(event);
}

bool Usable(const QWidget* w, const QWidget* except) {
  return w && w != except && w->isWindow() && w->isVisible() &&
         !w->windowFlags().testFlag(Qt::ToolTip) && !w->windowFlags().testFlag(Qt::Popup);
}

// The classic buttons are pressed by Enter as well as by Space; Qt's only by Space outside
// dialogs. One application-wide filter presses a focused button of a window on Enter.
class EnterPressesButton : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() != QEvent::KeyPress) return false;
    auto* ke = static_cast<QKeyEvent*>(ev);
    if (ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter) return false;
    // Enter on the number pad carries KeypadModifier, so that one is let through; a held key must
    // not click repeatedly.
    if (ke->isAutoRepeat() || ke->modifiers() & ~Qt::KeypadModifier) return false;
    auto* button = qobject_cast<QAbstractButton*>(obj);
    if (!button || !button->hasFocus() || !button->isEnabled()) return false;
    // Dialogs press their own default button.
    if (qobject_cast<QDialog*>(button->window())) return false;
    button->click();
    return true;
  }
};

void InstallEnterPressesButton() {
  static QObject* filter = nullptr;
  if (filter || !qApp) return;
  filter = new EnterPressesButton(qApp);
  qApp->installEventFilter(filter);
}

}  // namespace

QWidget* OwnerWindow(const QWidget* except) {
  if (QWidget* m = QApplication::activeModalWidget(); Usable(m, except)) return m;
  if (QWidget* a = QApplication::activeWindow(); Usable(a, except)) return a;
  QWidget* any = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!Usable(w, except)) continue;
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return w;
    if (!any) any = w;
  }
  return any;
}

void StackAboveOwner(QWidget* window) {
  if (!window || !window->isWindow()) return;
  QWidget* owner = OwnerWindow(window);
  if (!owner) return;
  // Matched in both directions: a window marked topmost loses the mark when its owner is not.
  const bool onTop = owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  // Changing the flags hides the window; it is not shown yet here.
  if (onTop != window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  window->winId();  // makes the native windows, so the window can name its transient parent
  owner->winId();
  if (window->windowHandle() && owner->windowHandle())
    window->windowHandle()->setTransientParent(owner->windowHandle());
}

Form::Form(const QString& name, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(name);
  InstallEnterPressesButton();
  Tell(QStringLiteral("construct ") + name);
}

// Told before the handler runs, so windows made inside FormCreate are recorded after this one.
void Form::RunFormCreate() {
  Tell(QStringLiteral("create ") + objectName());
  FormCreate();
}

void Form::SetLifeObserver(std::function<void(const QString&)> observer) {
  LifeObserver() = std::move(observer);
}

int Form::ShowModal() {
  // A second call during a modal run returns at once and leaves the running loop alone.
  if (loop_) return mrNone;
  richtext::TextLines::FlushAllPending();
  modalResult_ = mrNone;
  setWindowModality(Qt::ApplicationModal);
  // Above the topmost main window, with or without a window manager.
  StackAboveOwner(this);
  show();
  raise();
  activateWindow();
  QEventLoop loop;
  loop_ = &loop;
  // show() runs FormActivate while loop_ is still null. If that handler closes the window,
  // closeEvent has no loop to quit, and exec would wait for a close that has already happened.
  if (isVisible()) loop.exec(QEventLoop::DialogExec);
  loop_ = nullptr;
  setWindowModality(Qt::NonModal);
  if (!isHidden()) hide();
  return modalResult_;
}

void Form::Close() { close(); }

void Form::SetModalResult(int r) {
  // Stored before closing, because closeEvent turns mrNone into mrCancel: mrOk comes back as 1, a
  // close by the window frame as 2.
  modalResult_ = r;
  if (r != mrNone && loop_) close();
}

void Form::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Spontaneous show events come from the window system, such as restoring a minimised window, and
  // do not count as activation.
  if (!e->spontaneous()) FormActivate();
}

void Form::closeEvent(QCloseEvent* e) {
  bool canClose = true;
  FormCloseQuery(canClose);
  if (!canClose) {
    e->ignore();
    // Drops the refused result, so a later close by the frame gives mrCancel and not an old mrOk.
    modalResult_ = mrNone;
    return;
  }
  FormClose();
  e->accept();
  if (loop_) {
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    loop_->quit();
  }
}

}  // namespace platform
