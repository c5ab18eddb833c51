// The main window's keys: every key release inside the window reaches TForm1::FormKeyUp first,
// which looks the key up in the table of the kind of show that is open.
#include "player/korvelan_u.h"

#include "platform/dialogs.h"
#include "player/korvelan_u_askmode.h"
#include "player/korvelan_u_chess.h"
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u_keys.h"
#include "player/korvelan_u_later.h"
#include "player/korvelan_u_pagecmd.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_slideshow.h"
#include "player/korvelan_u_textpage.h"
#include "player/korvelan_u_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

#include <span>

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

const QString kProcessCancelled = QStringLiteral("Prozess abgebrochen !");

void Message(const QString& text) { platform::dialogs::Get().Message(text); }

// One check before a key acts: when `blocks` holds, the key does nothing more, showing `message`
// when it has one.
struct Guard {
  bool (*blocks)();
  const QString* message;
};

// Checks the guards in order up to the first empty one; true when one of them blocks.
bool Blocked(std::span<const Guard> guards) {
  for (const Guard& g : guards) {
    if (!g.blocks) break;
    if (!g.blocks()) continue;
    if (g.message) Message(*g.message);
    return true;
  }
  return false;
}

bool Busy() { return Page.CommandPending || Page.AnimPending; }
bool Locked() { return Show.FunctionsLocked; }
bool SlideShowRunning() { return Show.SlideShowOn; }
bool NotStandardFormat() { return Show.ImageFormat != 0; }
bool TransitionsOn() { return Show.TransitionOn; }
bool ScriptRunning() { return Show.AutoRunPageScript; }
bool UngradedExercise() { return Show.ExamMode && Show.ExerciseActive && !Show.PageGraded; }
bool BackLocked() { return Show.ExamMode || (!Show.AskFreeMode && !Show.AtMark); }
bool LockedExerciseAway() { return Show.FunctionsLocked && Show.ExerciseActive && !Show.AtMark; }
bool ExerciseOrPlotAway() { return (Show.ExerciseActive || Show.PlotOpen) && !Show.AtMark; }
bool BusyOrFirstQuestion() { return Busy() || (Show.AskMode && Show.PageIndex == 1); }

// No key of the tables acts in these states: the chess keys belong to the board's move list, or
// no show is open. A question show has its own table (Esc does not close it).
bool ChessKeys() { return Show.ChessMode; }
bool NoShow() { return !Show.ShowActive; }
bool QuestionShow() { return Show.AskFilePresent; }
constexpr Guard kWindowGuards[] = {{ChessKeys, nullptr}, {NoShow, nullptr}};

// The brightness and contrast panel opens only on a standard page without a running effect.
constexpr Guard kPanelGuards[] = {{Busy, nullptr},
                                  {NotStandardFormat, &StandardFormatFirstText},
                                  {TransitionsOn, &TransitionsOffFirstText},
                                  {SlideShowRunning, &SlideShowRunningText}};

void HidePanel2(TForm1& form) { form.Panel2->hide(); }

// "#": closes the text page, then shows or hides the brightness and contrast panel with its
// counters at 0.
void ToggleEffectsPanel(TForm1& form) {
  HideTextPage();
  Show.TextPageShown = false;
  if (Blocked(kPanelGuards)) return;
  form.Panel2->raise();
  form.Panel2->setVisible(form.Panel2->isHidden());
  Effects.Brightness = Effects.Contrast = 0;
  form.Label14->setText(QStringLiteral("0"));
  form.Label18->setText(QStringLiteral("0"));
}

void EndShow(TForm1& form) {
  HidePanel2(form);
  CloseShow();
}

void PageForward(TForm1& form) {
  Show.InternalPlayerShown = false;
  form.Memo7->hide();
  HidePanel2(form);
  NextPage();
}

void PageBack(TForm1& form) {
  Show.InternalPlayerShown = false;
  Show.MathHelpShown = false;
  form.Memo7->hide();
  HidePanel2(form);
  PrevPage();
}

// Which modifier sets a row takes (the keypad flag is removed before the look-up): any, exactly
// {Ctrl}, exactly {Shift}, or plain (neither exactly {Ctrl} nor exactly {Shift}).
enum class Mods { Any, CtrlOnly, ShiftOnly, Plain };

constexpr int kMaxGuards = 5;

struct KeyRow {
  int key;
  Mods mods;
  Guard guards[kMaxGuards];  // checked in order; a row uses the first ones, the rest are empty
  void (*action)(TForm1& form);
};

