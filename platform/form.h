#pragma once
// The base of every window of the system: a top-level widget with the classic form life cycle.
//
// - Construction builds the controls; FormCreate() runs after the global pointer is assigned
//   (the program block calls it), so handlers may reach other windows.
// - ShowModal() opens the window application-modal, transient for the window it is opened over
//   (so it stands above a topmost window), and returns its ModalResult when it closes.
// - FormActivate() runs each time the window is shown; FormClose() on every way of closing
//   (Close(), the window frame, the end of a modal run).
// - Neither Esc nor Enter does anything by themselves (unlike QDialog): windows handle keys in
//   their own handlers.

#include <QEventLoop>
#include <QString>
#include <QWidget>

#include <functional>

namespace platform {

enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

// The window that a new box or window belongs to: the active modal window, else the active
// window, else the visible top-level window that stays on top (the main window during a show),
// else any visible top-level window; never `except`. Null when no window is shown.
QWidget* OwnerWindow(const QWidget* except = nullptr);

// Makes the top-level `window` transient for its owner and, when the owner stays on top, keeps
// it on top too, so that a window manager stacks it above the owner. Call before showing it.
void StackAboveOwner(QWidget* window);

class Form : public QWidget {
  Q_OBJECT
 public:
  // `name` is the window's global name ("Form1"), kept as its object name.
  explicit Form(const QString& name, QWidget* parent = nullptr);

  // The creation handler; the program block calls it through RunFormCreate.
  virtual void FormCreate() {}
  void RunFormCreate();

  // Told "construct Form1", "create Form1", ... as they happen (tests record the order);
  // an empty function stops it.
  static void SetLifeObserver(std::function<void(const QString&)> observer);

  int ShowModal();
  void Close();
  bool Modal() const { return loop_ != nullptr; }

  int ModalResultValue() const { return modalResult_; }
  // Setting a result other than mrNone ends a modal run, as the classic form does.
  void SetModalResult(int r);

  // The classic Visible flag: set by Show/Hide, true for a never-shown window's visible controls.
  bool Visible() const { return !isHidden(); }

 protected:
  virtual void FormActivate() {}
  // `canClose` may be set to false to keep the window open.
  virtual void FormCloseQuery(bool& canClose) { (void)canClose; }
  virtual void FormClose() {}

  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  QEventLoop* loop_ = nullptr;
  int modalResult_ = mrNone;
};

}  // namespace platform
