#pragma once
// The run loop: RunScript takes the script text line by line from the caret line, handles the
// control words that steer a run (pauses, jumps, conditions, waits, the formula texts, pages)
// and hands every other line to ExecuteScriptLine, until "end.", the end of the text, "exit" or
// an abort. The boxes, the input dialogs and the graphic belong to the windows; they plug into
// RunHooks. Unset hooks show nothing, take no input and return "not taken".

#include "mathscript/core/tedit_u_scripttext.h"
#include "platform/keys.h"

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace tedit_u {

inline constexpr int kPageMarks = 101;

// What a run worked out from its script text: which lines hold a page mark "pag(0)" and where
// the labels asked for stand. Kept while the text's change count stays; after a single
// replaced line only that line is looked at again, after any other change it is built anew.
struct ScriptTextIndex {
  std::optional<quint64> Changes;  // the change count it was built at; nothing: not built
  quint64 Build = 0;               // a number of its own for each build, 0 before the first
  std::vector<char> PageMarkLines;
  std::vector<char> UnderscoreLines;  // the lines holding a "_", which every label begins with
  int PageMarkCount = 0;
  // The labels asked for: "_" + name and the first line from the run's start line holding
  // it, -1 for none, kLabelUnknown when that line was replaced (looked for again when asked).
  struct Label {
    QString name;
    int line = -1;
  };
  static constexpr int kLabelUnknown = -2;
  std::vector<Label> Labels;
  QHash<QString, int> LabelPlaces;  // name -> its entry in Labels
};

struct RunLoopState {
  std::array<int, kPageMarks> PageLineIndex{};
  QString StoredFun1;
  QString StoredFun2;
  int PrintedGraphicNo = 0;
  // Set by the player: while either is set, a run keeps the variables a..z.
  bool AutoRunPageScript = false;
  bool PageHasScriptMark = false;
  // True from the start of RunScript until it returns; a second RunScript meanwhile (a key of
  // the player's math page during a pause or a wait) is refused.
  bool RunActive = false;
  // Within a run: the caret's line at the start and the line in hand.
  int StartLine = 0;
  int Line = 0;
  // The line the caret goes to. The text's caret is moved when the run lets the windows show
  // it (before a box, a dialog or a wait) and when it ends, since nothing repaints between.
  int CaretLine = 0;
  ScriptTextIndex Index;
};
inline RunLoopState RunLoop;

// What the run needs from the windows.
struct RunHookState {
  // The modal message box of pauses and of "Abbruch: Fehler 1".
  std::function<void(const QString& text)> ShowEscMessage;
  // The input statements; each returns whether the input was taken and sets AbortRequested on
  // Esc (InputCancelled on an empty intex answer).
  std::function<bool(const QString& args)> ScriptSelect;
  std::function<bool(const QString& args)> ScriptInputVars;
  std::function<bool(const QString& args)> ScriptInputPoints2D;
  std::function<bool(const QString& args)> ScriptInputPoints3D;
  std::function<void(const QString& args)> InputFunTex1;
  std::function<void(const QString& args)> InputFunTex2;
  // The graphic: cleared after an aborted input, printed or saved with F5 after a pause.
  std::function<void()> ClearGraphic;
  std::function<bool()> GraphicVisible;
  std::function<void()> PrintOrSaveGraphic;
  // Prepares the graphic's font style and mirror picture at the start of a run.
  std::function<void()> PrepareGraphic;
  // The key state of Esc, F2 and F5 (down now or pressed since the last query). Unset, the
  // platform's key monitor answers.
  std::function<bool(platform::keys::WatchedKey key)> KeyDown;
  // Lets pending messages run inside a wait. Unset, the guarded pump of platform/keys.
  std::function<void()> PumpMessages;
};
inline RunHookState RunHooks;

// Runs the script text (Script.Text) from its caret line; every caller passes mode 1. A run
// started while one is active is refused. ScriptRunning is false on every way out.
void RunScript(int mode);

// The placeholders "<a>", "<funtex1>", "[A]", "{A}" of pause and setfun texts.
void ExpandTextPlaceholders(QString& text);

// The new line index of a jump, or 0 for no jump.
int ResolveJumpTarget(int line, const QString& target);
int EvalCondJump(int kind, int line, const QString& args);

void PickRandomFun1();
void PickRandomFun2();
void PickNextFunSet();

// Waits ms milliseconds while pending messages run; Esc ends the wait and sets AbortRequested.
void ScriptDelay(int ms);

// The line indexes of the page marks "pag(0)" (any case) in text order.
void BuildPageIndex(const ScriptText& text);

// Whether the entry the run loop holds for raw as the text of line, if it holds one, is what
// reading raw anew gives (the executor's parts kept in it too); nothing when it holds none.
std::optional<bool> LoopEntryIsFresh(int line, const QString& raw);
// Whether the run loop's index (RunLoop.Index), where it stands at text's present change count,
// is what building it anew for text gives: the page marks, the lines holding a "_" and the line
// of every label whose line it knows. Nothing when it stands at another count or none.
std::optional<bool> RunIndexIsFresh(const ScriptText& text);
// F2 after a pause: RunLoop.Line becomes the mark of the page before the current one.
void JumpToPreviousPage(const ScriptText& text);

}  // namespace tedit_u