// The keys of an open show. A key that passes the window guards and its row's modifiers checks
// the row's guards in order, then acts.
const KeyRow kKeys[] = {
    // "#" on a German keyboard, with any modifiers.
    {Qt::Key_NumberSign, Mods::Any, {{Locked, &LockedText}}, ToggleEffectsPanel},
    {Qt::Key_Escape, Mods::Any, {{ScriptRunning, &kProcessCancelled}}, EndShow},
    {Qt::Key_F1,
     Mods::CtrlOnly,
     {{UngradedExercise, &GradeFirstText}, {Busy, nullptr}},
     PageForward},
    {Qt::Key_F2,
     Mods::CtrlOnly,
     {{BackLocked, &LockedText},
      {SlideShowRunning, &SlideShowRunningText},
      {LockedExerciseAway, &LockedText},
      {ExerciseOrPlotAway, &LockedText},
      {BusyOrFirstQuestion, nullptr}},
     PageBack},
    {Qt::Key_F3, Mods::CtrlOnly, {{Locked, &LockedText}}, EndShow},
    // The settings dialogs of the slide show and the transitions.
    {Qt::Key_F1, Mods::Plain, {}, [](TForm1&) { AskImageFormat(); }},
    {Qt::Key_F2, Mods::Plain, {}, [](TForm1&) { AskAllParameters(); }},
    {Qt::Key_F2, Mods::ShiftOnly, {}, [](TForm1&) { AskTransition(); }},
    {Qt::Key_F3, Mods::ShiftOnly, {{Locked, &LockedText}}, [](TForm1&) { AskSlideInterval(); }},
    // The frame delay of the zooms.
    {Qt::Key_F11, Mods::ShiftOnly, {}, [](TForm1&) { AskEffectStepDelay(); }},
};

// Chess shows have keys of their own, and only while the move list is shown for a recording or
// a started replay.
bool ChessListAway() {
  return Form1->RichEdit7->isHidden() || !(Show.ChessRecordMode || Show.ChessGameStarted);
}
bool ChessWindowFixed() { return !Chess.ChessWindowSwitchable; }

void ChessFieldTableKey(TForm1&) { ToggleChessFieldTable(); }

// F2: the normal window and the full screen in turn (after [~] or [M] chose a game).
void ChessWindowKey(TForm1&) {
  Chess.ChessWindowNormal = !Chess.ChessWindowNormal;
  if (Chess.ChessWindowNormal)
    SetNormalWindow();
  else
    SetFullScreenNoBorder();
}

const KeyRow kChessKeys[] = {
    {Qt::Key_F1, Mods::Plain, {{ChessListAway, nullptr}}, ChessFieldTableKey},
    {Qt::Key_F2,
     Mods::Plain,
     {{ChessListAway, nullptr}, {ChessWindowFixed, nullptr}},
     ChessWindowKey},
};

void FontSizeChange(TForm1&) { AskFontSizeChange(); }

// The keys of a question show.
const KeyRow kQuestionKeys[] = {
    {Qt::Key_F11, Mods::CtrlOnly, {}, FontSizeChange},
};

bool ModsMatch(Mods mods, Qt::KeyboardModifiers shift) {
  switch (mods) {
    case Mods::Any:
      return true;
    case Mods::CtrlOnly:
      return shift == Qt::ControlModifier;
    case Mods::ShiftOnly:
      return shift == Qt::ShiftModifier;
    case Mods::Plain:  // neither exactly Ctrl nor exactly Shift
      return shift != Qt::ControlModifier && shift != Qt::ShiftModifier;
  }
  return false;
}

void RunKey(std::span<const KeyRow> rows, TForm1& form, int key, Qt::KeyboardModifiers shift) {
  for (const KeyRow& row : rows) {
    if (row.key != key || !ModsMatch(row.mods, shift)) continue;
    if (Blocked(row.guards)) return;
    row.action(form);
    return;
  }
}

}  // namespace

void InstallKeyPreview(TForm1* form) { qApp->installEventFilter(new KeyPreview(form)); }

}  // namespace korvelan_u

using namespace korvelan_u;

void TForm1::FormKeyUp(int key, Qt::KeyboardModifiers shift) {
  if (Show.ChessMode) {
    RunKey(kChessKeys, *this, key, shift);
    return;
  }
  if (Blocked(kWindowGuards)) return;
  RunKey(QuestionShow() ? std::span<const KeyRow>(kQuestionKeys) : std::span<const KeyRow>(kKeys),
         *this, key, shift);
}
