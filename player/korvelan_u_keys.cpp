// The main window's keys: every key release inside the window reaches TForm1::FormKeyUp first,
// which looks the key up in the table of the kind of show that is open.
#include "player/korvelan_u.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

namespace korvelan_u {

namespace {

// Application-wide filter: a release that happens in the main window or one of its controls is
// handed to FormKeyUp once (a release travels up through the parents when a control ignores it).
class KeyPreview : public QObject {
 public:
  explicit KeyPreview(TForm1* form) : QObject(form), form_(form) {}

  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() != QEvent::KeyRelease || !obj->isWidgetType()) return false;
    auto* ke = static_cast<QKeyEvent*>(ev);
    if (ke->isAutoRepeat()) return false;
    auto* w = static_cast<QWidget*>(obj);
    if (w->window() != form_) return false;
    // The same release handed on to the parent of its last receiver has been handled already.
    const bool propagated = ke == last_ && ke->timestamp() == lastTime_ && lastReceiver_ &&
                            lastReceiver_->parentWidget() == w;
    last_ = ke;
    lastTime_ = ke->timestamp();
    lastReceiver_ = w;
    if (propagated) return false;
    form_->FormKeyUp(ke->key(), ke->modifiers() & ~Qt::KeypadModifier);
    return false;
  }

 private:
  TForm1* form_;
  const QKeyEvent* last_ = nullptr;
  quint64 lastTime_ = 0;
  QPointer<QWidget> lastReceiver_;
};

const QString kLocked = QStringLiteral("Funktion gesperrt !");

bool Busy() { return CommandPending || AnimPending; }

void Message(const QString& text) { platform::dialogs::Get().Message(text); }

}  // namespace

void InstallKeyPreview(TForm1* form) { qApp->installEventFilter(new KeyPreview(form)); }

}  // namespace korvelan_u

using namespace korvelan_u;

void TForm1::FormKeyUp(int key, Qt::KeyboardModifiers shift) {
  const bool ctrl = shift == Qt::ControlModifier;
  if (ChessMode) return;  // the chess keys belong to the board's move list
  if (!ShowActive) return;
  if (AskFilePresent) return;  // no navigation key acts in a question show, not even Esc

  if (key == Qt::Key_NumberSign) {  // "#" on a German keyboard, with any modifiers
    if (FunctionsLocked) return Message(kLocked);
    HideTextPage();
    TextPageShown = false;
    if (Busy()) return;
    if (ImageFormat != 0) return Message(QStringLiteral("Zuerst Standard-Format setzen ... "));
    if (TransitionOn) return Message(QStringLiteral("Zuerst die Blenden ausschalten ... "));
    if (SlideShowOn) return Message(QStringLiteral("Zuerst die Slideshow mit [~] anhalten ..."));
    CreateEffectControls();
    Panel2->raise();
    Panel2->setVisible(Panel2->isHidden());
    Brightness = Contrast = 0;
    Label14->setText(QStringLiteral("0"));
    Label18->setText(QStringLiteral("0"));
    return;
  }

  switch (key) {
    case Qt::Key_Escape:
      if (AutoRunPageScript) {
        Message(QStringLiteral("Prozess abgebrochen !"));
        return;
      }
      if (Panel2) Panel2->hide();
      CloseShow();
      return;
    case Qt::Key_F1:
      if (!ctrl) return;
      if (ExamMode && ExerciseActive && !PageGraded) {
        Message(QStringLiteral("Zuerst <<Bewerten>> ausführen!"));
        return;
      }
      if (Busy()) return;
      InternalPlayerShown = false;
      if (Memo7) Memo7->hide();
      if (Panel2) Panel2->hide();
      NextPage();
      return;
    case Qt::Key_F2:
      if (!ctrl) return;
      if (ExamMode || (!AskFreeMode && !AtMark)) return Message(kLocked);
      if (SlideShowOn) return Message(QStringLiteral("Zuerst die Slideshow mit [~] anhalten ..."));
      if (FunctionsLocked && ExerciseActive && !AtMark) return Message(kLocked);
      if ((ExerciseActive || PlotOpen) && !AtMark) return Message(kLocked);
      if (Busy() || (AskMode && PageIndex == 1)) return;
      InternalPlayerShown = false;
      MathHelpShown = false;
      if (Memo7) Memo7->hide();
      if (Panel2) Panel2->hide();
      PrevPage();
      return;
    case Qt::Key_F3:
      if (!ctrl) return;
      if (FunctionsLocked) return Message(kLocked);
      if (Panel2) Panel2->hide();
      CloseShow();
      return;
    default:
      return;
  }
}
