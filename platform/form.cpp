#include "platform/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>
#include <QWindow>

namespace platform {

namespace {

// The window a modal window is opened over: the active one, else a visible topmost one (the
// player during a show); null when there is none.
QWidget* OwnerFor(const QWidget* form) {
  QWidget* active = QApplication::activeWindow();
  if (active && active != form) return active;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != form && !w->isHidden() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
      return w;
  return nullptr;
}

std::function<void(const QString&)>& LifeObserver() {
  static std::function<void(const QString&)> observer;
  return observer;
}
void Tell(const QString& event) {
  if (LifeObserver()) LifeObserver()(event);
}
}  // namespace

Form::Form(const QString& name, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(name);
  Tell(QStringLiteral("construct ") + name);
}

void Form::RunFormCreate() {
  Tell(QStringLiteral("create ") + objectName());
  FormCreate();
}

void Form::SetLifeObserver(std::function<void(const QString&)> observer) {
  LifeObserver() = std::move(observer);
}

int Form::ShowModal() {
  if (loop_) return mrNone;
  modalResult_ = mrNone;
  setWindowModality(Qt::ApplicationModal);
  // Transient for the window it is opened over: a window manager would otherwise stack it below
  // the topmost player, where nobody can see or close it.
  if (QWidget* owner = OwnerFor(this)) {
    winId();
    owner->winId();
    windowHandle()->setTransientParent(owner->windowHandle());
  }
  show();
  raise();
  activateWindow();
  QEventLoop loop;
  loop_ = &loop;
  if (isVisible()) loop.exec(QEventLoop::DialogExec);
  loop_ = nullptr;
  setWindowModality(Qt::NonModal);
  if (!isHidden()) hide();
  return modalResult_;
}

void Form::Close() { close(); }

void Form::SetModalResult(int r) {
  modalResult_ = r;
  if (r != mrNone && loop_) close();
}

void Form::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!e->spontaneous()) FormActivate();
}

void Form::closeEvent(QCloseEvent* e) {
  bool canClose = true;
  FormCloseQuery(canClose);
  if (!canClose) {
    e->ignore();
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
