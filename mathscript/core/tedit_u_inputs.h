#pragma once
// The input statements of a script run: intex1, intex2, select, invar, input2 and input3.
// They parse their argument, ask through the dialog port below (the editor side shows the real
// boxes and windows; tests install fakes), poll Esc right after the dialog and store what was
// entered. The run loop calls the Boolean handlers again while they return false and neither
// AbortRequested nor InputCancelled is set.

#include <QString>

namespace tedit_u {

// What the data-entry window is set up with (mode 1: values, 2 and 3: a point's coordinates).
struct GridRequest {
  int Mode = 1;
  int Cols = 1;
  QString PointName;
  QString Defaults;  // comma list of the cell texts
  QString Prompt;
};

// What the selection window is set up with.
struct SelectRequest {
  QString Text;
  int Mode = 0;
  int Count = 1;
  bool ZeroFlag = false;
};

// The dialogs the statements need. Every call is modal.
class ScriptDialogPort {
 public:
  virtual ~ScriptDialogPort() = default;
  // The message box captioned "<Esc><ok>".
  virtual void EscMessage(const QString& text) = 0;
  // The one-line input box: true and value := the edited text when closed with its button.
  virtual bool InputBox(const QString& caption, const QString& prompt, QString& value) = 0;
  // The data-entry window: the cells joined with "," as it closes (InputResult).
  virtual QString EnterData(const GridRequest& request) = 0;
  // The selection window: SelectResult as it closes (-1 after Esc).
  virtual int Select(const SelectRequest& request) = 0;
  // Esc down now or pressed since the last poll.
  virtual bool EscPressed() = 0;
  // Clears the editor's graphic.
  virtual void ClearGraphic() = 0;
};

struct InputStatementState {
  // Installed by the editor window (or a test); without it no dialog can be shown and every
  // statement ends the run.
  ScriptDialogPort* Port = nullptr;
  // Set by every invar: its argument holds "?" (a double click in the grid opens the calculator).
  bool InvarAskFlag = false;
  QString LastFun1Input;
  QString LastFun2Input;
};
inline InputStatementState Inputs;

inline const QString WrongEntryText = QStringLiteral("Falsche Eingabe");

// The default text of the answer, then the input box; closing it otherwise keeps the default.
QString InputTextAt(const QString& caption, const QString& prompt, const QString& def);

// intex1 / intex2: the formula texts FunTex1 / FunTex2.
void InputFunTex1(const QString& args);
void InputFunTex2(const QString& args);
// select(prompt: V,n)
bool ScriptSelect(const QString& args);
// invar(prompt: a,b,..)
bool ScriptInputVars(const QString& args);
// input2(P) / input3(P)
bool ScriptInputPoints2D(const QString& args);
bool ScriptInputPoints3D(const QString& args);

// Every whole name "pi" (either case, not part of a longer name) becomes the evaluator's value
// of pi in parentheses.
QString ReplacePiNames(const QString& text);

}  // namespace tedit_u
