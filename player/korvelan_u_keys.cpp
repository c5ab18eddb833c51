// The main window's keys: every key release inside the window reaches TForm1::FormKeyUp first,
// which looks the key up in the table of the kind of show that is open.
#include "player/korvelan_u_keys.h"

#include "formula/ftools_u.h"
#include "formula/wtools_u.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_targets.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_askmode.h"
#include "player/korvelan_u_chess.h"
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u_fitpicture.h"
#include "player/korvelan_u_mathpage.h"
#include "player/korvelan_u_media.h"
#include "player/korvelan_u_pagecmd.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_slideshow.h"
#include "player/korvelan_u_textpage.h"
#include "player/korvelan_u_toolbar.h"
#include "player/korvelan_u_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

#include <optional>
#include <span>
#include <vector>

namespace korvelan_u {

namespace {

// A key held down: what it was at its press. Keys are told apart by their physical key, or by
// their key code where the platform reports no physical key (synthetic events).
struct PressedKey {
  quint32 scanCode = 0;
  int key = 0;
  Qt::KeyboardModifiers mods;
  bool numberSign = false;
};

bool IsNumberSignPress(const QKeyEvent* ke) {
  return ke->key() == Qt::Key_NumberSign || ke->text() == QStringLiteral("#") ||
         ke->nativeScanCode() == kNumberSignScanCode;
}

// Application-wide filter: a release that happens in the main window or one of its controls is
// handed to FormKeyUp once (a release travels up through the parents when a control ignores it),
// with the key and the modifiers of its press.
class KeyPreview : public QObject {
 public:
  explicit KeyPreview(TForm1* form) : QObject(form), form_(form) {}

  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() != QEvent::KeyRelease && ev->type() != QEvent::KeyPress) return false;
    if (!obj->isWidgetType()) return false;
    auto* ke = static_cast<QKeyEvent*>(ev);
    // X11 repeats a held key as press and release pairs: only the first press and the last
    // release count.
    if (ke->isAutoRepeat()) return false;
    auto* w = static_cast<QWidget*>(obj);
    if (w->window() != form_) return false;
    if (ev->type() == QEvent::KeyPress) {
      Remember(ke);
      return false;
    }
    // The same release handed on to the parent of its last receiver has been handled already.
    const bool propagated = ke == last_ && ke->timestamp() == lastTime_ && lastReceiver_ &&
                            lastReceiver_->parentWidget() == w;
    last_ = ke;
    lastTime_ = ke->timestamp();
    lastReceiver_ = w;
    if (propagated) return false;
    // A key pressed in another window (a box or the popup menu that the press closed) is that
    // window's: its release here does nothing.
    const std::optional<PressedKey> k = TakePress(ke);
    if (!k) return false;
    form_->FormKeyUp(k->numberSign ? int(Qt::Key_NumberSign) : k->key,
                     k->mods & ~Qt::KeypadModifier);
    return false;
  }

 private:
  bool Same(const PressedKey& p, const QKeyEvent* ke) const {
    return ke->nativeScanCode() != 0 ? p.scanCode == ke->nativeScanCode()
                                     : p.scanCode == 0 && p.key == ke->key();
  }

  void Remember(const QKeyEvent* ke) {
    const PressedKey p{ke->nativeScanCode(), ke->key(), ke->modifiers(), IsNumberSignPress(ke)};
    for (PressedKey& held : pressed_)
      if (Same(held, ke)) {
        held = p;
        return;
      }
    pressed_.push_back(p);
  }

  std::optional<PressedKey> TakePress(const QKeyEvent* ke) {
    for (auto it = pressed_.begin(); it != pressed_.end(); ++it)
      if (Same(*it, ke)) {
        const PressedKey p = *it;
        pressed_.erase(it);
        return p;
      }
    return std::nullopt;
  }

