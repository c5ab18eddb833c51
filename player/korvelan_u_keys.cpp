// The main window's keys: every key release inside the window reaches TForm1::FormKeyUp first,
// which looks the key up in the table of the kind of show that is open.
#include "player/korvelan_u.h"

#include "platform/dialogs.h"
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u_keys.h"
#include "player/korvelan_u_later.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"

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

bool Busy() { return Page.CommandPending || Page.AnimPending; }

void Message(const QString& text) { platform::dialogs::Get().Message(text); }

}  // namespace

void InstallKeyPreview(TForm1* form) { qApp->installEventFilter(new KeyPreview(form)); }

}  // namespace korvelan_u

using namespace korvelan_u;

void TForm1::FormKeyUp(int key, Qt::KeyboardModifiers shift) {
  const bool ctrl = shift == Qt::ControlModifier;
  if (Show.ChessMode) return;  // the chess keys belong to the board's move list
  if (!Show.ShowActive) return;
  if (Show.AskFilePresent) return;  // no navigation key acts in a question show, not even Esc

  if (key == Qt::Key_NumberSign) {  // "#" on a German keyboard, with any modifiers
    if (Show.FunctionsLocked) return Message(kLocked);
    HideTextPage();
    Show.TextPageShown = false;
    if (Busy()) return;
    if (Show.ImageFormat != 0) return Message(QStringLiteral("Zuerst Standard-Format setzen ... "));
    if (Show.TransitionOn) return Message(QStringLiteral("Zuerst die Blenden ausschalten ... "));
    if (Show.SlideShowOn)
      return Message(QStringLiteral("Zuerst die Slideshow mit [~] anhalten ..."));
    CreateEffectControls();
    Panel2->raise();
    Panel2->setVisible(Panel2->isHidden());
    Effects.Brightness = Effects.Contrast = 0;
    Label14->setText(QStringLiteral("0"));
    Label18->setText(QStringLiteral("0"));
    return;
  }

  switch (key) {
    case Qt::Key_Escape:
      if (Show.AutoRunPageScript) {
        Message(QStringLiteral("Prozess abgebrochen !"));
        return;
      }
      if (Panel2) Panel2->hide();
      CloseShow();
      return;
    case Qt::Key_F1:
      if (!ctrl) return;
      if (Show.ExamMode && Show.ExerciseActive && !Show.PageGraded) {
        Message(QStringLiteral("Zuerst <<Bewerten>> ausführen!"));
        return;
      }
      if (Busy()) return;
      Show.InternalPlayerShown = false;
      if (Memo7) Memo7->hide();
      if (Panel2) Panel2->hide();
      NextPage();
      return;
    case Qt::Key_F2:
      if (!ctrl) return;
      if (Show.ExamMode || (!Show.AskFreeMode && !Show.AtMark)) return Message(kLocked);
      if (Show.SlideShowOn)
        return Message(QStringLiteral("Zuerst die Slideshow mit [~] anhalten ..."));
      if (Show.FunctionsLocked && Show.ExerciseActive && !Show.AtMark) return Message(kLocked);
      if ((Show.ExerciseActive || Show.PlotOpen) && !Show.AtMark) return Message(kLocked);
      if (Busy() || (Show.AskMode && Show.PageIndex == 1)) return;
      Show.InternalPlayerShown = false;
      Show.MathHelpShown = false;
      if (Memo7) Memo7->hide();
      if (Panel2) Panel2->hide();
      PrevPage();
      return;
    case Qt::Key_F3:
      if (!ctrl) return;
      if (Show.FunctionsLocked) return Message(kLocked);
      if (Panel2) Panel2->hide();
      CloseShow();
      return;
    default:
      return;
  }
}