  TForm1* form_;
  std::vector<PressedKey> pressed_;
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
bool ScriptRunning() { return Show.AutoRunPageScript || MathRunTakesEsc(); }
bool UngradedExercise() { return Show.ExamMode && Show.ExerciseActive && !Show.PageGraded; }
bool BackLocked() { return Show.ExamMode || (!Show.AskFreeMode && !Show.AtMark); }
bool LockedExerciseAway() { return Show.FunctionsLocked && Show.ExerciseActive && !Show.AtMark; }
bool ExerciseOrPlotAway() { return (Show.ExerciseActive || Show.PlotOpen) && !Show.AtMark; }
bool BusyOrFirstQuestion() { return Busy() || (Show.AskMode && Show.PageIndex == 1); }
bool ExternalPlayerOn() { return Show.ExternalPlayer; }
bool ExerciseBuiltOrExternal() { return Show.ExerciseBuilt || Show.ExternalPlayer; }
bool NoBackSound() { return !Show.BackSoundPresent || Show.PageSoundOn || Page.ExternalDocOpen; }
bool ExamMode() { return Show.ExamMode; }
bool BusyOrDocument() { return Busy() || Page.ExternalDocOpen; }
// F9 away from a question mark: only in a free or normal show without exercise, plot or search.
bool GoToLocked() {
  if (Show.AtMark) return false;
  return (!Show.AskFreeMode && !Show.NormalMode) || (Show.FunctionsLocked && Show.ExerciseActive) ||
         Show.ExerciseActive || Show.PlotOpen || Show.SearchMode;
}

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

void VideoSizeKey(TForm1&) {
  if (Show.VideoSizeMode == 1) {
    Show.VideoSizeMode = 2;
    Message(VideoSizeAltText);
  } else if (Show.VideoSizeMode == 2) {
    Show.VideoSizeMode = 1;
    Message(VideoSizeOriginalText);
  }
}

void VideoBorderKey(TForm1&) {
  Show.VideoBorder = !Show.VideoBorder;
  Message(Show.VideoBorder ? VideoBorderOnText : VideoBorderOffText);
}

void FullSizeKey(TForm1& form) {
  Show.ImageLarger = !Show.ImageLarger;
  FitAndCentreImage(form.Image1, Show.ImageLarger);
}

void CaptionsKey(TForm1&) {
  Show.CaptionsOn = !Show.CaptionsOn;
  Message(Show.CaptionsOn ? CaptionsOnText : CaptionsOffText);
}

void ToolbarKey(TForm1& form) {
  if (form.Panel1->isHidden()) {
    form.Panel1->raise();
    form.Panel1->show();
  } else {
    form.Panel1->hide();
  }
}

void BackSoundKey(TForm1&) {
  Keys.BackSoundStopped = !Keys.BackSoundStopped;
  Media.BackSoundEnabled = !Media.BackSoundEnabled;
  if (Keys.BackSoundStopped)
    StopMedia();
  else
    PlayMedia(PageCommands.BackSoundName);
  Message(Media.BackSoundEnabled ? BackSoundOnText : BackSoundOffText);
}

void ExternalPlayerKey(TForm1&) {
  Show.ExternalPlayer = !Show.ExternalPlayer;
  Message(Show.ExternalPlayer ? ExternalPlayerOnText : ExternalPlayerOffText);
}

void WipeFactorKey(TForm1&) {
  const QString answer = platform::dialogs::Get().Input(WipeFactorCaption, WipeFactorPrompt,
                                                        QString::number(Effects.WipeStepFactor));
  const std::optional<int> v = platform::text::TextToInt(platform::text::Trim(answer));
  if (v && *v >= 1 && *v <= 3) Effects.WipeStepFactor = *v;
}

void GraphicFontKey(int screenHeight, int bonus, const QString& message) {
  tedit_u::Graphic.LargeScreenHeight = screenHeight;
  tedit_u::Graphic.LargeFontBonus = bonus;
  // The script graphic draws with them from the next text on.
  tedit_u::TakeGraphicFontSettings();
  Message(message);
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

// The keys of an open picture show, in the order they are tested. A key that passes the window
// guards and its row's modifiers checks the row's guards in order, then acts.
const KeyRow kKeys[] = {
    // "#" on a German keyboard, with any modifiers.
    {Qt::Key_NumberSign, Mods::Any, {{Locked, &LockedText}}, ToggleEffectsPanel},
    {Qt::Key_Alt, Mods::Any, {{ExternalPlayerOn, nullptr}}, VideoSizeKey},
    {Qt::Key_V, Mods::Any, {{ExerciseBuiltOrExternal, nullptr}}, VideoBorderKey},
    {Qt::Key_Escape, Mods::Any, {{ScriptRunning, &kProcessCancelled}}, EndShow},
    {Qt::Key_H, Mods::CtrlOnly, {}, [](TForm1&) { SetWindowFrameMode(false); }},
    {Qt::Key_T, Mods::CtrlOnly, {}, [](TForm1&) { SetWindowFrameMode(true); }},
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
    {Qt::Key_F1,
     Mods::ShiftOnly,
     {{Locked, &LockedText},
      {TransitionsOn, &TransitionsOffF2Text},
      {SlideShowRunning, &ShowStopFirstText}},
     FullSizeKey},
    {Qt::Key_F2, Mods::Plain, {}, [](TForm1&) { AskAllParameters(); }},
    {Qt::Key_F2, Mods::ShiftOnly, {}, [](TForm1&) { AskTransition(); }},
    // The slide-show menu, exactly as [~] opens it.
    {Qt::Key_F3, Mods::Plain, {}, [](TForm1&) { OpenSlideShowMenu(); }},
    {Qt::Key_F3, Mods::ShiftOnly, {{Locked, &LockedText}}, [](TForm1&) { AskSlideInterval(); }},
    {Qt::Key_F4, Mods::Plain, {{Locked, &LockedText}}, CaptionsKey},
    {Qt::Key_F4, Mods::ShiftOnly, {{Locked, &LockedText}}, ToolbarKey},
    {Qt::Key_F5, Mods::Plain, {{NoBackSound, nullptr}}, BackSoundKey},
    {Qt::Key_F6, Mods::Plain, {}, [](TForm1&) { StartVolumeControl(); }},
    {Qt::Key_F7, Mods::Plain, {}, [](TForm1&) { ToggleMediaPanel(); }},
    {Qt::Key_F8, Mods::Plain, {}, ExternalPlayerKey},
    {Qt::Key_F9,
     Mods::Plain,
     {{ExamMode, &ExamModeText},
      {SlideShowRunning, &SlideShowRunningText},
      {BusyOrDocument, nullptr},
      {GoToLocked, &LockedText}},
     [](TForm1&) { GoToPageKey(); }},
    // Plain F11 does nothing; Shift+F11 sets the frame delay of the zooms.
    {Qt::Key_F11, Mods::Plain, {}, [](TForm1&) {}},
    {Qt::Key_F11, Mods::ShiftOnly, {}, [](TForm1&) { AskEffectStepDelay(); }},
    {Qt::Key_F11, Mods::CtrlOnly, {}, WipeFactorKey},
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

// The keys of a question show; no other key acts there (Esc does not close it).
const KeyRow kQuestionKeys[] = {
    {Qt::Key_F6, Mods::Plain, {}, [](TForm1&) { StartVolumeControl(); }},
    {Qt::Key_F10, Mods::Plain, {}, [](TForm1&) { GraphicFontKey(1024, 2, GraphicFontNormalText); }},
    {Qt::Key_F10,
     Mods::CtrlOnly,
     {},
     [](TForm1&) { GraphicFontKey(512, 4, GraphicFontLargerText); }},
    {Qt::Key_F11, Mods::CtrlOnly, {}, [](TForm1&) { AskFontSizeChange(); }},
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

bool MathPageTakesKey(int key, Qt::KeyboardModifiers shift) {
  if (!Page.MathPageKeysActive) return false;
  shift &= ~Qt::KeypadModifier;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F11 && ModsMatch(Mods::Plain, shift)) return true;
  return key == Qt::Key_F11 && shift == Qt::ShiftModifier;
}

void InstallKeyPreview(TForm1* form) { qApp->installEventFilter(new KeyPreview(form)); }

void StartVolumeControl() {
  wtools_u::InitVolumeControlExe();
  if (wtools_u::VolumeControlExe.isEmpty()) return;
  ftools_u::ShellExec(wtools_u::VolumeControlExe, QString(), QString(), 1);
}

void ToggleMediaPanel() {
  if (Show.ExternalPlayer || Show.SlideShowOn) return;
  if (!Show.PageSoundOn && !Page.ExternalDocOpen) return;
  if (wtools_u::IsWindowsVersion5() && IsWmvName(Page.PageFileName)) return;
  Show.InternalPlayerShown = !Show.InternalPlayerShown;
  if (Show.InternalPlayerShown) {
    Form1->Panel3->raise();
    Form1->Panel3->show();
  } else {
    Form1->Panel3->lower();
    Form1->Panel3->hide();
  }
}

}  // namespace korvelan_u

using namespace korvelan_u;

void TForm1::FormKeyUp(int key, Qt::KeyboardModifiers shift) {
  shift &= ~Qt::KeypadModifier;
  // An active math page runs these keys itself; the table must not also open its dialogs.
  if (MathPageTakesKey(key, shift)) return;
  if (Show.ChessMode) {
    RunKey(kChessKeys, *this, key, shift);
    return;
  }
  if (!Show.ShowActive) return;
  RunKey(
      Show.AskFilePresent ? std::span<const KeyRow>(kQuestionKeys) : std::span<const KeyRow>(kKeys),
      *this, key, shift);
}
